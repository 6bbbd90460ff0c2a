#pragma once
// The offer after the status header's minus-time button: call the next wave now with the
// enemy-appear item, or watch an interstitial. It closes by itself once that item is used,
// from here or anywhere else.
#include <span>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"

class RecommendDialog : public common::LayoutDialog<RecommendDialog> {
public:
    static constexpr const char* kClassName = "RecommendDialog";

    static std::span<const common::MemberBinding<RecommendDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<RecommendDialog>> layoutHandlers();
    static std::span<const char* const> unloadedSheets();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void itemUseEnemyAppearEvent(engine::Ref* object);

    void onUseItem(engine::Ref* sender, engine::ControlEvent event);
    void onRecommend(engine::Ref* sender, engine::ControlEvent event);
    void onClose(engine::Ref* sender, engine::ControlEvent event);
    void onMetaps(engine::Ref* sender, engine::ControlEvent event);

    engine::ControlButton* getMetapsButton() const { return metapsBtn_.get(); }
    engine::ControlButton* getUseControl() const { return useControl_.get(); }
    engine::ControlButton* getRecommendControl() const { return recommendControl_.get(); }

private:
    engine::RefPtr<engine::ControlButton> metapsBtn_;
    engine::RefPtr<engine::Sprite> frame_;
    engine::RefPtr<engine::ControlButton> useControl_;
    engine::RefPtr<engine::ControlButton> recommendControl_;
};

using RecommendDialogLoader = common::DialogLoader<RecommendDialog>;

class RecommendDialogCreator {
public:
    // Null (with a log line) when the layout cannot be read.
    static RecommendDialog* createLayer();
};
