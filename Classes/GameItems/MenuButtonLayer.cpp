/*
 * Runs the menu on three pieces of state: whether presses are taken, which button's dialog is
 * current, and whether the menu is slid open. A press passes the checks in onMenu and goes by its
 * tag to actOnButton, which starts a timeline, makes a dialog or asks for an advertisement.
 * Timelines and dialogs hold further presses; the hold ends through the timeline's callback, the
 * dialog-open notification or the dialog's leaving. Badges follow notifications, some of which the
 * layer posts itself. The observers live from onEnter to onExit.
 */
#include "GameItems/MenuButtonLayer.h"

#include <string>

#include "Common/ModalLayer.h"
#include "Common/Sounds.h"
#include "GameNotifications.h"
#include "Host/AdManager.h"
#include "MainScreen.h"
#include "MainScreenDialogs.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"

using engine::NotificationCenter;

namespace {

constexpr const char* kMenuSound = "Sounds/menu.mp3";
constexpr const char* kAdPlacement = "inters_ads";

void post(const char* name) { NotificationCenter::getInstance()->postNotification(name); }

}  // namespace

MenuButtonLayer* MenuButtonLayerCreator::createUi() {
    return MenuButtonLayer::readLayout(MenuButtonLayer::kClassName, MenuButtonLayerLoader::loader(),
                                       MenuButtonLayer::kLayoutFile);
}

bool MenuButtonLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::log("MenuButtonLayer::init");
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing takes effect only for touches that onTouchBegan claims, so a closed menu lets
    // them through to whatever lies behind.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    // A scene-graph listener keeps its drawing order, so the menu's own buttons stay ahead of it.
    dispatcher->setPriority(listener, kTouchPriority);
    touchListener = listener;
    return true;
}

void MenuButtonLayer::onEnter() {
    engine::Layer::onEnter();
    struct Observer {
        const char* name;
        void (MenuButtonLayer::*selector)(engine::Ref*);
    };
    static const Observer kObservers[] = {
        {GameNotification::kMainMenuDialogClose, &MenuButtonLayer::dialogCloseEvent},
        {GameNotification::kMainMenuDialogOpen, &MenuButtonLayer::dialogShowEvent},
        {GameNotification::kMenuClose, &MenuButtonLayer::menuCloseEvent},
        {GameNotification::kMenuBatch0On, &MenuButtonLayer::Button0BatchOn},
        {GameNotification::kMenuBatch0Off, &MenuButtonLayer::Button0BatchOff},
        {GameNotification::kMenuBatch3On, &MenuButtonLayer::Button3BatchOn},
        {GameNotification::kMenuBatch3Off, &MenuButtonLayer::Button3BatchOff},
        {GameNotification::kMenuBatch5On, &MenuButtonLayer::Button5BatchOn},
        {GameNotification::kMenuBatch5Off, &MenuButtonLayer::Button5BatchOff},
        {GameNotification::kMenuBatch9On, &MenuButtonLayer::Button9BatchOn},
        {GameNotification::kMenuBatch9Off, &MenuButtonLayer::Button9BatchOff},
    };
    // Registered on each entry and removed in onExit, so entering again does not leave a
    // notification calling its method twice.
    NotificationCenter* center = NotificationCenter::getInstance();
    for (const Observer& observer : kObservers) center->addObserver(this, observer.selector, observer.name);
}

void MenuButtonLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    runTimeline(kRestTimeline);
}

void MenuButtonLayer::onExit() {
    NotificationCenter::getInstance()->removeAllObservers(this);
    engine::Layer::onExit();
}

bool MenuButtonLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) { return menuOpened; }

// --- layout ---

std::span<const common::MemberBinding<MenuButtonLayer>> MenuButtonLayer::layoutMembers() {
    // Static storage keeps the array alive after the return; the span only points at it.
    static constexpr common::MemberBinding<MenuButtonLayer> members[] = {
        common::bindMember<&MenuButtonLayer::Button0Batch>("Button0Batch"),
        common::bindMember<&MenuButtonLayer::Button1Batch>("Button1Batch"),
        common::bindMember<&MenuButtonLayer::Button3Batch>("Button3Batch"),
        common::bindMember<&MenuButtonLayer::Button5Batch>("Button5Batch"),
        common::bindMember<&MenuButtonLayer::menu9Batch>("menu9Batch"),
    };
    return members;
}

