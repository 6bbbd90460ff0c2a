#pragma once
// The name plate of a talk character type: a sprite showing the type's plate frame from
// "ccbResources/TextBox/TextBox.plist". Types other than 1 to 4 show the plate of type 0.
#include "engine/scene/Sprite.h"

namespace common {

class CharacterName : public engine::Sprite {
public:
    static CharacterName* create(int type);
    bool init(int type);
    using engine::Sprite::init;
    ~CharacterName() override;

    void setVisibleCharacterName(bool visible) { setVisible(visible); }

    // The plate frame of a type.
    static const char* plateFrameName(int type);
    static constexpr const char* kPlateSheet = "ccbResources/TextBox/TextBox.plist";
};

}  // namespace common
