#pragma once
// Reading typed values out of layout JSON. Every reader answers nullopt for a value of the
// wrong shape or out of range, so callers log one line and skip the property.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/scene/Types.h"

namespace engine::layout_values {

// Finite numbers within ±1e9 (layouts have no use for more, and floats stay exact enough).
std::optional<float> toFloat(const nlohmann::json& value);
// Whole numbers within the int range.
std::optional<int> toInt(const nlohmann::json& value);
std::optional<bool> toBool(const nlohmann::json& value);
std::optional<std::string> toString(const nlohmann::json& value);
// [x, y].
std::optional<Vec2> toVec2(const nlohmann::json& value);
// A number (both axes) or [x, y].
std::optional<Vec2> toScale(const nlohmann::json& value);
// [r, g, b] with 0..255 each.
std::optional<Color3B> toColor3(const nlohmann::json& value);
// [r, g, b] or [r, g, b, a].
std::optional<Color4B> toColor4(const nlohmann::json& value);
// 0..255.
std::optional<uint8_t> toOpacity(const nlohmann::json& value);
// [r, g, b, a] with 0..255 each, kept as floats (particle colours).
std::optional<Color4F> toColor4F(const nlohmann::json& value);
// [x, y, width, height] with a size not below zero.
std::optional<Rect> toRect(const nlohmann::json& value);

// [x, y] in points, or {"x", "y", "unit": "points" | "percent", "corner": "bottomLeft" |
// "bottomRight" | "topLeft" | "topRight"}: percentages of the parent size, measured from the
// corner given.
std::optional<Vec2> toPosition(const nlohmann::json& value, const Size& parentSize);
// [w, h] in points, or {"width", "height", "unit": "points" | "percent"} (also "widthUnit" /
// "heightUnit" for one axis).
std::optional<Size> toSize(const nlohmann::json& value, const Size& parentSize);

}  // namespace engine::layout_values
