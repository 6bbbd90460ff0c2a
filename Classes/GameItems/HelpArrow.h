#pragma once
// The tutorial's pointer: a sprite wrapping the arrow read from "ccbItems/HelpArrow.ccbi",
// whose automatically played timeline moves it. The main screen places and rotates it.
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// The arrow as the layout makes it; it keeps the timeline manager of its read.
class LayoutHelpArrow : public engine::Node, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    static constexpr const char* kClassName = "HelpArrow";
    static constexpr const char* kSource = "Classes/GameItems/HelpArrow";

    ENGINE_CREATE_FUNC(LayoutHelpArrow)
    ~LayoutHelpArrow() override;
    bool init() override;

    engine::SEL_MenuHandler onResolveMenuSelector(engine::Ref* target, const char* selectorName) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* selectorName) override;
    engine::SEL_CallFuncN onResolveCallFuncSelector(engine::Ref* target, const char* selectorName) override;
    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;

    // Retains the new manager and releases an earlier one.
    void setAnimationManager(engine::TimelineManager* manager);
    engine::TimelineManager* getAnimationManager() const { return mAnimationManager; }

private:
    engine::TimelineManager* mAnimationManager = nullptr;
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
