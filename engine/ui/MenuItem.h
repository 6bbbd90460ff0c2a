#pragma once
// One entry of a Menu: it is selected while a finger rests on it and activated (its callback
// called with the item) when the finger is lifted over it. A disabled item does neither.
#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiSelectors.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);
    bool init() override;
    bool initWithCallback(const Callback& callback);

    void setCallback(const Callback& callback);
    // The target is kept alive while its handler runs.
    template <class Target, class Owner>
    requires RunsMethodsOf<Target, Owner>
    void setTarget(Target* target, void (Owner::*selector)(Ref* sender)) { setTarget(MenuMethod(target, selector)); }
    void setTarget(const MenuMethod& method);

    // Calls the callback (when enabled). The callback may free the item and its menu.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The item's area in its parent's space.
    Rect rect() const { return getBoundingBox(); }

    const char* getDescription() const override { return "MenuItem"; }

private:
    Callback callback_;
    WeakRef<Ref> target_;
    bool hasTarget_ = false;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
