/*
 * Checks how modal dialogs are shown, stacked, touched and freed, on a main screen or a bare scene
 * that the fixture sets up. Probe dialogs write the touches they hear into a list the test owns,
 * so who heard what, and in which order, can be compared as text. Drawing order, not the order of
 * the show calls, decides which dialog takes a tap. New dialogs are autoreleased, so a test runs
 * one frame to drain the pool before it expects hiding to free a dialog.
 */
#include <gmock/gmock.h>

#include "Common/ModalLayer.h"
#include "engine/actions/Action.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/dialogs/DialogFixture.h"
#include "game/dialogs/ProbeDialog.h"

namespace dialogtest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class ModalLayerTest : public DialogFixture {};

// Container and Priority both make a probe dialog and differ in the show call; BaseInContainer
// shows a plain ModalLayer, which adds nothing to the heard list.
enum class ShowAs { Container, Priority, BaseInContainer };

struct Shown {
    const char* name;
    ShowAs how;
};

TEST_F(ModalLayerTest, TheDialogDrawnLastTakesTheTouchAndKeepsItFromTheOthers) {
    struct Case {
        const char* what;
        std::vector<Shown> shown;  // in the order they are shown
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"two dialogs in the container", {{"A", ShowAs::Container}, {"B", ShowAs::Container}}, {"B.began", "B.ended"}},
        {"a dialog over the whole scene beats one shown later in the container",
         {{"P", ShowAs::Priority}, {"A", ShowAs::Container}},
         {"P.began", "P.ended"}},
        {"the base layer above claims nothing, so the dialog below hears the touch",
         {{"A", ShowAs::Container}, {"M", ShowAs::BaseInContainer}},
         {"A.began", "A.ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startMainScreen();
        // mainScreenTouches belongs to the fixture and outlives one pass of the loop, so entries
        // from the case before must go.
        mainScreenTouches.clear();
        std::vector<std::string> heard;
        for (const Shown& s : c.shown) {
            if (s.how == ShowAs::BaseInContainer) {
                ModalLayer::create()->show();
                continue;
            }
            ProbeDialog* dialog = ProbeDialog::make(s.name, &heard);
            s.how == ShowAs::Priority ? dialog->showPriority() : dialog->show();
        }
        tap(center());
        EXPECT_THAT(heard, ElementsAreArray(c.heard));
        // The main screen's fixed listener is served first and still sees every touch.
        EXPECT_THAT(mainScreenTouches, ElementsAre("began", "ended"));
        // Drops this case's scene, so that dialogs still shown cannot take the next case's tap.
        engine::Director::reset();
    }
}

TEST_F(ModalLayerTest, OnceTheUpperDialogIsHiddenTheOneBelowHearsTheNextTouch) {
    startMainScreen();
    std::vector<std::string> heard;
    ProbeDialog::make("A", &heard)->show();
    ProbeDialog* upper = ProbeDialog::make("B", &heard);
    upper->show();
    upper->hide();
    tap(center());
    EXPECT_THAT(heard, ElementsAre("A.began", "A.ended"));
}

TEST_F(ModalLayerTest, ShowAndShowPriorityPlaceTheDialog) {
    startMainScreen();
    auto* inContainer = ModalLayer::create();
    inContainer->show();
    EXPECT_EQ(inContainer->getParent(), container);
    EXPECT_EQ(inContainer->getParent()->getParent(), mainGame);  // dialogs reach the main screen so
    EXPECT_EQ(inContainer->getLocalZOrder(), 0);

    auto* overScene = ModalLayer::create();
    overScene->showPriority();
    EXPECT_EQ(overScene->getParent(), scene);
    EXPECT_EQ(overScene->getLocalZOrder(), ModalLayer::kPriorityZOrder);
}

TEST_F(ModalLayerTest, ShowWithoutAMainScreenShowsNothing) {
    startBareScene();
    std::vector<std::string> heard;
    ProbeDialog* dialog = ProbeDialog::make("A", &heard);
    dialog->show();
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(logged("no dialog container"));
    frames(1);  // the unshown dialog dies with the pool
    // The tap comes after the frame that frees the dialog, so its pointer must not be used from
    // here on; the heard list, which the test owns, still can be.
    tap(center());
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(ModalLayerTest, HideFreesTheDialogAndLeavingRemovesItsListenerForGood) {
    startMainScreen();
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const std::size_t before = dispatcher->listenerCount();
    std::vector<std::string> heard;
    // The RefPtr keeps the dialog alive across hide(), so its parent can be read afterwards and it
    // can be shown a second time.
    engine::RefPtr<ProbeDialog> kept(ProbeDialog::make("A", &heard));
    EXPECT_EQ(dispatcher->listenerCount(), before + 1);  // registered in init
    kept->show();
    kept->hide();
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(dispatcher->listenerCount(), before);
    EXPECT_TRUE(logged("ModalLayer:: Dialog on exit"));

    kept->show();  // entering again registers nothing
    tap(center());
    EXPECT_THAT(heard, IsEmpty());
    kept->hide();

    engine::WeakRef<ProbeDialog> watched(ProbeDialog::make("B", &heard));
    watched->show();
    // Drains the pool's reference; without this frame the pool would keep the dialog alive past
    // hide() and the weak reference would not be null.
    frames(1);
    watched->hide();
    EXPECT_EQ(watched.get(), nullptr);  // the container held the only reference
}

TEST_F(ModalLayerTest, HideWithANamePostsItAfterTheDialogIsGone) {
    startMainScreen();
    // 99 cannot be confused with the expected 0: if the post never came, the value would stay and
    // the check would fail.
    std::size_t childrenAtPost = 99;
    engine::NotificationCenter::getInstance()->addObserver(
        mainGame, "text_box_end", [&](engine::Ref*) { childrenAtPost = container->getChildrenCount(); });
    auto* dialog = ModalLayer::create();
    dialog->show();
    std::string name = "text_box_end";
    dialog->hide(name.c_str());
    EXPECT_EQ(childrenAtPost, 0u);
}

}  // namespace
}  // namespace dialogtest
