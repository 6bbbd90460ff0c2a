/*
 * Binds the sprites of a character layout to fields by name and makes the node the delegate of its
 * timeline manager. Names go through a table of member pointers, so a further part needs a field
 * and a table row, not another branch. The selector resolvers answer null, and the end of a
 * sequence triggers nothing here.
 */
#include "Common/LayoutCharacter.h"

#include <cstring>

#include "engine/layout/MemberBinding.h"

namespace {

struct PartMember {
    const char* name;
    engine::RefPtr<engine::Sprite> LayoutCharacter::*member;
};

}  // namespace

bool LayoutCharacter::init() { return engine::Node::init(); }

LayoutCharacter::~LayoutCharacter() {
    // The manager can outlive this node, so the link back is cut here, but only while it still
    // points to this node; a delegate set later by other code stays.
    if (animationManager_ && animationManager_->getDelegate() == this) animationManager_->setDelegate(nullptr);
}

engine::SEL_MenuHandler LayoutCharacter::onResolveMenuSelector(engine::Ref*, const char*) { return nullptr; }

engine::SEL_ControlHandler LayoutCharacter::onResolveControlSelector(engine::Ref*, const char*) { return nullptr; }

engine::SEL_CallFuncN LayoutCharacter::onResolveCallFuncSelector(engine::Ref*, const char*) { return nullptr; }

bool LayoutCharacter::onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) {
    if (target != this) return false;
    static const PartMember kParts[] = {
        {"body", &LayoutCharacter::body_},   {"me", &LayoutCharacter::me_},       {"mayu", &LayoutCharacter::mayu_},
        {"kuchi", &LayoutCharacter::kuchi_}, {"etc01", &LayoutCharacter::etc01_}, {"etc02", &LayoutCharacter::etc02_},
        {"etc03", &LayoutCharacter::etc03_},
    };
    // For "mayu" the loop passes body and me, then binds mayu_; an unknown name changes no field.
    for (const PartMember& part : kParts) {
        if (std::strcmp(memberName, part.name) == 0)
            return engine::assignLayoutMember(this->*part.member, node, memberName, "LayoutCharacter");
    }
    return false;
}

void LayoutCharacter::completedAnimationSequenceNamed(const char*) {}

void LayoutCharacter::setCallBackHandler(engine::Ref* target, engine::SEL_CallFuncO handler) {
    callbackTarget_.reset(target);
    callbackHandler_ = handler;
}

void LayoutCharacter::setAnimationManager(engine::TimelineManager* manager) {
    animationManager_ = manager;
    if (manager) manager->setDelegate(this);
}
