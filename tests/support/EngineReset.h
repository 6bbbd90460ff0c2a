#pragma once
// Puts the engine's singletons back as a fresh process has them: no scene, scheduled timers,
// actions or listeners, no observers or post hook, empty frame and texture caches, and an
// empty autorelease pool.
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace testsupport {

// The audio engine is left alone by default: fixtures that install a recording back end
// first keep it.
enum class AudioReset { KEEP, SILENT };

inline void resetEngine(AudioReset audio = AudioReset::KEEP) {
    engine::Director::reset();
    engine::NotificationCenter::reset();
    engine::SpriteFrameCache::reset();
    engine::TextureCache::reset();
    if (audio == AudioReset::SILENT) engine::SimpleAudioEngine::reset();
    engine::AutoreleasePool::drain();
}

}  // namespace testsupport
