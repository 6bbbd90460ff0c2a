#pragma once
// Makes the opening layer for its layout, registered under "Opening".
#include "Opening.h"
#include "engine/layout/LayerLoaders.h"

class OpeningLoader : public engine::LayerLoader {
public:
    ENGINE_LAYOUT_LOADER(OpeningLoader, Opening)
};
