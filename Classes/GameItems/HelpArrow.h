#pragma once
// The tutorial's pointer: a sprite wrapping the arrow read from "ccbItems/HelpArrow.ccbi",
// whose automatically played timeline moves it. The main screen places and rotates it.
#include <span>

#include "Common/LayoutOwner.h"
#include "engine/layout/NodeLoader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// The arrow as the layout makes it; it keeps the timeline manager of its read.
class LayoutHelpArrow : public common::LayoutOwner<LayoutHelpArrow, engine::Node> {
public:
    static constexpr const char* kClassName = "HelpArrow";
    static constexpr const char* kMemberSource = "Classes/GameItems/HelpArrow";

    // Its one member name, "mAnimationManager", takes only a timeline manager.
    static std::span<const common::MemberBinding<LayoutHelpArrow>> layoutMembers();
};

class LayoutHelpArrowLoader : public engine::NodeLoader {
public:
    ENGINE_LAYOUT_LOADER(LayoutHelpArrowLoader, LayoutHelpArrow)
};

namespace common {

class HelpArrow : public engine::Sprite {
public:
    static constexpr const char* kLayoutFile = "ccbItems/HelpArrow.ccbi";

    // A new arrow, autoreleased; null when it cannot be made.
    static HelpArrow* create();
    ~HelpArrow() override;
    bool init() override;

    // Turns the arrow picture (the layout node), not the sprite itself.
    void setRotationArrow(float degrees);
    LayoutHelpArrow* getLayoutNode() const { return layoutNode; }

private:
    LayoutHelpArrow* layoutNode = nullptr;  // a child; not retained beyond that
};

}  // namespace common
