#pragma once
// Implemented by a class whose layout names handlers: the reader asks it for the target's
// member function behind each name, bound to the target (typed, so the method is checked
// against the target's class). A name that resolves to nothing leaves its control inert.
#include "engine/base/Ref.h"
#include "engine/scene/Selectors.h"
#include "engine/ui/UiSelectors.h"

namespace engine {

class SelectorResolver {
public:
    virtual ~SelectorResolver() = default;
    // Menu items: called with the item.
    virtual MenuMethod onResolveMenuSelector(Ref* target, const char* selectorName) = 0;
    // Control buttons: called with the button and the event, for the events the layout binds.
    virtual ControlMethod onResolveControlSelector(Ref* target, const char* selectorName) = 0;
    // Timeline callback key frames: called with the document root.
    virtual CallFuncNMethod onResolveCallFuncSelector(Ref* target, const char* selectorName) {
        (void)target;
        (void)selectorName;
        return {};
    }
};

}  // namespace engine
