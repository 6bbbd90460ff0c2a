#pragma once
// Loader of "Scale9Sprite": a nine-slice sprite over a frame of the cache ("frame", with its
// "sheet" loaded first) or a picture ("file"), cut by "insets", drawn at "preferredSize".
#include "engine/layout/NodeLoader.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine {

class Scale9SpriteLoader : public NodeLoader {
public:
    ENGINE_LAYOUT_LOADER(Scale9SpriteLoader, ui::Scale9Sprite)
    const char* getKindName() const override { return "Scale9Sprite"; }
    bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                       const LayoutPropertyContext& context) override;
};

}  // namespace engine
