/*
 * Paints the live particles of a particle system as tinted, rotated squares of one picture. Each
 * particle's size, angle, position and colour become a transform and a tint for a canvas call,
 * with a generated soft dot standing in when the system has no texture. The canvas is shared with
 * the nodes drawn afterwards, so its blend mode is switched for the loop and put back at the end.
 */
#include <algorithm>
#include <cmath>

#include "desktop/core/render/ImageStore.h"
#include "desktop/core/render/NodeDrawers.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture2D.h"

namespace desktop {
namespace {
constexpr float kPi = 3.14159265358979f;

// A white dot fading out towards its rim: particles without a picture.
const Image& softDot() {
    static const Image dot = [] {
        constexpr int kSize = 32;
        Image img(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Pixel centres are mapped to -1..1, so the distance from the middle reaches 1 at
                // the rim. Squaring the fade softens the edge: pixel (15, 15) gets alpha 233, (24,
                // 16) gets 56 and the corners get 0.
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
                const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                img.set(x, y, Rgba{255, 255, 255, static_cast<uint8_t>(std::lround(255.0f * fade * fade))});
            }
        return img;
    }();
    return dot;
}

uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// Clockwise by `degrees` about the particle's centre, at `at` in node space.
engine::AffineTransform placeParticle(const engine::Vec2& at, float degrees) {
    const float r = degrees * kPi / 180.0f;
    engine::AffineTransform t;
    // At 90 degrees this gives a=0, b=-1, c=1, d=0: with y growing upwards, the picture's right
    // side turns to point down.
    t.a = std::cos(r);
    t.b = -std::sin(r);
    t.c = std::sin(r);
    t.d = std::cos(r);
    t.tx = at.x;
    t.ty = at.y;
    return t;
}
}  // namespace

bool drawParticles(const engine::DrawItem& item, DrawContext& ctx) {
    auto* system = dynamic_cast<engine::ParticleSystem*>(item.node);
    if (!system) return false;
    const Image* picture = system->getTexture() ? ctx.images.imageFor(system->getTexture()) : &softDot();
    const ImageRegion region{
        picture, 0.0f, 0.0f, static_cast<float>(picture->width()), static_cast<float>(picture->height()), false};
    const engine::AffineTransform toPixels = ctx.toPixels(item);
    const bool wasAdditive = ctx.canvas.additive();
    ctx.canvas.setAdditive(system->isBlendAdditive());
    for (const engine::Particle& p : system->particles()) {
        if (p.size <= 0.0f) continue;
        // Multiplying as ints and dividing by 255 keeps full values unchanged and truncates the
        // rest: a particle red of 200 under a node red of 128 gives 200*128/255 = 100.
        const Tint tint{static_cast<uint8_t>(channel(p.color.r) * item.color.r / 255),
                        static_cast<uint8_t>(channel(p.color.g) * item.color.g / 255),
                        static_cast<uint8_t>(channel(p.color.b) * item.color.b / 255),
                        static_cast<uint8_t>(channel(p.color.a) * item.opacity / 255)};
        // The square is centred on the origin, so the rotation turns it about its middle before it
        // is moved into place.
        const float half = p.size / 2.0f;
        ctx.canvas.drawImage(toPixels.concat(placeParticle(system->particlePositionInNode(p), p.rotation)),
                             engine::Rect(-half, -half, p.size, p.size), region, tint);
    }
    ctx.canvas.setAdditive(wasAdditive);
    return true;
}

}  // namespace desktop
