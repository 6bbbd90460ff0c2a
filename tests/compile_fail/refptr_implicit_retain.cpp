// A strong reference made implicitly from a new object: it would retain the first reference
// and leak it.
#include "compile_fail/Classes.h"

void misuse() { engine::RefPtr<compilefail::Ticker> leaked = new compilefail::Ticker; }
