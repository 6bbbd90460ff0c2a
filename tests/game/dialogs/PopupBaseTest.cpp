/*
 * Checks popups: where they are placed, how they claim touches, and when their open, began and
 * close callbacks run or are skipped. A callback is a target node plus one of its member
 * functions, and the hold passed with it decides whether the popup keeps that target alive. The
 * tests record the calls, posts or log lines that result and use weak references to see what was
 * freed. Objects start out autoreleased, so a frame is run to drain the pool before a test expects
 * removal to free them.
 */
#include <gmock/gmock.h>

#include "Common/DialogPattern.h"
#include "Common/PopupBase.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/dialogs/DialogFixture.h"
#include "game/dialogs/ProbeDialog.h"

namespace dialogtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Owns a popup's callbacks and records them, with whether the popup was still attached.
class PopupOwner : public engine::Node {
public:
    ENGINE_CREATE_FUNC(PopupOwner)
    void opened(engine::Node* sender) { record("open", sender); }
    void closed(engine::Node* sender) { record("close", sender); }
    void began(engine::Node* sender) { record("began", sender); }
    std::vector<std::string> calls;

private:
    void record(const char* what, engine::Node* sender) {
        calls.push_back(std::string(what) + (sender && sender->getParent() ? " attached" : " detached"));
    }
};

class Popup : public common::PopupBase {
public:
    static Popup* make(int priority, float w, float h, float x, float y) {
        return engine::createAutoreleased<Popup>(priority, w, h, x, y);
    }
    static Popup* make(int priority) { return engine::createAutoreleased<Popup>(priority); }
    // The override does not call the base, yet a began callback set on the popup still runs in the
    // tests below, so that callback does not depend on this hook.
    void touchBegan(bool value) override { hooks.push_back(value ? "began(true)" : "began(false)"); }
    void touchEnded(bool value) override { hooks.push_back(value ? "ended(true)" : "ended(false)"); }
    std::vector<std::string> hooks;
};

class PopupBaseTest : public DialogFixture {};

// A dialog that starts a conversation-like popup on the main screen, hands its own member
// as the close callback and hides itself, as the evolution result dialog does.
class TalkStarter : public common::LayoutDialog<TalkStarter> {
public:
    static constexpr const char* kClassName = "TalkStarter";
    // The callback is set and the talk attached before hide(), since a strong hold by the talk is
    // what carries the dialog past its removal from the container.
    void startTalkAndHide(engine::Node* mainScreen, common::PopupBase* talk, common::Hold hold) {
        talk->setCallBackHandlerClose(this, &TalkStarter::__textBoxClose, hold);
        mainScreen->addChild(talk, 10000, 10000);
        // Under a weak hold this can free the dialog itself, so it must stay the last statement,
        // with no member used after it.
        hide();
    }
    void __textBoxClose(engine::Node*) {
        engine::NotificationCenter::getInstance()->postNotification("sim_evolution_after_talk_end");
    }
};

TEST_F(PopupBaseTest, PlacementMeasuresTheTopLeftCornerFromTheWindowsTopLeft) {
    startBareScene();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    struct Case {
        Popup* popup;
        engine::Rect expected;  // in window coordinates, origin bottom-left
    };
    // The window's origin is bottom-left while the popup's x and y count from the top-left, so the
    // bottom edge is height - y - h: height - 30 - 100 = height - 130. The form with only a
    // priority covers the whole window.
    const Case cases[] = {
        {Popup::make(-256), engine::Rect(0, 0, window.width, window.height)},
        {Popup::make(5, 200, 100, 20, 30), engine::Rect(20, window.height - 130, 200, 100)},
    };
    for (const Case& c : cases) {
        scene->addChild(c.popup);
        const engine::Rect box = c.popup->getBoundingBox();
        EXPECT_FLOAT_EQ(box.origin.x, c.expected.origin.x);
        EXPECT_FLOAT_EQ(box.origin.y, c.expected.origin.y);
        EXPECT_FLOAT_EQ(box.size.width, c.expected.size.width);
        EXPECT_FLOAT_EQ(box.size.height, c.expected.size.height);
        EXPECT_EQ(c.popup->getOpacity(), 0);  // fully transparent
    }
    EXPECT_TRUE(logged("PopupBase::init priority[-256]"));
}

TEST_F(PopupBaseTest, EveryTouchIsClaimedAndKeptFromWhatLiesBelow) {
    startMainScreen();
    std::vector<std::string> heard;
    ProbeDialog::make("A", &heard)->show();
    Popup* popup = Popup::make(-256);
    mainGame->addChild(popup, 10002);  // above the dialog container, no callbacks set
    tap(center());
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(popup->hooks, ElementsAre("began(true)", "ended(true)"));
    EXPECT_THAT(mainScreenTouches, ElementsAre("began", "ended"));
}

