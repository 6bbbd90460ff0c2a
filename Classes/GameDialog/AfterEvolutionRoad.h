#pragma once
// What follows the evolution result (or the review request) when it closes: the main screen
// is told that the dialog has closed, the new form's after-evolution conversation plays when
// it has one, and "sim_evolution_after_talk_end" says that the evolution is over.
//
// The conversation outlives the dialog that starts it, so its close callback belongs to this
// small relay, a child of the conversation itself: it lives exactly as long as the talk.
#include "engine/scene/Node.h"

class AfterEvolutionRoad : public engine::Node {
public:
    static constexpr const char* kScriptFile = "text/commText.plist";
    static constexpr int kConversationTag = 10000;
    static constexpr int kConversationZ = 10000;

    ENGINE_CREATE_FUNC(AfterEvolutionRoad)

    // Runs the road; the conversation goes onto `mainScreen` (the closing dialog's grandparent).
    // Without a main screen the road ends at once.
    static void run(engine::Node* mainScreen);

    // The conversation's close callback.
    void __textBoxClose(engine::Node* talk);

    // "sim_evolution_after_talk_end" with no object.
    static void postTalkEnd();
};
