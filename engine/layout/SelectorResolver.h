#pragma once
// Implemented by a class whose layout names handlers: the reader asks it for the member
// function behind each name. A name that resolves to nothing leaves its control inert.
#include "engine/base/Ref.h"
#include "engine/scene/Selectors.h"
#include "engine/ui/UiSelectors.h"

namespace engine {

class SelectorResolver {
public:
    virtual ~SelectorResolver() = default;
    // Menu items: called with the item.
    virtual SEL_MenuHandler onResolveMenuSelector(Ref* target, const char* selectorName) = 0;
    // Control buttons: called with the button and the event, for the events the layout binds.
    virtual SEL_ControlHandler onResolveControlSelector(Ref* target, const char* selectorName) = 0;
    // Timeline callback key frames: called with the document root.
    virtual SEL_CallFuncN onResolveCallFuncSelector(Ref* target, const char* selectorName) {
        (void)target;
        (void)selectorName;
        return nullptr;
    }
};

}  // namespace engine
