#pragma once
// Loader of "ParticleSystem": the engine's ready-made smoke ("preset": "smoke") or an emitter
// described by a particle file ("file", see ParticleConfigFile.h), with "positionType",
// "autoRemove" and a few settings of its own ("duration", "speed", "startColor", "endColor").
// A system whose description cannot be had stays empty: it emits nothing.
#include "engine/layout/NodeLoader.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

class ParticleSystemLoader : public NodeLoader {
public:
    static ParticleSystemLoader* loader() { return createAutoreleased<ParticleSystemLoader>(); }
    const char* getKindName() const override { return "ParticleSystem"; }
    bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                       const LayoutPropertyContext& context) override;

protected:
    Node* createNode(const LayoutPropertyContext& context) override;
};

}  // namespace engine
