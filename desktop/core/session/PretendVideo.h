#pragma once
// Plays the rewarded-video stand-in's videos: when the game has clicked a trigger, a short
// pause (counted in the runner's time, also while the frame loop is stopped, as it is while a
// video plays, but not while the game is in the background: the session does not tick it then)
// and then the outcome: conversion and the landing page closing, by default.
#include <string>

namespace desktop {

class PretendVideo {
public:
    PretendVideo(std::string outcome, double seconds);
    // Called once a frame with the time that passed.
    void tick(double dt);
    bool playing() const { return playing_; }

private:
    std::string outcome_;
    double seconds_;
    double left_ = 0.0;
    bool playing_ = false;
};

}  // namespace desktop
