#pragma once
// Lets test failures show a Value readably instead of as bytes.
#include <ostream>

#include "engine/base/Value.h"

namespace engine {
inline void PrintTo(const Value& v, std::ostream* os) { *os << v.description(); }
}  // namespace engine
