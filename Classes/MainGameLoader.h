#pragma once
// Makes the main screen for the layout reader, under the class name "MainGame".
#include "MainGame.h"
#include "engine/layout/LayerLoaders.h"

class MainGameLoader : public engine::LayerLoader {
public:
    ENGINE_LAYOUT_LOADER(MainGameLoader, MainGame)
};
