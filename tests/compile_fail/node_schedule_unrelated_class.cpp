// A node's timer of a method of a class that is no node.
#include "compile_fail/Classes.h"

void misuse(compilefail::Ticker* ticker) { ticker->schedule(&compilefail::Unrelated::tick, 1.0f); }
