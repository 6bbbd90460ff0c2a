#pragma once
// The status header of the main screen: the form's portrait and level, the EXP against the
// form's need, the items in force, the scratch lives with the time to the next one, and the
// countdown to the next wave of prey. It owns the two clocks that count background time: the
// prey countdown, which posts "sim_enemy_summon_start" at 0, and the scratch-life recovery.
#include <span>

#include "Common/LayoutOwner.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayerLoaders.h"
#include "engine/render/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ProgressTimer.h"

class MainScreen;

class MenuLayer : public common::LayoutOwner<MenuLayer, engine::Layer> {
public:
    static constexpr const char* kClassName = "MenuLayer";
    static constexpr const char* kLayoutFile = "ccbItems/MenuLayer.ccbi";
    static constexpr float kTickInterval = 1.0f;
    static constexpr int kMinusSeconds = 10;

    static std::span<const common::MemberBinding<MenuLayer>> layoutMembers();
    static std::span<const common::HandlerBinding<MenuLayer>> layoutHandlers();
    static const common::LayoutLogLines& layoutLogLines();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // --- prey countdown ---
    // Starts the countdown unless one runs.
    void adventStartCountDown(int seconds);
    void adventUpdateCountDown(float dt);
    void adventItemUseEnemyAppear(engine::Ref* object);
    void itemUseEvent(engine::Ref* object);

    // --- status ---
    void setStatusExp(int exp, int need);
    void setStatusExp();
    void setStatusLevel();
    void setStatusItems();
    void initStatusExpBar();

    // --- scratch lives ---
    // Credits the whole periods since the previous play time; returns how many.
    int scratchRecoveryAmount();
    void scratchStartCountDown(int seconds);
    void scratchUpdateCountDown(float dt);
    void setScratchLifeVisible(int lives);

    // --- buttons ---
    void onScratch(engine::Ref* sender, engine::ControlEvent event);
    void onAdventTimeMinus(engine::Ref* sender, engine::ControlEvent event);
    void onAndroidSpecial(engine::Ref* sender, engine::ControlEvent event);
    void onIosSpecial(engine::Ref* sender, engine::ControlEvent event);

    int getAdventTimeLeft() const { return adventTimeLeft; }
    bool isAdventCountDownRunning() const { return adventCountDownRunning; }
    int getScratchTimeLeft() const { return scratchTimeLeft; }
    bool isScratchCountDownRunning() const { return scratchCountDownRunning; }

    engine::Sprite* getStatusBase() const { return statusBase.get(); }
    engine::Sprite* getStatusCharacterImage() const { return statusCharacterImage.get(); }
    engine::Sprite* getStatusLevelNo() const { return statusLevelNo.get(); }
    engine::Label* getStatusExpLabel() const { return statusExpLabel.get(); }
    engine::Node* getStatusItems() const { return statusItems.get(); }
    engine::Node* getScratchBaseBtn() const { return scratchBaseBtn.get(); }
    engine::Node* getScratchPoints() const { return scratchPoints.get(); }
    engine::Label* getScratchTimeLabel() const { return scratchTimeLabel.get(); }
    engine::Sprite* getAdventBase() const { return adventBase.get(); }
    engine::Sprite* getAdventTensDigit() const { return adventTensDigit.get(); }
    engine::Sprite* getAdventOnesDigit() const { return adventOnesDigit.get(); }
    engine::Node* getAdventTimeMinusBtn() const { return adventTimeMinusBtn.get(); }
    engine::Node* getAndroidSpecialBtn() const { return androidSpecialBtn.get(); }
    engine::Node* getIosSpecialBtn() const { return iosSpecialBtn.get(); }
    engine::ProgressTimer* getExpProgressBar() const { return expProgressBar; }

private:
    MainScreen* mainScreen() const;
    // True (after showing "tutorial_now" when no dialog is open) while the tutorial runs.
    bool refuseDuringTutorial() const;
    void showAdventDigits();
    static void setVisibleIf(engine::Node* node, bool visible);

    engine::RefPtr<engine::Sprite> statusBase;
    engine::RefPtr<engine::Sprite> statusCharacterImage;
    engine::RefPtr<engine::Sprite> statusExpBase;
    engine::RefPtr<engine::Sprite> statusExpBar;
    engine::RefPtr<engine::Label> statusExpLabel;
    engine::RefPtr<engine::Sprite> statusLevelNo;
    engine::RefPtr<engine::Node> statusItems;
    // The buttons are only shown, hidden and pointed at, so any node the layout makes for them will do.
    engine::RefPtr<engine::Node> scratchBaseBtn;
    engine::RefPtr<engine::Node> scratchPoints;
    engine::RefPtr<engine::Label> scratchTimeLabel;
    engine::RefPtr<engine::Sprite> adventBase;
    engine::RefPtr<engine::Sprite> adventTensDigit;
    engine::RefPtr<engine::Sprite> adventOnesDigit;
    engine::RefPtr<engine::Node> adventTimeMinusBtn;
    engine::RefPtr<engine::Node> androidSpecialBtn;
    engine::RefPtr<engine::Node> iosSpecialBtn;

    bool adventCountDownRunning = false;
    int adventTimeLeft = 0;
    bool scratchCountDownRunning = false;
    int scratchTimeLeft = 600;
    engine::ProgressTimer* expProgressBar = nullptr;  // a child of statusExpBase
};

class MenuLayerLoader : public engine::LayerLoader {
public:
    ENGINE_LAYOUT_LOADER(MenuLayerLoader, MenuLayer)
};

class MenuLayerCreator {
public:
    // The header read from its layout, unshown; null (and a log line) when the layout is missing.
    static MenuLayer* createUi();
};
