#pragma once
// Makes a LayoutTypewriter for the class name "mainLayer".
#include "Common/LayoutTypewriter.h"
#include "engine/layout/LayerLoaders.h"

namespace Typewriter {

class LayoutTypewriterLoader : public engine::LayerLoader {
public:
    ENGINE_LAYOUT_LOADER(LayoutTypewriterLoader, LayoutTypewriter)
};

}  // namespace Typewriter
