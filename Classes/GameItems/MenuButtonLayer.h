#pragma once
// The main screen's sliding menu: an open and a close button and the buttons of the picture
// book, the stories, the items, the quests, the settings and an advertisement, all served by
// one handler that decides by the button's tag. Badges on the buttons follow notifications.
// The layer keeps presses out while a dialog opens, repeats of the open dialog's button, and
// the whole menu during the tutorial; while slid open it claims every touch that reaches it.
#include <span>

#include "Common/LayoutOwner.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/layout/LayerLoaders.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/UiSelectors.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class MainScreen;
class ModalLayer;

class MenuButtonLayer : public common::LayoutOwner<MenuButtonLayer, engine::Layer>, public engine::TimelineDelegate {
public:
    static constexpr const char* kClassName = "MenuLayer";
    static constexpr const char* kLayoutFile = "ccbItems/MeinMenu.ccbi";
    static constexpr const char* kMemberSource = "Classes/GameItems/MenuButtonLayer";
    static constexpr int kTouchPriority = -129;
    static constexpr int kNoActiveMenu = -1;

    // Button tags of the layout.
    enum ButtonTag {
        kPicBookButton = 0,
        kStoryButton = 1,
        kItemButton = 2,
        kQuestButton = 3,
        kSettingButton = 4,
        kAdButton = 5,
        kCloseButton = 6,
        kOpenButton = 9,
    };

    // Timelines of the layout.
    static constexpr const char* kRestTimeline = "reviewMenu";
    static constexpr const char* kOpenTimeline = "inReviewMoveMenu";
    static constexpr const char* kCloseTimeline = "outReviewMoveMenu";

    static std::span<const common::MemberBinding<MenuButtonLayer>> layoutMembers();
    static std::span<const common::HandlerBinding<MenuButtonLayer>> layoutHandlers();
    static std::span<const common::CallFuncBinding<MenuButtonLayer>> layoutCallFuncs();
    static const common::LayoutLogLines& layoutLogLines();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    void completedAnimationSequenceNamed(const char* name) override;

    // The handler of every button.
    void onMenu(engine::Ref* sender, engine::ControlEvent event);
    void activeMenuButton(int tag) { activeMenuTag = tag; }
    void resetMenuPosition() { activeMenuTag = kNoActiveMenu; }

    // --- observers ---
    void dialogCloseEvent(engine::Ref* object);
    void dialogShowEvent(engine::Ref* object);
    void menuCloseEvent(engine::Ref* object);
    void Button0BatchOn(engine::Ref* object);
    void Button0BatchOff(engine::Ref* object);
    void Button1BatchOn(engine::Ref* object);
    void Button1BatchOff(engine::Ref* object);
    void Button3BatchOn(engine::Ref* object);
    void Button3BatchOff(engine::Ref* object);
    void Button5BatchOn(engine::Ref* object);
    void Button5BatchOff(engine::Ref* object);
    void Button9BatchOn(engine::Ref* object);
    void Button9BatchOff(engine::Ref* object);
    // The "onMoveEnd" call of the open and close timelines.
    void __AnimeEndCallBack(engine::Node* node);

    void setMenuButtonEnabled(bool enabled) { menuButtonEnabled = enabled; }
    bool isMenuButtonEnabled() const { return menuButtonEnabled; }
    int getActiveMenuTag() const { return activeMenuTag; }
    // True while a dialog the menu opened has not finished its opening.
    bool isWaitingForDialog() const { return static_cast<bool>(openingDialog); }
    bool isMenuOpened() const { return menuOpened; }
    // Whether the badge of the button with this tag is shown.
    bool isBadgeShown(int buttonTag) const;
    engine::Sprite* getMenu9Batch() const { return menu9Batch.get(); }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return touchListener.get(); }

private:
    MainScreen* mainScreen() const;
    engine::Sprite* badgeOf(int buttonTag) const;
    void setBadge(int buttonTag, bool shown);
    void runTimeline(const char* name);
    // True while the tutorial runs; shows "tutorial_now" then unless a dialog is shown.
    bool refuseDuringTutorial() const;
    void actOnButton(int tag);
    // Holds the menu (and the button's tag) until `dialog` has opened or has left the stage;
    // without a dialog the menu stays free.
    void holdUntilOpened(int tag, ModalLayer* dialog);
    void openingDialogLeft(ModalLayer* dialog);

    engine::RefPtr<engine::Sprite> Button0Batch;
    engine::RefPtr<engine::Sprite> Button1Batch;
    engine::RefPtr<engine::Sprite> Button3Batch;
    engine::RefPtr<engine::Sprite> Button5Batch;
    engine::RefPtr<engine::Sprite> menu9Batch;

    bool menuButtonEnabled = true;
    int activeMenuTag = kNoActiveMenu;
    // The dialog whose opening holds the menu; empty once it has opened or left.
    engine::WeakRef<ModalLayer> openingDialog;
    bool menuOpened = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
};

class MenuButtonLayerLoader : public engine::LayerLoader {
public:
    ENGINE_LAYOUT_LOADER(MenuButtonLayerLoader, MenuButtonLayer)
};

class MenuButtonLayerCreator {
public:
    // The menu read from its layout, unshown; null (and a log line) when the layout is missing.
    static MenuButtonLayer* createUi();
};
