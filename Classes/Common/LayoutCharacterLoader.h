#pragma once
// Makes a LayoutCharacter for the class names "charaNode01" … "charaNode05".
#include "Common/LayoutCharacter.h"
#include "engine/layout/NodeLoader.h"

class LayoutCharacterLoader : public engine::NodeLoader {
public:
    ENGINE_LAYOUT_LOADER(LayoutCharacterLoader, LayoutCharacter)
};