TEST_F(PopupBaseTest, ShowAndHideCallTheirCallbacksWhileThePopupIsAttached) {
    startBareScene();
    PopupOwner* owner = PopupOwner::create();
    scene->addChild(owner);
    Popup* popup = Popup::make(-256);
    popup->setCallBackHandlerOpen(owner, &PopupOwner::opened);
    popup->setCallBackHandlerClose(owner, &PopupOwner::closed);
    popup->setCallBackHandlerBegan(owner, &PopupOwner::began);
    scene->addChild(popup);
    popup->show();
    touchBegan(center());
    touchEnded(center());
    frames(1);  // the scene holds the only reference now
    engine::WeakRef<Popup> watched(popup);
    popup->hide();
    // The close entry reads attached, so hide() runs the callback before it removes the popup; the
    // null weak reference then shows that the removal freed it.
    EXPECT_THAT(owner->calls, ElementsAre("open attached", "began attached", "close attached"));
    EXPECT_EQ(watched.get(), nullptr);
}

TEST_F(PopupBaseTest, MissingCallbacksAreLoggedAndSkipped) {
    startBareScene();
    Popup* popup = Popup::make(-256);
    scene->addChild(popup);
    popup->show();
    EXPECT_TRUE(logged("__callBackOpen:: non _handler"));
    tap(center());  // no touch-began callback: skipped without a line
    frames(1);
    engine::WeakRef<Popup> watched(popup);
    popup->hide();
    EXPECT_TRUE(logged("__callBackClose:: non _handler"));
    EXPECT_EQ(watched.get(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(PopupBaseTest, ACloseCallbackWhoseOwnerWasFreedIsSkipped) {
    startBareScene();
    Popup* popup = Popup::make(-256);
    scene->addChild(popup);
    {
        PopupOwner* owner = PopupOwner::create();
        scene->addChild(owner);
        // No hold is passed, and the owner is still freed below: by default a callback does not
        // keep its target alive.
        popup->setCallBackHandlerClose(owner, &PopupOwner::closed);
        // Drains the pool so that the scene has the last reference; otherwise removing the owner
        // would leave it alive and the callback would run.
        frames(1);
        owner->removeFromParent();  // freed: the popup outlives the dialog that set the callback
    }
    popup->hide();
    EXPECT_TRUE(logged("__callBackClose:: target was freed, call skipped"));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(PopupBaseTest, AHiddenDialogsMemberEndsTheTalkOnlyWhenTheTalkKeepsTheDialog) {
    struct Case {
        common::Hold hold;
        std::vector<std::string> posts;
    };
    // Strong: the talk keeps the dialog after the container drops it, so closing the talk posts
    // the name. Weak: hide() frees the dialog at once, so closing the talk finds no target and
    // posts nothing.
    const Case cases[] = {
        {common::Hold::Strong, {"sim_evolution_after_talk_end"}},
        {common::Hold::Weak, {}},  // the dialog is gone: skipped with a line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold == common::Hold::Strong ? "strong" : "weak");
        startMainScreen();
        clearPosts();
        engine::Log::clearCaptured();
        auto* dialog = TalkStarter::create();
        dialog->show();
        frames(1);
        engine::WeakRef<TalkStarter> watchedDialog(dialog);
        Popup* talk = Popup::make(-256);
        dialog->startTalkAndHide(mainGame, talk, c.hold);
        EXPECT_EQ(container->getChildrenCount(), 0u);
        EXPECT_EQ(watchedDialog.get() != nullptr, c.hold == common::Hold::Strong);
        // The talk was made after the last frame, so the pool still refers to it; draining leaves
        // the main screen's reference as the last one.
        frames(1);
        talk->hide();
        EXPECT_EQ(postNames(), c.posts);
        EXPECT_EQ(logged("__callBackClose:: target was freed"), c.hold == common::Hold::Weak);
        EXPECT_EQ(watchedDialog.get(), nullptr);  // freed with the talk at the latest
        engine::Director::reset();
    }
}

TEST_F(PopupBaseTest, AKeptTargetIsLetGoWhenThePopupLeavesTheStage) {
    startBareScene();
    // The owner keeps the popup as its child and the popup keeps the owner: leaving the
    // stage must break the ring, or neither would ever be freed.
    PopupOwner* owner = PopupOwner::create();
    scene->addChild(owner);
    Popup* popup = Popup::make(-256);
    owner->addChild(popup);
    popup->setCallBackHandlerClose(owner, &PopupOwner::closed, common::Hold::Strong);
    frames(1);
    engine::WeakRef<PopupOwner> watchedOwner(owner);
    engine::WeakRef<Popup> watchedPopup(popup);
    // Removing the owner takes its child, the popup, off the stage too. The popup then drops its
    // strong hold, the owner's last reference goes, and the owner frees the popup in turn.
    owner->removeFromParent();
    EXPECT_EQ(watchedOwner.get(), nullptr);
    EXPECT_EQ(watchedPopup.get(), nullptr);
}

TEST_F(PopupBaseTest, ACloseCallbackMayRemoveThePopupItself) {
    startBareScene();
    struct Remover : engine::Node {
        ENGINE_CREATE_FUNC(Remover)
        void closed(engine::Node* sender) { sender->removeFromParent(); }
    };
    Remover* owner = Remover::create();
    scene->addChild(owner);
    Popup* popup = Popup::make(-256);
    scene->addChild(popup);
    popup->setCallBackHandlerClose(owner, &Remover::closed);
    popup->hide();  // removing twice must neither crash nor touch freed memory
    // Only the Remover is left: the callback had already taken the popup out, and hide() coped
    // with finding it removed.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace dialogtest
