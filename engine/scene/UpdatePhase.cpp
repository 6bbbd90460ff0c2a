/*
 * A depth counter advances the frame index when it leaves zero; both are plain globals without
 * synchronisation, meant for one thread.
 */
#include "engine/scene/UpdatePhase.h"

namespace engine {
namespace {
uint64_t g_frame = 0;
int g_depth = 0;
}  // namespace

UpdatePhase::Guard::Guard() {
    if (g_depth++ == 0) ++g_frame;
}

UpdatePhase::Guard::~Guard() { --g_depth; }

uint64_t UpdatePhase::currentFrame() { return g_frame; }

bool UpdatePhase::inUpdate() { return g_depth > 0; }

}  // namespace engine
