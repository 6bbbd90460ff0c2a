#pragma once
// The layout node of one talk character ("charaNode01" … "charaNode05"): its direct children
// are the part pictures that the character dresses, shades and fades.
#include <span>

#include "Common/LayoutOwner.h"
#include "engine/base/Ref.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Selectors.h"
#include "engine/scene/Sprite.h"

class LayoutCharacter : public common::LayoutOwner<LayoutCharacter, engine::Node>, public engine::TimelineDelegate {
public:
    static constexpr const char* kClassName = "LayoutCharacter";

    static std::span<const common::MemberBinding<LayoutCharacter>> layoutMembers();
    void completedAnimationSequenceNamed(const char* name) override;

    // Kept for the timelines' end; no timeline end calls it.
    void setCallBackHandler(engine::Ref* target, engine::SEL_CallFuncO handler);

    engine::Sprite* getBody() const { return body_.get(); }
    engine::Sprite* getMe() const { return me_.get(); }
    engine::Sprite* getMayu() const { return mayu_.get(); }
    engine::Sprite* getKuchi() const { return kuchi_.get(); }
    engine::Sprite* getEtc01() const { return etc01_.get(); }
    engine::Sprite* getEtc02() const { return etc02_.get(); }
    engine::Sprite* getEtc03() const { return etc03_.get(); }

private:
    engine::RefPtr<engine::Sprite> body_;
    engine::RefPtr<engine::Sprite> me_;
    engine::RefPtr<engine::Sprite> mayu_;
    engine::RefPtr<engine::Sprite> kuchi_;
    engine::RefPtr<engine::Sprite> etc01_;
    engine::RefPtr<engine::Sprite> etc02_;
    engine::RefPtr<engine::Sprite> etc03_;
    engine::WeakRef<engine::Ref> callbackTarget_;
    engine::SEL_CallFuncO callbackHandler_ = nullptr;
};
