#pragma once
// The main screen: a layer read from "ccbItems/MainGame.ccbi" in a scene with a physics
// world. On it walk the main character and the prey, lie the EXP items, and stand the status
// header, the menu buttons, the speech balloon, the dialog container into which every dialog
// is shown, and conversations. It answers the game's notifications, restores the prey
// countdown, drives the waves, the taps on prey and the EXP collection.
//
// The implementation is split by job: MainGame.cpp (structure, entering and leaving,
// notifications, visibility), MainGameWaves.cpp (waves, touches, taps on prey, tutorial
// events), MainGameCollection.cpp (EXP collection, sub-stories, the video chance, presents,
// shares), MainGameLevelUp.cpp (level-up, evolution, game clear, restart), MainGameTutorial.cpp
// (the tutorial's arrows).
#include <optional>
#include <span>
#include <string>

#include "Common/LayoutOwner.h"
#include "MainScreen.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "host/video/VideoDelegates.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class ExpItem;
class MainCharacter;
class MenuButtonLayer;
class MenuLayer;
class SubMessage;

class MainGame : public common::LayoutOwner<MainGame, engine::Layer>,
                 public engine::TimelineDelegate,
                 public host::video::TriggerDelegate,
                 public host::video::PrepareDelegate,
                 public MainScreen {
public:
    static constexpr const char* kClassName = "MainGame";
    static constexpr const char* kLayoutFile = "ccbItems/MainGame.ccbi";
    static constexpr const char* kScriptFile = "text/commText.plist";

    // Tags of the scene's child and of the screen's children.
    static constexpr int kSceneTag = 1;
    static constexpr int kMainCharacterTag = 0;
    static constexpr int kEnemyTag = 1;
    static constexpr int kMenuLayerTag = 2;
    static constexpr int kMenuButtonLayerTag = 3;
    static constexpr int kSubMessageTag = 4;
    static constexpr int kExpItemTag = 5;
    static constexpr int kLeavingExpItemTag = 6;
    static constexpr int kDialogContainerTag = 88;
    static constexpr int kConversationTag = 10000;
    // Z-orders.
    static constexpr int kMenuLayerZ = 9999;
    static constexpr int kMenuButtonLayerZ = 10000;
    static constexpr int kSubMessageZ = 9999;
    static constexpr int kDroppedExpItemZ = 100;
    static constexpr int kPresentedExpItemZ = 8888;
    static constexpr int kFlyingCopyZ = 9999;
    static constexpr int kDialogContainerZ = 10001;
    static constexpr int kConversationZ = 10000;
    static constexpr int kHelpArrowZ = 10000;

    static constexpr int kTouchPriority = -127;
    static constexpr float kQuestCheckInterval = 10.0f;
    static constexpr int kExpPerItem = 4;
    static constexpr int kNeedWithoutRecord = 30;
    // How long a tutorial arrow stays.
    static constexpr float kHelpArrowSeconds = 1.0f;

    // The main screen's scene (from the loading scene, the endings and the opening).
    static engine::Scene* createScene();
    static engine::Scene* createScene(bool showRestart);
    static engine::Scene* createScene(bool showRestart, bool showIntro);

    ~MainGame() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // --- touches (MainGameWaves.cpp) ---
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // --- layout ---
    static constexpr const char* kMemberSource = "Classes/MainGame";
    static std::span<const common::MemberBinding<MainGame>> layoutMembers();
    static const common::LayoutLogLines& layoutLogLines();
    static std::span<const char* const> unloadedSheets();
    void completedAnimationSequenceNamed(const char* name) override;

    // --- rewarded-video plugin (MainGameCollection.cpp) ---
    void triggerSuccess(const char* url, const char* key, const char* cid) override;
    void triggerFailure(const char* code, const char* message) override;
    void prepareAdSuccess() override;
    void prepareAdFailure(const char* message) override;

    // --- what the children ask (MainScreen) ---
    bool isBusy() const override { return busy; }
    bool isPresentRunning() const override { return presentRunning; }
    bool isTutorialRunning() const override;
    bool hasOpenDialog() const override;
    std::optional<int> secondsToNextWave() const override;
    void setMenuButtonsVisible(bool visible) override;
    void removeAllDialog() override;
    void showGeneralDialog(const char* textKey) override;

    // --- structure ---
    void __setAllEnemyVisible(bool visible);
    void __setAllExpItemVisible(bool visible);
    int __getEnemyCount() const;
    // Collectable items whose x lies between 0 and 640.
    int __getExpItemCount() const;
    // The open callback of the screen's conversations: the field and its buttons are hidden.
    void __callBackPopupOpen(engine::Node* popup);

    // --- waves and taps (MainGameWaves.cpp) ---
    void completeEnemySummonInterval(engine::Ref* object);
    void enemyTouchedEvent(engine::Ref* object);
    void enemiesSummons();
    void enemiesSummons(int count) override;
    void enemiesSummonsSimultaneous();
    void enemiesSummonsTutorial() override;
    void enemySummons(float dt);
    void tutorialEvent(int event);
    void tutorialStartEvent(engine::Ref* object);

    // --- the tutorial's arrows, called by the speech balloon (MainGameTutorial.cpp) ---
    // Each points at one button for a second.
    // Below the status header's scratch button, pointing up.
    void tutorialMenuScratchYa() override;
    // Below the status header's countdown to the next wave, pointing up.
    void tutorialSeconds10Ya() override;
    // Beside the menu-open button.
    void tutorialMenuYa() override;

    // --- EXP collection (MainGameCollection.cpp) ---
    void expItemGot(engine::Ref* object);
    void subTalkEnd(engine::Node* talk);
    void expItemPresentEvent(engine::Ref* object);
    void updateExpItemPresent(float dt);
    void snsShareLevelUpCallback(engine::Ref* object);
    void snsSharePicBookCallback(engine::Ref* object);
    void callPrepareAdDelegate(engine::Ref* object);

    // --- observers of the field and the dialogs (MainGame.cpp) ---
    void evolutionDialogCloseEvent(engine::Ref* object);
    void textBoxStartEvent(engine::Ref* object);
    void textBoxEndEvent(engine::Ref* object);
    void rewardPointReceiveDialogEvent(engine::Ref* object);
    void updateShowGeneralDialog(float dt);
    void __updateQuestClearCheck(float dt);
    void __textBoxOpening(engine::Node* talk);
    void __callBackPopupClose(engine::Node* popup);

    // --- the level-up road, evolution, game clear and restart (MainGameLevelUp.cpp) ---
    void startLevelUp();
    void __textBoxLevelUp(engine::Node* talk);
    void levelUpTalkEnd(engine::Ref* object);
    void __getLvupString(std::string& key);
    void levelUpEvolutionChoiced(engine::Ref* object);
    void levelUp();
    void __textBoxEvolutionBefore(engine::Node* talk);
    void levelUpAfterTalkEnd(engine::Ref* object);
    void gameClearedCallBack(engine::Ref* object);
    void restartLevelReset(engine::Ref* object);
    // Members that nothing calls.
    void showAllScreenAd(engine::Ref* object);
    void startSubTalk();
    void subAfterTalkEnd(engine::Ref* object);
    void scheduleEnemyTouching(float dt);
    // Ending number of an ending key: "gameclear_7a" to "gameclear_7d" are 1 to 4, any other 1.
    static int endingNumberOf(const std::string& endingKey);

    // --- state ---
    MainCharacter* getMainCharacter() const { return mainCharacter; }
    MenuLayer* getMenuLayer() const { return menuLayer; }
    MenuButtonLayer* getMenuButtonLayer() const { return menuButtonLayer; }
    SubMessage* getSubMessage() const { return subMessage; }
    engine::Node* getDialogContainer() const { return dialogContainer; }
    engine::Sprite* getBgImage() const { return bgImage.get(); }
    engine::Sprite* getWall() const { return wall.get(); }
    engine::LayerColor* getWhiteLayer() const { return whiteLayer.get(); }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return touchListener.get(); }
    void setBusy(bool value) { busy = value; }
    // Presented items still to drop.
    int getPresentPending() const { return presentPending; }
    bool isVideoPending() const { return videoPending; }
    bool isTouchReady() const { return touchReady; }
    bool getShowRestart() const { return showRestart; }
    bool getShowIntro() const { return showIntro; }

    // The main-character level is 1 and no game clear is stored.
    static bool isFirstPlay();

