#pragma once
// Variant values as read from property lists; copied by value.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
// Ordered by key so that walking a map is deterministic.
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP };

    static const Value Null;

    Value() = default;
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    Value(const Value& o);
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }
    bool isNumber() const { return type_ == Type::INTEGER || type_ == Type::FLOAT || type_ == Type::DOUBLE; }

    // Conversions: an int's text is its decimal form; a text's int is its leading
    // decimal digits (0 when none); bool of "true"/"false", "yes"/"no" and of numbers.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // Copies; an empty container for any other kind.
    ValueVector asValueVector() const;
    ValueMap asValueMap() const;
    // References for in-place access; a shared empty container for any other kind.
    const ValueVector& vectorRef() const;
    const ValueMap& mapRef() const;

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    // A short readable form for logs and test failures.
    std::string description() const;

private:
    void copyFrom(const Value& o);

    Type type_ = Type::NONE;
    union {
        bool b;
        int i;
        float f;
        double d;
    } num_{};
    std::string str_;
    std::unique_ptr<ValueVector> vec_;
    std::unique_ptr<ValueMap> map_;
};

}  // namespace engine
