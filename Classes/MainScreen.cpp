/*
 * Lets a node find the main screen up to two levels above it, and turns button presses away while
 * that screen's tutorial runs.
 */
#include "MainScreen.h"

#include "engine/scene/Node.h"

namespace {
constexpr const char* kTutorialNowKey = "tutorial_now";

MainScreen* asMainScreen(engine::Node* node) { return dynamic_cast<MainScreen*>(node); }
}  // namespace

MainScreen* MainScreen::above(const engine::Node* node) {
    engine::Node* parent = node ? node->getParent() : nullptr;
    if (!parent) return nullptr;
    if (MainScreen* screen = asMainScreen(parent)) return screen;
    // A missing grandparent needs no check, as dynamic_cast of null gives null.
    return asMainScreen(parent->getParent());
}

bool MainScreen::refusePressDuringTutorial() {
    if (!isTutorialRunning()) return false;
    if (!hasOpenDialog()) showGeneralDialog(kTutorialNowKey);
    return true;
}
