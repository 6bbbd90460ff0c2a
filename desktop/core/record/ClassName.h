#pragma once
// Readable class names of engine objects ("engine::Sprite", "SplashScene") for records.
#include <string>

namespace engine {
class Ref;
}

namespace desktop {

std::string classNameOf(const engine::Ref& object);

}  // namespace desktop
