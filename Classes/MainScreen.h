#pragma once
// What the main screen's children ask of it. The status header, the menu buttons, the speech
// balloon and the main character are its children; a dialog in its dialog container is its
// grandparent's. MainGame is the implementation; a child's tests stand one up against a small
// stand-in instead of the whole screen.
#include <optional>

namespace engine {
class Node;
}

class MainScreen {
public:
    // The main screen that is the parent of `node`, else its grandparent (a dialog in the
    // dialog container); null when neither is one.
    static MainScreen* above(const engine::Node* node);

    // A level-up, a sub-story conversation or an evolution choice is running.
    virtual bool isBusy() const = 0;
    // Presented EXP items are still being dropped.
    virtual bool isPresentRunning() const = 0;
    // The speech balloon's tutorial has begun (its step is above 0).
    virtual bool isTutorialRunning() const = 0;
    // A dialog is shown in the dialog container.
    virtual bool hasOpenDialog() const = 0;
    // The status header's seconds to the next wave; empty without a header.
    virtual std::optional<int> secondsToNextWave() const = 0;
    virtual void setMenuButtonsVisible(bool visible) = 0;
    // Hides every dialog in the dialog container.
    virtual void removeAllDialog() = 0;
    // The general message of a text key, shown into the dialog container.
    virtual void showGeneralDialog(const char* textKey) = 0;

    // The tutorial's steps, called by the speech balloon: its first prey, its wave of `count`
    // prey, and the arrows at the scratch button, the wave countdown and the menu-open button.
    virtual void enemiesSummonsTutorial() = 0;
    virtual void enemiesSummons(int count) = 0;
    virtual void tutorialMenuScratchYa() = 0;
    virtual void tutorialSeconds10Ya() = 0;
    virtual void tutorialMenuYa() = 0;

    // The guard of the status header's and the menu's buttons: while the tutorial runs a press
    // only shows "tutorial_now", unless a dialog is already shown. True when the press is refused.
    bool refusePressDuringTutorial();

protected:
    MainScreen() = default;
    MainScreen(const MainScreen&) = default;
    MainScreen& operator=(const MainScreen&) = default;
    ~MainScreen() = default;
};
