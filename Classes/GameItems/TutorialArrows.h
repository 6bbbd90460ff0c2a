#pragma once
// The tutorial's arrows on the main screen: each points at one button for a second. They
// are the main screen's own steps, kept here until the screen calls them as its members.
class MainGame;

namespace tutorialarrows {

constexpr int kArrowZ = 10000;
constexpr float kArrowSeconds = 1.0f;

// Below the status header's scratch button, pointing up.
void tutorialMenuScratchYa(MainGame& screen);
// Below the status header's countdown to the next wave, pointing up.
void tutorialSeconds10Ya(MainGame& screen);
// Beside the menu-open button.
void tutorialMenuYa(MainGame& screen);

}  // namespace tutorialarrows
