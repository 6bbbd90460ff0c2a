/*
 * Connects the names in the conversation box's layout to fields and routes the skip button: the
 * reader resolves "menuSelector" through the handler table to __menuSelector, which passes the
 * sender on to the callback stored by setCallBackHandlerMenu.
 */
#include "Common/LayoutTypewriter.h"

namespace Typewriter {

std::span<const common::MemberBinding<LayoutTypewriter>> LayoutTypewriter::layoutMembers() {
    static constexpr common::MemberBinding<LayoutTypewriter> members[] = {
        common::bindMember<&LayoutTypewriter::textboxName_>("textboxName"),
        common::bindMember<&LayoutTypewriter::name_>("name"),
        common::bindMember<&LayoutTypewriter::labelLayer_>("LabelLayer"),
        common::bindMember<&LayoutTypewriter::leftSlot_>("lCharaPos"),
        common::bindMember<&LayoutTypewriter::centerSlot_>("cCharaPos"),
        common::bindMember<&LayoutTypewriter::rightSlot_>("rCharaPos"),
        common::bindMember<&LayoutTypewriter::menu_>("menuItem"),
        common::bindMember<&LayoutTypewriter::menuButton_>("menuItemButton"),
    };
    return members;
}

std::span<const common::MenuHandlerBinding<LayoutTypewriter>> LayoutTypewriter::layoutMenuHandlers() {
    static constexpr common::MenuHandlerBinding<LayoutTypewriter> handlers[] = {
        {"menuSelector", &LayoutTypewriter::__menuSelector},
    };
    return handlers;
}

// The callback is read at press time, so it can be set or replaced after the layout has been read.
void LayoutTypewriter::__menuSelector(engine::Ref* sender) { menuHandler_.call(sender, "__menuSelector"); }

}  // namespace Typewriter
