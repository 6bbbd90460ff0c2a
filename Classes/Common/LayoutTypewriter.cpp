/*
 * Connects the conversation box to its layout: named nodes are stored in fields, and the skip
 * button is routed to a handler chosen by the owner. The layout asks for "menuSelector" and gets
 * __menuSelector, which passes the press on to whatever setCallBackHandlerMenu stored last. The
 * owner can therefore set or change the handler after the layout has been read.
 */
#include "Common/LayoutTypewriter.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/layout/MemberBinding.h"

namespace Typewriter {
namespace {

constexpr const char* kClass = "LayoutTypewriter";

}  // namespace

bool LayoutTypewriter::init() { return engine::Layer::init(); }

LayoutTypewriter::~LayoutTypewriter() = default;

engine::SEL_MenuHandler LayoutTypewriter::onResolveMenuSelector(engine::Ref* target, const char* selectorName) {
    // Both the target and the name must match; for another owner or name the answer is null.
    if (target == this && std::strcmp(selectorName, "menuSelector") == 0)
        return menu_selector(LayoutTypewriter::__menuSelector);
    return nullptr;
}

engine::SEL_ControlHandler LayoutTypewriter::onResolveControlSelector(engine::Ref*, const char*) { return nullptr; }

engine::SEL_CallFuncN LayoutTypewriter::onResolveCallFuncSelector(engine::Ref*, const char*) { return nullptr; }

bool LayoutTypewriter::onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) {
    if (target != this) return false;
    const std::string name = memberName;
    // The strings are the layout's names and can differ from the fields: "lCharaPos" fills
    // leftSlot_ and "menuItem" fills menu_. A rename in the layout must be repeated here, or the
    // field stays null.
    if (name == "textboxName") return engine::assignLayoutMember(textboxName_, node, memberName, kClass);
    if (name == "name") return engine::assignLayoutMember(name_, node, memberName, kClass);
    if (name == "LabelLayer") return engine::assignLayoutMember(labelLayer_, node, memberName, kClass);
    if (name == "lCharaPos") return engine::assignLayoutMember(leftSlot_, node, memberName, kClass);
    if (name == "cCharaPos") return engine::assignLayoutMember(centerSlot_, node, memberName, kClass);
    if (name == "rCharaPos") return engine::assignLayoutMember(rightSlot_, node, memberName, kClass);
    if (name == "menuItem") return engine::assignLayoutMember(menu_, node, memberName, kClass);
    if (name == "menuItemButton") return engine::assignLayoutMember(menuButton_, node, memberName, kClass);
    return false;
}

void LayoutTypewriter::setCallBackHandlerMenu(engine::Ref* target, engine::SEL_MenuHandler handler) {
    menuHandler_.set(target, handler);
}

void LayoutTypewriter::__menuSelector(engine::Ref* sender) { menuHandler_.call(sender, "__menuSelector"); }

}  // namespace Typewriter
