#pragma once
// Member-function callbacks: a target object and one of its member functions.
// A derived class's member is turned into the base form with the macros below.
#include "engine/base/Ref.h"

namespace engine {
class Node;

using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncO = void (Ref::*)(Ref*);

}  // namespace engine

// A pointer to member cannot take a parenthesised operand, so the argument stays bare.
#define schedule_selector(f) static_cast<::engine::SEL_SCHEDULE>(&f)    // NOLINT(bugprone-macro-parentheses)
#define callfunc_selector(f) static_cast<::engine::SEL_CallFunc>(&f)    // NOLINT(bugprone-macro-parentheses)
#define callfuncN_selector(f) static_cast<::engine::SEL_CallFuncN>(&f)  // NOLINT(bugprone-macro-parentheses)
#define callfuncO_selector(f) static_cast<::engine::SEL_CallFuncO>(&f)  // NOLINT(bugprone-macro-parentheses)
