#pragma once
// The conversation box read from "ccbItems/TextBox.ccbi" (class "mainLayer"): the name box
// and the holder of the name plates, the text area, the three character slots, the skip
// menu with its button (handler "menuSelector") and the box's timelines.
#include <span>

#include "Common/Callback.h"
#include "Common/LayoutOwner.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/UiSelectors.h"

namespace Typewriter {

class LayoutTypewriter : public common::LayoutOwner<LayoutTypewriter, engine::Layer> {
public:
    static constexpr const char* kClassName = "mainLayer";
    static constexpr const char* kMemberSource = "LayoutTypewriter";
    static constexpr const char* kAttackTimeline = "AttackTimeline";

    static std::span<const common::MemberBinding<LayoutTypewriter>> layoutMembers();
    static std::span<const common::MenuHandlerBinding<LayoutTypewriter>> layoutMenuHandlers();

    // The skip button's handler, called with the button; the target is held weakly.
    template <class Target, class Owner>
    requires engine::RunsMethodsOf<Target, Owner>
    void setCallBackHandlerMenu(Target* target, void (Owner::*handler)(engine::Ref*)) {
        menuHandler_ = common::Callback<engine::Ref>(target, handler);
    }

    // The skip button's selector: calls the menu handler with the sender.
    void __menuSelector(engine::Ref* sender);

    engine::Sprite* getTextboxName() const { return textboxName_.get(); }
    engine::Sprite* getName() const { return name_.get(); }
    engine::Layer* getLabelLayer() const { return labelLayer_.get(); }
    engine::Layer* getLeftSlot() const { return leftSlot_.get(); }
    engine::Layer* getCenterSlot() const { return centerSlot_.get(); }
    engine::Layer* getRightSlot() const { return rightSlot_.get(); }
    engine::Menu* getMenu() const { return menu_.get(); }
    engine::MenuItem* getMenuButton() const { return menuButton_.get(); }

private:
    engine::RefPtr<engine::Sprite> textboxName_;
    engine::RefPtr<engine::Sprite> name_;
    engine::RefPtr<engine::Layer> labelLayer_;
    engine::RefPtr<engine::Layer> leftSlot_;
    engine::RefPtr<engine::Layer> centerSlot_;
    engine::RefPtr<engine::Layer> rightSlot_;
    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::MenuItem> menuButton_;
    common::Callback<engine::Ref> menuHandler_;
};

}  // namespace Typewriter
