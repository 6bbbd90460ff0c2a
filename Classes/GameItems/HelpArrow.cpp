/*
 * Wraps a node read from a layout file in a sprite and copies that node's size and anchor point to
 * it, so the sprite can be placed as if it were the picture.
 */
#include "GameItems/HelpArrow.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

// --- LayoutHelpArrow ---

std::span<const common::MemberBinding<LayoutHelpArrow>> LayoutHelpArrow::layoutMembers() {
    static constexpr common::MemberBinding<LayoutHelpArrow> members[] = {
        common::bindTimelineManager<LayoutHelpArrow>("mAnimationManager"),
    };
    return members;
}

// --- HelpArrow ---

namespace common {

HelpArrow* HelpArrow::create() { return engine::createAutoreleased<HelpArrow>(); }

HelpArrow::~HelpArrow() = default;

bool HelpArrow::init() {
    if (!engine::Sprite::init()) return false;
    LayoutHelpArrow* node =
        LayoutHelpArrow::readLayout(LayoutHelpArrow::kClassName, LayoutHelpArrowLoader::loader(), kLayoutFile);
    // A layout that cannot be read fails the whole init, so no arrow goes out without its picture.
    if (!node) return false;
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
