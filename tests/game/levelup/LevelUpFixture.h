#pragma once
// Ground for the level-up tests: the main screen of a stored player (MainGameFixture) with
// helpers that fill the EXP bar and find the dialogs in the dialog container; their layout
// buttons are pressed with real touches (`tapOn(findButtonTagged(dialog, tag))`).
#include <string>

#include "MainGame.h"
#include "engine/base/Value.h"
#include "engine/ui/ControlButton.h"
#include "game/mainscreen/MainGameFixture.h"
#include "support/ContentOverlay.h"
#include "support/NodeSearch.h"

namespace leveluptest {

using testsupport::findButtonTagged;

class LevelUpFixture : public mainscreentest::MainGameFixture {
protected:
    // Seconds from the level-up to the end of the main character's level-up animation, and a margin.
    static constexpr double kAnimationSeconds = 4.56 + 0.1;

    void SetUp() override;

    // A returning player of the given form, `missing` EXP short of the form's need (one item).
    void enterAt(int level, const char* key, int missing = MainGame::kExpPerItem, int totalClears = 0);
    // One collected item.
    static void collect();

    template <class Dialog>
    Dialog* dialog() const {
        if (!screen || !screen->getDialogContainer()) return nullptr;
        for (engine::Node* child : screen->getDialogContainer()->getChildren()) {
            if (auto* found = dynamic_cast<Dialog*>(child)) return found;
        }
        return nullptr;
    }
    engine::Node* conversation() const { return screen->getChildByTag(MainGame::kConversationTag); }

    // Presses the conversation's skip button (end code 0) and lets it close.
    void skipConversation();
    static int interstitialsShown();

    // Plays on a copy of the sample content whose form `formKey` has these candidates.
    void useCandidates(const char* formKey, const engine::ValueVector& candidates);

private:
    testsupport::ContentOverlay contentCopy_;
};

}  // namespace leveluptest
