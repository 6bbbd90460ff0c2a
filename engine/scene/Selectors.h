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

#define schedule_selector(f) static_cast<::engine::SEL_SCHEDULE>(&f)
#define callfunc_selector(f) static_cast<::engine::SEL_CallFunc>(&f)
#define callfuncN_selector(f) static_cast<::engine::SEL_CallFuncN>(&f)
#define callfuncO_selector(f) static_cast<::engine::SEL_CallFuncO>(&f)
