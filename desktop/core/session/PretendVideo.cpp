#include "desktop/core/session/PretendVideo.h"

#include "engine/base/Log.h"
#include "host/video/AMoAdPlugin.h"

namespace desktop {

PretendVideo::PretendVideo(std::string outcome, double seconds) : outcome_(std::move(outcome)), seconds_(seconds) {}

void PretendVideo::tick(double dt) {
    if (!playing_) {
        if (!host::AMoAdPlugin::clickPending()) return;
        playing_ = true;
        left_ = seconds_;
        engine::log("desktop: a pretend video plays for %.1f s (%s)", seconds_, outcome_.c_str());
    }
    // The tick that starts a video also spends its dt here, so with 0 seconds the outcome is
    // reported in that same tick.
    left_ -= dt;
    if (left_ > 0.0) return;
    playing_ = false;
    using Outcome = host::AMoAdPlugin::VideoOutcome;
    const Outcome outcome = outcome_ == "fails"      ? Outcome::Failed
                            : outcome_ == "lp-fails" ? Outcome::WatchedLandingPageFails
                                                     : Outcome::Watched;
    host::AMoAdPlugin::playVideo(outcome);
}

}  // namespace desktop
