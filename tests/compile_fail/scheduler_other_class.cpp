// A timer of one node class's method on a node of another class.
#include "compile_fail/Classes.h"
#include "engine/scene/Scheduler.h"

void misuse(engine::Scheduler& scheduler, compilefail::Ticker* ticker) {
    scheduler.schedule(&compilefail::Other::tick, ticker, 0.0f, false);
}
