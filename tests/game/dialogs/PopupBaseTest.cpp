#include <gmock/gmock.h>

#include "Common/PopupBase.h"
#include "DialogFixture.h"
#include "ProbeDialog.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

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
    void touchBegan(bool value) override { hooks.push_back(value ? "began(true)" : "began(false)"); }
    void touchEnded(bool value) override { hooks.push_back(value ? "ended(true)" : "ended(false)"); }
    std::vector<std::string> hooks;
};

class PopupBaseTest : public DialogFixture {};

TEST_F(PopupBaseTest, PlacementMeasuresTheTopLeftCornerFromTheWindowsTopLeft) {
    startBareScene();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    struct Case {
        Popup* popup;
        engine::Rect expected;  // in window coordinates, origin bottom-left
    };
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
        popup->setCallBackHandlerClose(owner, &PopupOwner::closed);
        frames(1);
        owner->removeFromParent();  // freed: the popup outlives the dialog that set the callback
    }
    popup->hide();
    EXPECT_TRUE(logged("__callBackClose:: target was freed, call skipped"));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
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
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace dialogtest