private:
    void registerObservers();
    void restoreCountdownOrFillField(int now);
    void giveWallItsBody();
    void startIntroConversation();
    void setFieldVisible(bool visible);
    // One prey at a random side edge, hidden while busy; null when it cannot be made.
    engine::Node* addPreyAtSideEdge();
    // Adds an EXP item with the collectable tag; hidden and paused while busy.
    void addCollectableItem(ExpItem* item, int zOrder);
    void flyCopyToHeader(const engine::Vec2& from);
    // Adds the conversation `key` ending with `endCode`, whose end runs subTalkEnd and whose
    // opening hides the field; false when it cannot be played.
    bool playSubStoryConversation(const std::string& key, int endCode);
    // True when a sub-story conversation started.
    bool startSubStoryIfDue(const engine::ValueMap& record, int exp, int need);
    void tryVideoChance();
    void removeTouchListener();
    // The general message over the whole scene.
    void showGeneralDialogOverScene(const char* textKey);
    static void hideDialog(engine::Node* dialog);
    // The level-up road's own steps (MainGameLevelUp.cpp).
    void showEvolutionChoice(int mode, const std::string& picture);
    void finishLevelUpAnimation();
    void gameClear(const engine::ValueMap& record);
    void playEnding(const engine::ValueMap& record);
    // The field shown and counting again once the restart dialog of a clear has gone.
    void resumeFieldAfterClear();
    void choiceTalkClosed(engine::Node* talk);
    // The tutorial's own steps (MainGameTutorial.cpp).
    // Adds a turned arrow at `where` that goes away by itself.
    void placeHelpArrow(float degrees, const engine::Vec2& where);
    void pointBelowHeaderButton(engine::Node* target, const char* targetName);

    engine::RefPtr<engine::Sprite> bgImage;
    engine::RefPtr<engine::Sprite> wall;
    engine::RefPtr<engine::LayerColor> whiteLayer;
    MainCharacter* mainCharacter = nullptr;
    MenuLayer* menuLayer = nullptr;
    MenuButtonLayer* menuButtonLayer = nullptr;
    SubMessage* subMessage = nullptr;
    engine::Node* dialogContainer = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    bool busy = false;
    bool presentRunning = false;
    int presentPending = 0;
    bool showRestart = false;
    bool showIntro = false;
    bool videoPending = false;
    bool touchReady = false;
    bool enemyTouching = false;
};
