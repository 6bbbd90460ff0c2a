#pragma once
// The question that decides a form's evolution: a question and two answer buttons from
// "gameInfo/EvolutionQuestion.plist" for the current form. Each button's tag is the answer
// it stores. In question mode the answer goes back by "sim_evolution_choiced"; in talk mode
// (shown over a full-window picture) the key of the conversation about the answer goes to
// the level-up-string handler.
#include <span>
#include <string>

#include "Common/Callback.h"
#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/render/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"

class EvolutionChoiceDialog : public common::LayoutDialog<EvolutionChoiceDialog> {
public:
    static constexpr const char* kClassName = "EvolutionChoiceDialog";
    static constexpr const char* kQuestionFile = "gameInfo/EvolutionQuestion.plist";
    static constexpr float kFontSize = 25.0f;
    static constexpr int kQuestionMode = 0;
    static constexpr int kTalkMode = 1;

    // A member of the target taking the conversation key.
    using LvupStringHandler = common::MemberCallback<std::string&>;

    static std::span<const common::MemberBinding<EvolutionChoiceDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<EvolutionChoiceDialog>> layoutHandlers();
    static std::span<const char* const> unloadedTextures();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void onChoice(engine::Ref* sender, engine::ControlEvent event);
    // Posts "sim_evolution_choiced" with no object.
    void __textBoxClose(engine::Ref* object);

    // Replaces any earlier handler; the target is held weakly.
    template <class Target>
    void setLvupStringHandler(Target* target, void (Target::*handler)(std::string&)) {
        lvupStringHandler_ = LvupStringHandler(target, handler);
    }
    // A full-window picture behind the layout's content; an empty or unreadable path shows nothing.
    void setBackground(const std::string& path);

    void setLevel(int level) { level_ = level; }
    void setMode(int mode) { mode_ = mode; }
    int getLevel() const { return level_; }
    int getMode() const { return mode_; }
    engine::Sprite* getFrame() const { return frame_.get(); }
    engine::Label* getQuestionLabel() const { return questionLabel_.get(); }
    engine::ControlButton* getChoice(int index) const { return index == 0 ? choice0_.get() : choice1_.get(); }

private:
    engine::RefPtr<engine::ControlButton> choice0_;
    engine::RefPtr<engine::ControlButton> choice1_;
    engine::RefPtr<engine::Label> questionLabel_;
    engine::RefPtr<engine::Sprite> frame_;
    int level_ = 1;
    int mode_ = kQuestionMode;
    LvupStringHandler lvupStringHandler_;
};

using EvolutionChoiceDialogLoader = common::DialogLoader<EvolutionChoiceDialog>;

class EvolutionChoiceDialogCreator {
public:
    // Question mode.
    static EvolutionChoiceDialog* createLayer(int level);
    static EvolutionChoiceDialog* createLayer(int level, int mode);
};
