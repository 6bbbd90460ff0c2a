#pragma once
// Loader of "Sprite": a frame of a sheet ("frame", with its "sheet" loaded first when
// given) or a picture ("file"), and "flipX" / "flipY".
#include "engine/layout/NodeLoader.h"
#include "engine/scene/Sprite.h"

namespace engine {

class SpriteLoader : public NodeLoader {
public:
    ENGINE_LAYOUT_LOADER(SpriteLoader, Sprite)
    const char* getKindName() const override { return "Sprite"; }
    bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                       const LayoutPropertyContext& context) override;
};

}  // namespace engine
