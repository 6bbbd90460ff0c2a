#pragma once
// A layer of menu items. A touch that begins on an enabled, visible item is taken and
// swallowed; the item under the finger is selected as it moves, and the one under it when
// the finger is lifted is activated. A touch that begins on no item, or while the menu is
// disabled or hidden (itself or an ancestor), is not taken. The menu starts at the window's
// centre; aligned items are centred on the menu's position.
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/NodeTouchListener.h"

namespace engine {

class Touch;
class Event;

class Menu : public Layer {
public:
    static constexpr float DEFAULT_PADDING = 5.0f;

    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    template <class... Items>
    static Menu* create(Items*... items) {
        return createWithArray(std::vector<MenuItem*>{items...});
    }
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // One column (top to bottom) or one row (left to right), centred on the menu's origin.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(DEFAULT_PADDING); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(DEFAULT_PADDING); }
    void alignItemsHorizontallyWithPadding(float padding);

    // The top-most enabled, visible item under the touch, or null.
    MenuItem* getItemForTouch(Touch* touch) const;
    MenuItem* getSelectedItem() const { return selectedItem_; }

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

    void onEnter() override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;
    const char* getDescription() const override { return "Menu"; }

private:
    std::vector<MenuItem*> items() const;

    NodeTouchListener touchListener_;
    MenuItem* selectedItem_ = nullptr;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace engine
