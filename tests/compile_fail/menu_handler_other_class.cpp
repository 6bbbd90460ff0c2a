// A menu item's handler of another class than its target.
#include "compile_fail/Classes.h"
#include "engine/ui/MenuItem.h"

void misuse(engine::MenuItem* item, compilefail::Ticker* ticker) {
    item->setTarget(ticker, &compilefail::Other::onMenu);
}
