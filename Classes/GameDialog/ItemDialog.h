#pragma once
// The five usable items, one page at a time, with the player's point balance. The arrows page
// round, the use button opens the item use dialog for the page shown, and closing lets the
// daily bonus appear when it is still due.
#include <span>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"

class ItemDialog : public common::LayoutDialog<ItemDialog> {
public:
    static constexpr const char* kClassName = "ItemDialog";
    static constexpr const char* kSheet = "ccbResources/ItemDialog/ItemDialog.plist";
    static constexpr const char* kTexture = "ccbResources/ItemDialog/ItemDialog.png";
    static constexpr int kLastPage = 4;
    // The arrow that goes forward; every other tag goes back.
    static constexpr int kForwardArrowTag = 2;

    static std::span<const common::MemberBinding<ItemDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<ItemDialog>> layoutHandlers();
    static std::span<const char* const> unloadedSheets();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Shows the page whose tag is `type` and hides the others.
    void setItem(int type);
    // The balance, at least two digits.
    void setItemCount();
    void pointUpdateEvent(engine::Ref* object);

    void onArrow(engine::Ref* sender, engine::ControlEvent event);
    void onUse(engine::Ref* sender, engine::ControlEvent event);
    void onClose(engine::Ref* sender, engine::ControlEvent event);
    void onMetaps(engine::Ref* sender, engine::ControlEvent event);

    int getPage() const { return page_; }
    engine::Node* getItems() const { return items_.get(); }
    engine::Label* getCountLabel() const { return item0CountLabel_.get(); }
    engine::ControlButton* getMetapsButton() const { return metapsBtn_.get(); }

private:
    engine::RefPtr<engine::ControlButton> metapsBtn_;
    engine::RefPtr<engine::Sprite> frame_;
    engine::RefPtr<engine::Node> items_;
    engine::RefPtr<engine::Label> item0CountLabel_;
    engine::RefPtr<engine::ControlButton> buyBtn_;
    engine::RefPtr<engine::ControlButton> useBtn_;
    int page_ = 0;
};

using ItemDialogLoader = common::DialogLoader<ItemDialog>;

class ItemDialogCreator {
public:
    // Null (with a log line) when the layout cannot be read.
    static ItemDialog* createLayer();
};