std::span<const common::HandlerBinding<MenuButtonLayer>> MenuButtonLayer::layoutHandlers() {
    static constexpr common::HandlerBinding<MenuButtonLayer> handlers[] = {{"onMenu", &MenuButtonLayer::onMenu}};
    return handlers;
}

std::span<const common::CallFuncBinding<MenuButtonLayer>> MenuButtonLayer::layoutCallFuncs() {
    static constexpr common::CallFuncBinding<MenuButtonLayer> callbacks[] = {
        {"onMoveEnd", &MenuButtonLayer::__AnimeEndCallBack},
    };
    return callbacks;
}

const common::LayoutLogLines& MenuButtonLayer::layoutLogLines() {
    static const common::LayoutLogLines lines{.nodeLoaded = "MenuButtonLayer::onNodeLoaded"};
    return lines;
}

void MenuButtonLayer::completedAnimationSequenceNamed(const char* /*name*/) {}

void MenuButtonLayer::runTimeline(const char* name) {
    engine::TimelineManager* timelines = getAnimationManager();
    if (!timelines) {
        engine::log("MenuButtonLayer: no timelines to run %s", name);
        return;
    }
    timelines->runAnimationsForSequenceNamed(name);
}

// --- buttons ---

MainScreen* MenuButtonLayer::mainScreen() const { return MainScreen::above(this); }

// Without a main screen above the layer there is no tutorial to ask about, and the press goes on.
bool MenuButtonLayer::refuseDuringTutorial() const {
    MainScreen* screen = mainScreen();
    return screen && screen->refusePressDuringTutorial();
}

// The checks run from silent to visible: the tutorial check can put a message on screen, so it
// comes last, after held presses, the current dialog's button and events other than a completed
// tap have dropped out. The sound plays only for a press that will be acted on.
void MenuButtonLayer::onMenu(engine::Ref* sender, engine::ControlEvent event) {
    if (!menuButtonEnabled) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    if (tag == activeMenuTag) return;
    if (event != engine::ControlEvent::TOUCH_UP_INSIDE) return;
    if (refuseDuringTutorial()) return;

    common::Sounds::playSE(kMenuSound);
    MainScreen* screen = mainScreen();
    // Old dialogs go before the new one is made. A close notification clears activeMenuTag
    // whichever dialog it came from, so one sent after holdUntilOpened would wipe the new button's
    // tag.
    if (screen && screen->hasOpenDialog()) screen->removeAllDialog();
    actOnButton(tag);
}

void MenuButtonLayer::actOnButton(int tag) {
    switch (tag) {
        case kPicBookButton:
            // Posted instead of calling setBadge, so the badge goes off through the same observer
            // that serves other senders. This happens before the dialog is made and does not
            // depend on its opening.
            post(GameNotification::kMenuBatch0Off);
            holdUntilOpened(tag, mainscreen::dialogs::showPicBookListDialog(1, true));
            break;
        case kStoryButton:
            holdUntilOpened(tag, mainscreen::dialogs::showStoryDialog());
            break;
        case kItemButton:
            holdUntilOpened(tag, mainscreen::dialogs::showItemDialog());
            break;
        case kQuestButton:
            post(GameNotification::kMenuBatch3Off);
            holdUntilOpened(tag, mainscreen::dialogs::showQuestDialog());
            break;
        case kSettingButton:
            holdUntilOpened(tag, mainscreen::dialogs::showSettingDialog());
            break;
        // No dialog is made here, so nothing is held and the current button's tag stays as it was.
        case kAdButton:
            post(GameNotification::kMenuBatch5Off);
            Ads::AdManager::showAllScreenImage(kAdPlacement);
            break;
        case kCloseButton:
            // Cleared as the slide starts, not when it ends, so touches already pass to what is
            // behind while the menu moves out.
            menuOpened = false;
            runTimeline(kCloseTimeline);
            // Presses stay held during the slide; the timeline's "onMoveEnd" call reaches
            // __AnimeEndCallBack, which takes them again.
            menuButtonEnabled = false;
            break;
        case kOpenButton:
            // From here on onTouchBegan claims touches, even while the menu is still sliding in.
            menuOpened = true;
            post(GameNotification::kMenuBatch9Off);
            runTimeline(kOpenTimeline);
            menuButtonEnabled = false;
            break;
        default:
            break;
    }
}

