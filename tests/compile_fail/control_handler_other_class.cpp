// A control's handler of another class than its target.
#include "compile_fail/Classes.h"
#include "engine/ui/Control.h"

void misuse(engine::Control* control, compilefail::Ticker* ticker) {
    control->addTargetWithActionForControlEvents(ticker, &compilefail::Other::onTap,
                                                 engine::ControlEvent::TOUCH_UP_INSIDE);
}
