#pragma once
// Makes the loading layer for its layout, registered under "Loading".
#include "Loading.h"
#include "engine/layout/LayerLoaders.h"

class LoadingLoader : public engine::LayerLoader {
public:
    ENGINE_LAYOUT_LOADER(LoadingLoader, Loading)
};
