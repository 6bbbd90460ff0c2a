// An action's call of another class than its target.
#include "compile_fail/Classes.h"
#include "engine/actions/InstantActions.h"

void misuse(compilefail::Ticker* ticker) { engine::CallFunc::create(ticker, &compilefail::Other::done); }
