#pragma once
// A node that emits particles while it is on the stage. The particles are simulated headless
// (ParticleSimulation) and drawn by the desktop runner from particles() and
// particlePositionInNode(); the node's own scale scales them when drawn.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    // Where live particles are kept:
    // FREE: in the world; moving the emitter leaves them behind.
    // RELATIVE: in the emitter's parent; moving the parent takes them along, moving the emitter not.
    // GROUPED: in the emitter; they move with it.
    enum class PositionType { FREE, RELATIVE, GROUPED };

    static ParticleSystem* create();
    static ParticleSystem* createWithTotalParticles(unsigned total);
    static ParticleSystem* create(const ParticleConfig& config);
    bool init() override;
    bool initWithConfig(const ParticleConfig& config);

    // --- emission ---
    // Stops emitting; live particles run out by themselves.
    void stopSystem();
    // Starts again from a fresh duration (live particles stay).
    void resetSystem();
    bool isActive() const { return simulation_.isActive(); }
    std::size_t getParticleCount() const { return simulation_.particles().size(); }
    // Once emission has ended and the last particle died, the system removes itself (with cleanup).
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // --- settings (take effect for particles born afterwards) ---
    ParticleConfig& config() { return simulation_.config(); }
    const ParticleConfig& config() const { return simulation_.config(); }
    void setDuration(float seconds) { config().duration = seconds; }
    float getDuration() const { return config().duration; }
    void setTotalParticles(unsigned total) { config().totalParticles = total; }
    unsigned getTotalParticles() const { return config().totalParticles; }
    void setEmissionRate(float perSecond) { config().emissionRate = perSecond; }
    float getEmissionRate() const { return config().emissionRate; }
    void setLife(float seconds) { config().life = seconds; }
    float getLife() const { return config().life; }
    void setLifeVar(float seconds) { config().lifeVar = seconds; }
    void setAngle(float degrees) { config().angle = degrees; }
    float getAngle() const { return config().angle; }
    void setAngleVar(float degrees) { config().angleVar = degrees; }
    void setSpeed(float pointsPerSecond) { config().speed = pointsPerSecond; }
    float getSpeed() const { return config().speed; }
    void setSpeedVar(float pointsPerSecond) { config().speedVar = pointsPerSecond; }
    void setGravity(const Vec2& gravity) { config().gravity = gravity; }
    const Vec2& getGravity() const { return config().gravity; }
    void setRadialAccel(float accel) { config().radialAccel = accel; }
    void setPosVar(const Vec2& spread) { config().positionVar = spread; }
    const Vec2& getPosVar() const { return config().positionVar; }
    void setStartSize(float points) { config().startSize = points; }
    float getStartSize() const { return config().startSize; }
    void setStartSizeVar(float points) { config().startSizeVar = points; }
    void setEndSize(float points) { config().endSize = points; }
    float getEndSize() const { return config().endSize; }
    void setEndSizeVar(float points) { config().endSizeVar = points; }
    void setStartSpin(float degrees) { config().startSpin = degrees; }
    void setEndSpin(float degrees) { config().endSpin = degrees; }
    // Colours on the 0..255 scale (see ParticleConfig).
    void setStartColor(const Color4F& color) { config().startColor = color; }
    const Color4F& getStartColor() const { return config().startColor; }
    void setStartColorVar(const Color4F& color) { config().startColorVar = color; }
    void setEndColor(const Color4F& color) { config().endColor = color; }
    const Color4F& getEndColor() const { return config().endColor; }
    void setEndColorVar(const Color4F& color) { config().endColorVar = color; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }

    // --- drawing ---
    // The particle picture; without one the runner draws soft round dots.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendAdditive(bool additive) { blendAdditive_ = additive; }
    bool isBlendAdditive() const { return blendAdditive_; }
    const std::vector<Particle>& particles() const { return simulation_.particles(); }
    // Where a live particle stands in this node's space, whatever the position type.
    Vec2 particlePositionInNode(const Particle& particle) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    const char* getDescription() const override { return "ParticleSystem"; }

private:
    Vec2 birthOrigin() const;

    ParticleSimulation simulation_;
    PositionType positionType_ = PositionType::FREE;
    bool autoRemoveOnFinish_ = false;
    bool blendAdditive_ = false;
    RefPtr<Texture2D> texture_;
};

}  // namespace engine
