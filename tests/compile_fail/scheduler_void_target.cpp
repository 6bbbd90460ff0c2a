// A bare void* target, which no longer says whether the object is a Ref to keep alive.
#include "engine/scene/Scheduler.h"

void misuse(engine::Scheduler& scheduler, void* target) {
    scheduler.schedule([](float) {}, target, 0.0f, false, "key");
}
