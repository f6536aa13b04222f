/*
 * Stores a value in the field its type tag names and converts on reading. Reading as a number,
 * text or bool leaves the value as it is, while the non-const container accessors can change it.
 * Equality compares tag and field without converting.
 */
#include "engine/Value.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace engine {

namespace {

// Returned by reference for values of another kind, so they must outlive the call.
const ValueVector emptyVector;
const ValueMap emptyMap;

bool textIsTrue(const std::string& text)
{
    // True for these four spellings or a leading number other than zero: "0.5" is true, "no" and
    // "True" are false.
    return text == "true" || text == "TRUE" || text == "yes" || text == "YES" ||
           std::strtod(text.c_str(), nullptr) != 0.0;
}

std::string formatDouble(double value)
{
    // Seventeen significant digits let the text read back as the same double: 0.5 gives "0.5", 0.1
    // gives "0.10000000000000001".
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

}  // namespace

Value::Value(bool value) : type_(Type::Bool), bool_(value) {}
Value::Value(int value) : type_(Type::Integer), integer_(value) {}
Value::Value(double value) : type_(Type::Float), float_(value) {}
// Without this overload a literal would become a bool, as a pointer converts to bool in preference
// to std::string.
Value::Value(const char* value) : type_(Type::String), string_(value ? value : "") {}
Value::Value(std::string value) : type_(Type::String), string_(std::move(value)) {}
Value::Value(ValueVector value) : type_(Type::Vector), vector_(std::move(value)) {}
Value::Value(ValueMap value) : type_(Type::Map), map_(std::move(value)) {}

bool Value::asBool() const
{
    switch (type_) {
    case Type::Bool: return bool_;
    case Type::Integer: return integer_ != 0;
    case Type::Float: return float_ != 0.0;
    case Type::String: return textIsTrue(string_);
    default: return false;
    }
}

int Value::asInt() const
{
    switch (type_) {
    case Type::Bool: return bool_ ? 1 : 0;
    case Type::Integer: return static_cast<int>(integer_);
    // Cuts toward zero, 2.9 to 2; infinity and NaN have no int value and give 0.
    case Type::Float: return std::isfinite(float_) ? static_cast<int>(float_) : 0;
    // Reads the leading integer only: "2.9" gives 2, and "true" gives 0 although asBool calls it
    // true.
    case Type::String: return static_cast<int>(std::strtol(string_.c_str(), nullptr, 10));
    default: return 0;
    }
}

float Value::asFloat() const
{
    return static_cast<float>(asDouble());
}

double Value::asDouble() const
{
    switch (type_) {
    case Type::Bool: return bool_ ? 1.0 : 0.0;
    case Type::Integer: return static_cast<double>(integer_);
    case Type::Float: return float_;
    case Type::String: return std::strtod(string_.c_str(), nullptr);
    default: return 0.0;
    }
}

std::string Value::asString() const
{
    switch (type_) {
    case Type::Bool: return bool_ ? "true" : "false";
    case Type::Integer: return std::to_string(integer_);
    case Type::Float: return formatDouble(float_);
    case Type::String: return string_;
    default: return "";
    }
}

const ValueVector& Value::asValueVector() const
{
    return type_ == Type::Vector ? vector_ : emptyVector;
}

const ValueMap& Value::asValueMap() const
{
    return type_ == Type::Map ? map_ : emptyMap;
}

// On a non-const value this overload is chosen even for reading: a value of another kind is
// replaced by an empty vector and its content is lost.
ValueVector& Value::asValueVector()
{
    if (type_ != Type::Vector) {
        *this = Value(ValueVector{});
    }
    return vector_;
}

ValueMap& Value::asValueMap()
{
    if (type_ != Type::Map) {
        *this = Value(ValueMap{});
    }
    return map_;
}

bool Value::operator==(const Value& other) const
{
    // Integer 1 and Float 1.0 are unequal here, though both read as 1.
    if (type_ != other.type_) {
        return false;
    }
    switch (type_) {
    case Type::None: return true;
    case Type::Bool: return bool_ == other.bool_;
    case Type::Integer: return integer_ == other.integer_;
    case Type::Float: return float_ == other.float_;
    case Type::String: return string_ == other.string_;
    case Type::Vector: return vector_ == other.vector_;
    case Type::Map: return map_ == other.map_;
    }
    return false;
}

}  // namespace engine
