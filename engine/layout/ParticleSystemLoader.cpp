/*
 * Builds a particle system in two stages. createNode reads "file" and "preset" straight from the
 * context's properties, because they decide which object is made; applyProperty then accepts those
 * two names without acting and sets the others on the finished system, replacing what the particle
 * file gave. When no usable description is found the result is a stopped system rather than null,
 * so the layout still has a node to work on.
 */
#include "engine/layout/ParticleSystemLoader.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/ContentFaults.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutValues.h"
#include "engine/layout/LoaderHelpers.h"
#include "engine/layout/ParticleConfigFile.h"
#include "engine/particles/ParticleSmoke.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

namespace lv = layout_values;
using namespace loader_helpers;
using PositionType = ParticleSystem::PositionType;
constexpr const char* kKind = "ParticleSystem";

// Comparing JSON with a string literal is false for a value of another type, so a number or null
// falls through to nullopt just as an unknown word does.
std::optional<PositionType> toPositionType(const nlohmann::json& value) {
    if (value == "free") return PositionType::FREE;
    if (value == "relative") return PositionType::RELATIVE;
    if (value == "grouped") return PositionType::GROUPED;
    return std::nullopt;
}

// Follows the rule the particle file uses for its duration: zero or more, or exactly
// INFINITE_DURATION.
std::optional<float> toDuration(const nlohmann::json& value) {
    const auto v = lv::toFloat(value);
    if (!v || (*v < 0.0f && *v != ParticleConfig::INFINITE_DURATION)) return std::nullopt;
    return v;
}

const nlohmann::json& propertyOf(const LayoutPropertyContext& context, const char* key) {
    // Static because the function returns a reference: a local null would be gone by the time the
    // caller looked at it. An absent key and an explicit null therefore look the same to
    // createNode.
    static const nlohmann::json kNull;
    if (!context.properties) return kNull;
    const auto it = context.properties->find(key);
    return it == context.properties->end() ? kNull : *it;
}

ParticleSystem* emptySystem() {
    ParticleSystem* system = ParticleSystem::create();
    // Stopping it right after creation is what makes this an empty system. A failed create is
    // passed on as null.
    if (system) system->stopSystem();
    return system;
}

ParticleSystem* systemFromFile(const LayoutPropertyContext& context, const std::string& file) {
    const auto description = ParticleConfigFile::read(file);
    if (!description) {
        // ParticleConfigFile::read has already logged the cause under the particle file's path;
        // this line adds which layout is affected.
        logContentFault(sourceOf(context), "LayoutReader: %s: the particle system stays empty",
                        sourceOf(context).c_str());
        return emptySystem();
    }
    ParticleSystem* system = ParticleSystem::create(description->config);
    if (!system) return nullptr;
    system->setBlendAdditive(description->blendAdditive);
    if (!description->texture.empty()) {
        const std::string& picture = description->texture;
        // addImage is called only for a file that exists. If no texture results, the system keeps
        // its settings from the file and only the picture is lost.
        if (Texture2D* texture =
                FileUtils::isFileExist(picture) ? TextureCache::getInstance()->addImage(picture) : nullptr)
            system->setTexture(texture);
        else
            logContentFault(sourceOf(context), "LayoutReader: %s: particle picture \"%s\" %s; soft dots are drawn",
                            sourceOf(context).c_str(), picture.c_str(), pictureFault(picture));
    }
    return system;
}

}  // namespace

Node* ParticleSystemLoader::createNode(const LayoutPropertyContext& context) {
    const nlohmann::json& file = propertyOf(context, "file");
    const nlohmann::json& preset = propertyOf(context, "preset");
    // "file" takes precedence over "preset". If it is present but is not a usable string, such as
    // "", control goes to the log line below and a "smoke" preset beside it is not tried.
    if (!file.is_null()) {
        const auto path = lv::toString(file);
        if (path && !path->empty()) return systemFromFile(context, *path);
    } else if (preset == "smoke") {
        return ParticleSmoke::create();
    }
    // A key the layout does not give is printed as null here, since propertyOf returned its null
    // value.
    logContentFault(
        sourceOf(context),
        "LayoutReader: %s: a particle system needs \"preset\": \"smoke\" or a \"file\" (given %s, %s); it stays empty",
        sourceOf(context).c_str(), preset.dump().c_str(), file.dump().c_str());
    return emptySystem();
}

bool ParticleSystemLoader::applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                                         const LayoutPropertyContext& context) {
    // This list and the branches below must agree: the last return takes whatever name is left as
    // "endColor", so a name added here without its own branch would set the end colour.
    if (!isOneOf(name, {"file", "preset", "positionType", "autoRemove", "duration", "speed", "startColor", "endColor"}))
        return NodeLoader::applyProperty(node, name, value, context);
    auto* system = dynamic_cast<ParticleSystem*>(node);
    if (!system) {
        logContentFault(sourceOf(context), "LayoutReader: %s: property \"%s\" needs a particle system; skipped",
                        sourceOf(context).c_str(), name.c_str());
        // True means the name is known, not that it was applied; false would make the caller log
        // it again as an unknown property.
        return true;
    }
    if (name == "file" || name == "preset") return true;  // chosen when the system was made
    if (name == "positionType")
        return setParsed(context, kKind, name, toPositionType(value),
                         [&](PositionType v) { system->setPositionType(v); });
    if (name == "autoRemove")
        return setParsed(context, kKind, name, lv::toBool(value), [&](bool v) { system->setAutoRemoveOnFinish(v); });
    if (name == "duration")
        return setParsed(context, kKind, name, toDuration(value), [&](float v) { system->setDuration(v); });
    if (name == "speed")
        return setParsed(context, kKind, name, lv::toFloat(value), [&](float v) { system->setSpeed(v); });
    if (name == "startColor")
        return setParsed(context, kKind, name, lv::toColor4F(value), [&](Color4F v) { system->setStartColor(v); });
    return setParsed(context, kKind, name, lv::toColor4F(value), [&](Color4F v) { system->setEndColor(v); });
}

}  // namespace engine
