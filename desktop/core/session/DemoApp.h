#pragma once
// The runner's own demo: a scene with a picture hanging from the top centre, colour layers,
// labels in Japanese and English, sprites from the content's sheets and a fade to a second
// scene; it sets the view up as the game does (design 640 × 1136, the policy by the frame's
// shape). It lets the runner be tried without the game's start-up.
#include "desktop/core/session/HostedApp.h"

namespace desktop {

class DemoApp : public HostedApp {
public:
    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;
    const char* kind() const override { return "demo"; }
};

}  // namespace desktop
