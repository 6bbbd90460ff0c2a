#pragma once
// The main character's speech balloon, which also counts the tutorial's steps. This is the
// least the main screen needs until the balloon is built: the layer, the tutorial step that
// the screen and its header read, and the two message calls (which only log for now).
#include "engine/scene/Layer.h"

class SubMessage : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(SubMessage)
    bool init() override;

    // The message tied to the EXP reached, looked up after every collected item.
    void setText();
    // The message of a key (the tutorial's).
    void setText(const char* messageKey);

    int getTutorialStep() const { return tutorialStep; }
    void setTutorialStep(int step) { tutorialStep = step; }

private:
    int tutorialStep = 0;
};

class SubMessageCreator {
public:
    static SubMessage* createUi();
};
