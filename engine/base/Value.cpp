/*
 * Holds one value tagged with its kind and converts it on request. Booleans and numbers live in
 * `num_`, text in `str_`, and vectors and maps in containers of their own on the heap; `type_`
 * decides which of them is read. Conversions do not report failure: a kind that has no sensible
 * reading gives false, 0, empty text or an empty container. Copies are deep, while a move leaves
 * its source null.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

const Value Value::Null;

namespace {
// Shared empties let vectorRef() and mapRef() return a reference even when the value is of another
// kind.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Leading decimal digits with an optional sign, like atoi but without overflow UB.
long long leadingInteger(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    bool neg = false;
    // The index steps past either sign, but only '-' sets `neg`.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        // Stopping here keeps `v` far from overflow: "99999999999" ends at 9999999999, which
        // clampToInt() turns into 2147483647. The extra 1 lets "-2147483648" through exactly.
        if (v > 0x7fffffffLL + 1) break;
    }
    return neg ? -v : v;
}

int clampToInt(long long v) {
    if (v > 0x7fffffffLL) return 0x7fffffff;
    if (v < -0x7fffffffLL - 1) return -0x7fffffff - 1;
    return static_cast<int>(v);
}

int doubleToInt(double d) {
    if (std::isnan(d)) return 0;
    // Casting an out-of-range double to int is undefined, so the limits are handled before the
    // cast. Within range the fraction is dropped: 2.9 gives 2 and -2.9 gives -2.
    if (d >= 2147483647.0) return 0x7fffffff;
    if (d <= -2147483648.0) return -0x7fffffff - 1;
    return static_cast<int>(d);
}

// The shortest text that reads back as the same number at the given precision
// (so 0.1f is "0.1", not the digits of the double nearest to it).
template <class T>
std::string formatShortest(T v, int maxDigits, T (*readBack)(const char*, char**)) {
    std::string text;
    // Precision grows until the text reads back equal: 0.25 first gives "0.2", which differs, then
    // "0.25". NaN never equals itself, so it runs through every precision and keeps the last text.
    for (int p = 1; p <= maxDigits; ++p) {
        std::ostringstream os;
        os.precision(p);
        os << v;
        text = os.str();
        if (readBack(text.c_str(), nullptr) == v) break;
    }
    return text;
}
// 17 significant digits always identify a double, and 9 a float, so the search ends with an exact
// match for finite numbers.
std::string formatDouble(double d) { return formatShortest<double>(d, 17, std::strtod); }
std::string formatFloat(float f) { return formatShortest<float>(f, 9, std::strtof); }
}  // namespace

Value::Value(bool v) : type_(Type::BOOLEAN) { num_.b = v; }
Value::Value(int v) : type_(Type::INTEGER) { num_.i = v; }
Value::Value(float v) : type_(Type::FLOAT) { num_.f = v; }
Value::Value(double v) : type_(Type::DOUBLE) { num_.d = v; }
// A null pointer becomes an empty string, since std::string cannot be built from null.
Value::Value(const char* v) : type_(Type::STRING), str_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::STRING), str_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::VECTOR), vec_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& o) { copyFrom(o); }
Value::Value(Value&& o) noexcept
    : type_(o.type_), num_(o.num_), str_(std::move(o.str_)), vec_(std::move(o.vec_)), map_(std::move(o.map_)) {
    // The containers have been moved out, so the source must stop claiming to be a vector or a
    // map.
    o.type_ = Type::NONE;
}
Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // Copying before anything is overwritten keeps this value intact if the copy throws. It
        // also allows assigning an element of its own container, as in v = v.vectorRef()[0], where
        // the old vector is freed only afterwards.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}
Value& Value::operator=(Value&& o) noexcept {
    if (this != &o) {
        type_ = o.type_;
        num_ = o.num_;
        str_ = std::move(o.str_);
        vec_ = std::move(o.vec_);
        map_ = std::move(o.map_);
        o.type_ = Type::NONE;
    }
    return *this;
}
Value::~Value() = default;

void Value::copyFrom(const Value& o) {
    type_ = o.type_;
    num_ = o.num_;
    str_ = o.str_;
    // The containers are cloned, nested values included, so changing one copy leaves the other
    // alone.
    vec_ = o.vec_ ? std::make_unique<ValueVector>(*o.vec_) : nullptr;
    map_ = o.map_ ? std::make_unique<ValueMap>(*o.map_) : nullptr;
}

bool Value::asBool() const {
    switch (type_) {
        case Type::BOOLEAN:
            return num_.b;
        case Type::INTEGER:
            return num_.i != 0;
        case Type::FLOAT:
            return num_.f != 0.0f;
        case Type::DOUBLE:
            return num_.d != 0.0;
        case Type::STRING:
            if (str_ == "true" || str_ == "yes" || str_ == "YES" || str_ == "TRUE") return true;
            if (str_ == "false" || str_ == "no" || str_ == "NO" || str_ == "FALSE" || str_.empty()) return false;
            // Other text counts by its leading integer: "12" is true, "abc" is false.
            return leadingInteger(str_) != 0;
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (type_) {
        case Type::BOOLEAN:
            return num_.b ? 1 : 0;
        case Type::INTEGER:
            return num_.i;
        case Type::FLOAT:
            return doubleToInt(static_cast<double>(num_.f));
        case Type::DOUBLE:
            return doubleToInt(num_.d);
        case Type::STRING:
            // Only the leading integer counts: "3.7" gives 3 and "abc" gives 0.
            return clampToInt(leadingInteger(str_));
        default:
            return 0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
    switch (type_) {
        case Type::BOOLEAN:
            return num_.b ? 1.0 : 0.0;
        case Type::INTEGER:
            return num_.i;
        case Type::FLOAT:
            return static_cast<double>(num_.f);
        case Type::DOUBLE:
            return num_.d;
        case Type::STRING:
            // strtod stops at the first character that does not fit, so "2.5x" gives 2.5 and text
            // without a number gives 0.
            return std::strtod(str_.c_str(), nullptr);
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::BOOLEAN:
            return num_.b ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(num_.i);
        case Type::FLOAT:
            return formatFloat(num_.f);
        case Type::DOUBLE:
            return formatDouble(num_.d);
        case Type::STRING:
            return str_;
        default:
            return "";
    }
}

ValueVector Value::asValueVector() const { return vectorRef(); }
ValueMap Value::asValueMap() const { return mapRef(); }
// The reference points into this value and lasts only until it is changed or destroyed;
// asValueVector() returns a copy instead.
const ValueVector& Value::vectorRef() const { return (type_ == Type::VECTOR && vec_) ? *vec_ : kEmptyVector; }
const ValueMap& Value::mapRef() const { return (type_ == Type::MAP && map_) ? *map_ : kEmptyMap; }

bool Value::operator==(const Value& o) const {
    // Kinds are not converted for comparison: the integer 1, the double 1.0 and true all differ.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::NONE:
            return true;
        case Type::BOOLEAN:
            return num_.b == o.num_.b;
        case Type::INTEGER:
            return num_.i == o.num_.i;
        case Type::FLOAT:
            return num_.f == o.num_.f;
        case Type::DOUBLE:
            return num_.d == o.num_.d;
        case Type::STRING:
            return str_ == o.str_;
        case Type::VECTOR:
            // Compares element by element, coming back to this operator for nested values.
            return vectorRef() == o.vectorRef();
        case Type::MAP:
            return mapRef() == o.mapRef();
    }
    return false;
}

std::string Value::description() const {
    switch (type_) {
        case Type::NONE:
            return "null";
        case Type::STRING:
            return "\"" + str_ + "\"";
        case Type::VECTOR: {
            std::string s = "[";
            // Recurses into each element, with a separator before all but the first: [1, "a",
            // [true]].
            for (size_t k = 0; k < vectorRef().size(); ++k) s += (k ? ", " : "") + vectorRef()[k].description();
            return s + "]";
        }
        case Type::MAP: {
            std::string s = "{";
            bool first = true;
            for (const auto& [key, v] : mapRef()) {
                s += (first ? "" : ", ") + key + ": " + v.description();
                first = false;
            }
            return s + "}";
        }
        default:
            return asString();
    }
}

}  // namespace engine
