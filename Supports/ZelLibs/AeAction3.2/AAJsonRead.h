#pragma once

#include <json/value.h>

// Typed reads of animation-file values that never throw. JsonCpp 1.9.5 calls
// 2.0 an int, throws from asInt/asDouble on text, and throws when an array is
// indexed by a key or an object by a number; so every kind is tested here
// before it is read.
class AAJsonRead {
public:
    AAJsonRead() = delete;

    // The member of an object, or a null value when `object` is no object.
    static const Json::Value& member(const Json::Value& object, const char* key);
    // The element of an array, or a null value when `array` is no array or too short.
    static const Json::Value& element(const Json::Value& array, Json::ArrayIndex index);

    // A number written as an integer that fits an int ("90.0" is not one).
    static bool readInteger(const Json::Value& value, int& result);
    // Any number, integer or real.
    static bool isNumber(const Json::Value& value);
    static bool readNumber(const Json::Value& value, double& result);
    // A number that fits a float.
    static bool readFloat(const Json::Value& value, float& result);
    // A number truncated toward zero, as asInt reads a real, when it fits an int.
    static bool readTruncatedInt(const Json::Value& value, int& result);

    // The same, where a missing value (null) reads as 0: false only for a
    // value of another kind or out of range.
    static bool readFloatOrZero(const Json::Value& value, float& result);
    static bool readTruncatedIntOrZero(const Json::Value& value, int& result);
    // The "x" and "y" of the object under `key`, read as floats or zero; a
    // missing object reads as (0, 0). False when it is of another kind.
    static bool readPointOrZero(const Json::Value& object, const char* key, float& x, float& y);
    // The first two elements of an array, each read by `readElement`; a
    // missing element is left to `readElement`. False when `array` is no array.
    template <class Number>
    static bool readPair(const Json::Value& array, bool (*readElement)(const Json::Value&, Number&), Number& first,
                         Number& second)
    {
        return array.isArray() && readElement(element(array, 0), first) && readElement(element(array, 1), second);
    }
};
