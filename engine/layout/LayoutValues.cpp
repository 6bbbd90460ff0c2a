#include "engine/layout/LayoutValues.h"

#include <cmath>
#include <limits>

namespace engine::layout_values {
namespace {

// The largest magnitude accepted, itself included. It lies far inside the range of float, so
// narrowing in toFloat cannot overflow.
constexpr double kLargest = 1e9;

std::optional<double> toDouble(const nlohmann::json& value) {
    // Booleans and digits written as text are not numbers in JSON and are refused, not converted.
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kLargest) return std::nullopt;
    return v;
}

std::optional<uint8_t> toByte(const nlohmann::json& value) {
    const auto v = toDouble(value);
    // The range is checked before rounding: 254.6 becomes 255, but 255.4 and -0.2 are refused
    // although they would round into range.
    if (!v || *v < 0.0 || *v > 255.0) return std::nullopt;
    return static_cast<uint8_t>(std::lround(*v));
}

// "points" (the default) or "percent"; nullopt for anything else.
std::optional<bool> isPercentUnit(const nlohmann::json& object, const char* key, bool fallback) {
    // Only an absent key takes the fallback. A misspelt unit gives nullopt and so fails the whole
    // value instead of being read as points.
    if (!object.contains(key)) return fallback;
    const auto& unit = object[key];
    if (unit == "points") return false;
    if (unit == "percent") return true;
    return std::nullopt;
}

}  // namespace

std::optional<float> toFloat(const nlohmann::json& value) {
    const auto v = toDouble(value);
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

// Accepts whole numbers in either notation, so 3.0 gives 3, while 3.5 is refused rather than
// truncated.
std::optional<int> toInt(const nlohmann::json& value) {
    const auto v = toDouble(value);
    if (!v || std::floor(*v) != *v) return std::nullopt;
    // Converting a double outside the range of int is undefined, so this has to come before the
    // cast.
    if (*v < static_cast<double>(std::numeric_limits<int>::min()) ||
        *v > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<bool> toBool(const nlohmann::json& value) {
    // Only true and false count; 0 and 1 are refused.
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

std::optional<std::string> toString(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

std::optional<Vec2> toVec2(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 2) return std::nullopt;
    const auto x = toFloat(value[0]);
    const auto y = toFloat(value[1]);
    if (!x || !y) return std::nullopt;
    return Vec2(*x, *y);
}

std::optional<Vec2> toScale(const nlohmann::json& value) {
    // One number scales both axes, so 2 gives (2, 2), while [1, 0.5] goes on to toVec2.
    if (const auto both = toFloat(value)) return Vec2(*both, *both);
    return toVec2(value);
}

std::optional<Color3B> toColor3(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 3) return std::nullopt;
    const auto r = toByte(value[0]);
    const auto g = toByte(value[1]);
    const auto b = toByte(value[2]);
    if (!r || !g || !b) return std::nullopt;
    return Color3B(*r, *g, *b);
}

std::optional<Color4B> toColor4(const nlohmann::json& value) {
    // The length is checked before any element is read, because indexing a constant JSON array
    // past its end is undefined.
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
    // Three parts mean an opaque color. A fourth that is present but bad fails the color instead
    // of falling back to 255.
    std::optional<uint8_t> parts[4] = {toByte(value[0]), toByte(value[1]), toByte(value[2]),
                                       value.size() == 4 ? toByte(value[3]) : std::optional<uint8_t>(255)};
    for (const auto& part : parts)
        if (!part) return std::nullopt;
    return Color4B(*parts[0], *parts[1], *parts[2], *parts[3]);
}

std::optional<uint8_t> toOpacity(const nlohmann::json& value) { return toByte(value); }

// Keeps the range 0 to 255 and any fraction, so 127.5 stays 127.5 and is not scaled to 0 to 1.
// Unlike toColor4, it requires all four parts.
std::optional<Color4F> toColor4F(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 4) return std::nullopt;
    float parts[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const auto part = toFloat(value[i]);
        if (!part || *part < 0.0f || *part > 255.0f) return std::nullopt;
        parts[i] = *part;
    }
    return Color4F(parts[0], parts[1], parts[2], parts[3]);
}

std::optional<Rect> toRect(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 4) return std::nullopt;
    float parts[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const auto part = toFloat(value[i]);
        if (!part) return std::nullopt;
        parts[i] = *part;
    }
    // Width and height must not be negative; the origin may be.
    if (parts[2] < 0.0f || parts[3] < 0.0f) return std::nullopt;
    return Rect(parts[0], parts[1], parts[2], parts[3]);
}

// A plain pair is in points from the bottom left. The object form adds a unit and a corner to
// measure from: x 10 and y 20 in percent from topRight, in a parent of 200 by 100, become 20 and
// 20 points and then (180, 80).
std::optional<Vec2> toPosition(const nlohmann::json& value, const Size& parentSize) {
    if (value.is_array()) return toVec2(value);
    if (!value.is_object() || !value.contains("x") || !value.contains("y")) return std::nullopt;
    auto x = toFloat(value["x"]);
    auto y = toFloat(value["y"]);
    const auto percent = isPercentUnit(value, "unit", false);
    if (!x || !y || !percent) return std::nullopt;
    if (*percent) {
        *x = *x * parentSize.width / 100.0f;
        *y = *y * parentSize.height / 100.0f;
    }
    // A corner that is missing or not text counts as bottomLeft, while an unknown name falls
    // through the comparisons below and gives nullopt.
    const std::string corner = value.contains("corner") && value["corner"].is_string()
                                   ? value["corner"].get<std::string>()
                                   : std::string("bottomLeft");
    // The offsets are in points by now, so a positive one leads inwards from whichever corner was
    // named.
    if (corner == "bottomLeft") return Vec2(*x, *y);
    if (corner == "bottomRight") return Vec2(parentSize.width - *x, *y);
    if (corner == "topLeft") return Vec2(*x, parentSize.height - *y);
    if (corner == "topRight") return Vec2(parentSize.width - *x, parentSize.height - *y);
    return std::nullopt;
}

// Like toPosition but without corners, and negative sizes are refused in both forms.
std::optional<Size> toSize(const nlohmann::json& value, const Size& parentSize) {
    if (value.is_array()) {
        const auto v = toVec2(value);
        if (!v || v->x < 0.0f || v->y < 0.0f) return std::nullopt;
        return Size(v->x, v->y);
    }
    if (!value.is_object() || !value.contains("width") || !value.contains("height")) return std::nullopt;
    auto w = toFloat(value["width"]);
    auto h = toFloat(value["height"]);
    const auto both = isPercentUnit(value, "unit", false);
    if (!w || !h || !both || *w < 0.0f || *h < 0.0f) return std::nullopt;
    // Each axis may override the common unit. With widthUnit percent, width 50 and height 30 in a
    // parent of 400 by 300, the result is 200 by 30.
    const auto wPercent = isPercentUnit(value, "widthUnit", *both);
    const auto hPercent = isPercentUnit(value, "heightUnit", *both);
    if (!wPercent || !hPercent) return std::nullopt;
    if (*wPercent) *w = *w * parentSize.width / 100.0f;
    if (*hPercent) *h = *h * parentSize.height / 100.0f;
    return Size(*w, *h);
}

}  // namespace engine::layout_values
