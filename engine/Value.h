#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
// Ordered by key so that iteration, dumps and files come out the same every run.
using ValueMap = std::map<std::string, Value>;

// A loosely typed value as property lists hold them. Numbers and numeric text
// convert into each other, so a tuning value may be written either way.
class Value {
public:
    enum class Type { None, Bool, Integer, Float, String, Vector, Map };

    Value() = default;
    explicit Value(bool value);
    explicit Value(int value);
    explicit Value(double value);
    explicit Value(const char* value);
    explicit Value(std::string value);
    explicit Value(ValueVector value);
    explicit Value(ValueMap value);

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::None; }

    // Conversions never fail: text that is not a number reads as 0, a
    // container as 0, false or "".
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // Empty when the value is not of that kind.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    Type type_ = Type::None;
    bool bool_ = false;
    long long integer_ = 0;
    double float_ = 0.0;
    std::string string_;
    ValueVector vector_;
    ValueMap map_;
};

}  // namespace engine
