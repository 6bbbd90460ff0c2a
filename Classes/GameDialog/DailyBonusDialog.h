#pragma once
// The daily bonus notice. Being shown is what grants the bonus: on entering the stage it
// stores today's grant, counts one more day of play and credits 1 point, so the grant holds
// however the dialog is later removed.
#include <span>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/render/Label.h"
#include "engine/scene/Sprite.h"

class DailyBonusDialog : public common::LayoutDialog<DailyBonusDialog> {
public:
    static constexpr const char* kClassName = "DailyBonusDialog";
    static constexpr int kBonusPoints = 1;

    static std::span<const common::MemberBinding<DailyBonusDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<DailyBonusDialog>> layoutHandlers();
    static std::span<const char* const> unloadedSheets();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void onClose(engine::Ref* sender, engine::ControlEvent event);

    engine::Sprite* getFrame() const { return frame_.get(); }
    engine::Label* getLabel() const { return label_.get(); }

private:
    engine::RefPtr<engine::Sprite> frame_;
    engine::RefPtr<engine::Label> label_;
};

using DailyBonusDialogLoader = common::DialogLoader<DailyBonusDialog>;

class DailyBonusDialogCreator {
public:
    // Null (with a log line) when the layout cannot be read.
    static DailyBonusDialog* createLayer();
};
