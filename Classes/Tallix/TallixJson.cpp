/*
 * Reads JSON without throwing on unexpected shapes. field() and element() fall back to one shared
 * null, so calls can be chained without checks, and the two converters bring numbers and texts
 * into the range of int. nestedWithin() works on the raw text and is meant to run before parsing.
 */
#include "Tallix/TallixJson.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace TallixJson {
namespace {
// Static, so that field() and element() can return a reference even when nothing was found.
const nlohmann::json& nullValue() {
    static const nlohmann::json value = nullptr;
    return value;
}

int clampToInt(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}
}  // namespace

bool nestedWithin(std::string_view text, size_t limit) {
    size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

const nlohmann::json& field(const nlohmann::json& value, const std::string& key) {
    if (!value.is_object()) return nullValue();
    auto it = value.find(key);
    return it == value.end() ? nullValue() : *it;
}

const nlohmann::json& element(const nlohmann::json& value, size_t index) {
    if (!value.is_array() || index >= value.size()) return nullValue();
    return value[index];
}

int intValue(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        // Read as signed, 18446744073709551615 would turn into -1; this way it gives INT_MAX.
        if (value.is_number_unsigned()) {
            auto u = value.get<unsigned long long>();
            return u > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(u);
        }
        return clampToInt(value.get<long long>());
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (std::isnan(d)) return 0;
        // Casting a double outside int's range is undefined, so the limits come first; 2.9 then
        // truncates to 2.
        if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
        if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
        return static_cast<int>(d);
    }
    return 0;
}

int decimalOfText(const nlohmann::json& value) {
    if (!value.is_string()) return 0;
    const std::string& text = value.get_ref<const std::string&>();
    // strtoll sets errno only on failure, so an old ERANGE would be mistaken for an overflow.
    errno = 0;
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return v > 0 ? INT_MAX : INT_MIN;
    return clampToInt(v);
}

std::string dump(const nlohmann::json& value) {
    if (value.is_discarded()) return "null";
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace TallixJson
