#pragma once
// Makes the ending layer for its layouts, registered under "Ending".
#include "Ending.h"
#include "engine/layout/LayerLoaders.h"

class EndingLoader : public engine::LayerLoader {
public:
    ENGINE_LAYOUT_LOADER(EndingLoader, Ending)
};
