#include "GameItems/HelpArrow.h"

#include "engine/base/Log.h"
#include "engine/layout/MemberBinding.h"
#include "engine/layout/TimelineManager.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

// --- LayoutHelpArrow ---

std::span<const common::MemberBinding<LayoutHelpArrow>> LayoutHelpArrow::layoutMembers() {
    static constexpr common::MemberBinding<LayoutHelpArrow> members[] = {
        {"mAnimationManager", &LayoutHelpArrow::bindTimelineManager},
    };
    return members;
}

bool LayoutHelpArrow::bindTimelineManager(LayoutHelpArrow& arrow, engine::Node* node, const char* name) {
    auto* manager = dynamic_cast<engine::TimelineManager*>(static_cast<engine::Ref*>(node));
    if (!manager) {
        engine::reportWrongMemberKind(name, kSource);
        return false;
    }
    arrow.setAnimationManager(manager);
    return true;
}

// --- HelpArrow ---

namespace common {

HelpArrow* HelpArrow::create() { return engine::createAutoreleased<HelpArrow>(); }

HelpArrow::~HelpArrow() = default;

bool HelpArrow::init() {
    if (!engine::Sprite::init()) return false;
    LayoutHelpArrow* node =
        LayoutHelpArrow::readLayout(LayoutHelpArrow::kClassName, LayoutHelpArrowLoader::loader(), kLayoutFile);
    if (!node) {
        engine::log("HelpArrow::init: %s gave no arrow", kLayoutFile);
        return false;
    }
    addChild(node);
    layoutNode = node;
    setContentSize(node->getContentSize());
    setAnchorPoint(node->getAnchorPoint());
    return true;
}

void HelpArrow::setRotationArrow(float degrees) {
    if (layoutNode) layoutNode->setRotation(degrees);
}

}  // namespace common