void MenuButtonLayer::holdUntilOpened(int tag, ModalLayer* dialog) {
    if (!dialog) {
        // Nothing came to open, so nothing would ever free the menu again.
        engine::log("MenuButtonLayer: button %d opened no dialog; the menu stays free", tag);
        return;
    }
    // The hold, the tag and the awaited dialog are set together: the first blocks all buttons
    // during the opening, the second keeps blocking this one button afterwards until
    // dialogCloseEvent, and the third tells which dialog may end the hold.
    menuButtonEnabled = false;
    activeMenuButton(tag);
    openingDialog = dialog;
    // A dialog closed, or replaced, before its opening has posted its notice frees the menu
    // as it leaves.
    engine::WeakRef<MenuButtonLayer> menu(this);
    // The menu is held weakly, so a dialog that outlives it finds null and does nothing. The
    // dialog pointer is captured only to be compared, so it is not dereferenced.
    dialog->setLeaveStageHandler([menu, dialog] {
        if (MenuButtonLayer* self = menu.get()) self->openingDialogLeft(dialog);
    });
}

void MenuButtonLayer::openingDialogLeft(ModalLayer* dialog) {
    // With two dialogs in turn, the first may leave after the second has become the awaited one.
    // Its pointer then differs from openingDialog, and the hold for the second stays in force.
    if (openingDialog.get() != dialog) return;
    openingDialog.reset(nullptr);
    menuButtonEnabled = true;
}

void MenuButtonLayer::__AnimeEndCallBack(engine::Node* /*node*/) { menuButtonEnabled = true; }

// --- observers ---

void MenuButtonLayer::dialogCloseEvent(engine::Ref* /*object*/) { resetMenuPosition(); }

void MenuButtonLayer::dialogShowEvent(engine::Ref* /*object*/) {
    // Only the opening the menu waits for frees it: a notice that comes late (its dialog has
    // already left) or twice changes nothing.
    if (!openingDialog) return;
    // Emptied first-come: after this, the same dialog's leave handler no longer matches in
    // openingDialogLeft and cannot end a later hold.
    openingDialog.reset(nullptr);
    menuButtonEnabled = true;
}

void MenuButtonLayer::menuCloseEvent(engine::Ref* /*object*/) {
    // Goes straight to the rest timeline instead of the sliding close that the close button plays.
    menuOpened = false;
    runTimeline(kRestTimeline);
}

// The item, setting and close buttons have no badge and give null, as does a badge the layout did
// not supply. Callers must test the result: isBadgeShown then answers false and setBadge does
// nothing.
engine::Sprite* MenuButtonLayer::badgeOf(int buttonTag) const {
    switch (buttonTag) {
        case kPicBookButton:
            return Button0Batch.get();
        case kStoryButton:
            return Button1Batch.get();
        case kQuestButton:
            return Button3Batch.get();
        case kAdButton:
            return Button5Batch.get();
        case kOpenButton:
            return menu9Batch.get();
        default:
            return nullptr;
    }
}

bool MenuButtonLayer::isBadgeShown(int buttonTag) const {
    const engine::Sprite* badge = badgeOf(buttonTag);
    return badge && badge->isVisible();
}

void MenuButtonLayer::setBadge(int buttonTag, bool shown) {
    if (engine::Sprite* badge = badgeOf(buttonTag)) badge->setVisible(shown);
}

// The digit in each name is the button's tag, so Button3 means kQuestButton and Button9 means
// kOpenButton. The passed object is ignored, since the notification's name already says which
// badge and which state.
void MenuButtonLayer::Button0BatchOn(engine::Ref* /*object*/) { setBadge(kPicBookButton, true); }
void MenuButtonLayer::Button0BatchOff(engine::Ref* /*object*/) { setBadge(kPicBookButton, false); }
void MenuButtonLayer::Button1BatchOn(engine::Ref* /*object*/) { setBadge(kStoryButton, true); }
void MenuButtonLayer::Button1BatchOff(engine::Ref* /*object*/) { setBadge(kStoryButton, false); }
void MenuButtonLayer::Button3BatchOn(engine::Ref* /*object*/) { setBadge(kQuestButton, true); }
void MenuButtonLayer::Button3BatchOff(engine::Ref* /*object*/) { setBadge(kQuestButton, false); }
void MenuButtonLayer::Button5BatchOn(engine::Ref* /*object*/) { setBadge(kAdButton, true); }
void MenuButtonLayer::Button5BatchOff(engine::Ref* /*object*/) { setBadge(kAdButton, false); }
void MenuButtonLayer::Button9BatchOn(engine::Ref* /*object*/) { setBadge(kOpenButton, true); }
void MenuButtonLayer::Button9BatchOff(engine::Ref* /*object*/) { setBadge(kOpenButton, false); }
