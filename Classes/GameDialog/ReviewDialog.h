/*
 * Declares a dialog that supplies its own binding tables to the shared layout base class, which
 * takes the dialog type as its template argument. The tables tie layout names to the private
 * fields and button handlers, and the stage callbacks then adjust those fields.
 */
#pragma once
// Asks for a review in the store, with a bonus of one point; its close runs the
// after-evolution road that the evolution result dialog handed over.
#include <span>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/render/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"

class ReviewDialog : public common::LayoutDialog<ReviewDialog> {
public:
    static constexpr const char* kClassName = "ReviewDialog";
    // Broken into three lines by hand, so a new text needs its own line breaks.
    static constexpr const char* kComment = "现在进行评分，\n可获得刚烤好的面包\n作为礼物！！";
    static constexpr float kCommentFontSize = 23.0f;
    static constexpr float kCommentLineHeight = 25.0f;
    // Points credited by one press of the review button.
    static constexpr int kReviewBonus = 1;

    static std::span<const common::MemberBinding<ReviewDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<ReviewDialog>> layoutHandlers();
    static std::span<const char* const> unloadedSheets();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void onReview(engine::Ref* sender, engine::ControlEvent event);
    void onClose(engine::Ref* sender, engine::ControlEvent event);
    void onMetaps(engine::Ref* sender, engine::ControlEvent event);
    // Posts "sim_evolution_after_talk_end" with no object.
    void __textBoxClose(engine::Ref* object);

    engine::Sprite* getFrame() const { return frame_.get(); }
    engine::Label* getComment() const { return comment_.get(); }
    engine::ControlButton* getMetapsButton() const { return metapsBtn_.get(); }

private:
    // The references are held by RefPtr; onEnter tests this button and the label for null before
    // using them.
    engine::RefPtr<engine::ControlButton> metapsBtn_;
    engine::RefPtr<engine::Sprite> frame_;
    engine::RefPtr<engine::Label> comment_;
};

using ReviewDialogLoader = common::DialogLoader<ReviewDialog>;

class ReviewDialogCreator {
public:
    // Returns the dialog unshown, or null when the layout cannot be read, so callers test it
    // before calling show().
    static ReviewDialog* createLayer();
};
