#include "ZelLibs/AeAction3.2/AAJsonRead.h"

#include <cfloat>
#include <climits>
#include <cmath>

const Json::Value& AAJsonRead::member(const Json::Value& object, const char* key)
{
    if (!object.isObject()) {
        return Json::Value::nullSingleton();
    }
    return object[key];
}

const Json::Value& AAJsonRead::element(const Json::Value& array, Json::ArrayIndex index)
{
    if (!array.isArray() || index >= array.size()) {
        return Json::Value::nullSingleton();
    }
    return array[index];
}

bool AAJsonRead::readInteger(const Json::Value& value, int& result)
{
    if (value.type() == Json::intValue) {
        const Json::LargestInt number = value.asLargestInt();
        if (number < INT_MIN || number > INT_MAX) {
            return false;
        }
        result = static_cast<int>(number);
        return true;
    }
    if (value.type() == Json::uintValue) {
        const Json::LargestUInt number = value.asLargestUInt();
        if (number > static_cast<Json::LargestUInt>(INT_MAX)) {
            return false;
        }
        result = static_cast<int>(number);
        return true;
    }
    return false;
}

bool AAJsonRead::isNumber(const Json::Value& value)
{
    const Json::ValueType type = value.type();
    return type == Json::intValue || type == Json::uintValue || type == Json::realValue;
}

bool AAJsonRead::readNumber(const Json::Value& value, double& result)
{
    if (!isNumber(value)) {
        return false;
    }
    result = value.asDouble();
    return std::isfinite(result);
}

bool AAJsonRead::readFloat(const Json::Value& value, float& result)
{
    double number = 0.0;
    if (!readNumber(value, number) || std::fabs(number) > static_cast<double>(FLT_MAX)) {
        return false;
    }
    result = static_cast<float>(number);
    return true;
}

bool AAJsonRead::readTruncatedInt(const Json::Value& value, int& result)
{
    if (readInteger(value, result)) {
        return true;
    }
    double number = 0.0;
    if (value.type() != Json::realValue || !readNumber(value, number)) {
        return false;
    }
    const double truncated = std::trunc(number);
    if (truncated < static_cast<double>(INT_MIN) || truncated > static_cast<double>(INT_MAX)) {
        return false;
    }
    result = static_cast<int>(truncated);
    return true;
}

bool AAJsonRead::readFloatOrZero(const Json::Value& value, float& result)
{
    if (value.isNull()) {
        result = 0.0f;
        return true;
    }
    return readFloat(value, result);
}

bool AAJsonRead::readTruncatedIntOrZero(const Json::Value& value, int& result)
{
    if (value.isNull()) {
        result = 0;
        return true;
    }
    return readTruncatedInt(value, result);
}

bool AAJsonRead::readPointOrZero(const Json::Value& object, const char* key, float& x, float& y)
{
    const Json::Value& point = member(object, key);
    if (!point.isNull() && !point.isObject()) {
        return false;
    }
    return readFloatOrZero(member(point, "x"), x) && readFloatOrZero(member(point, "y"), y);
}
