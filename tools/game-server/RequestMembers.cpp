/*
 * Looks up members by name and checks their JSON type before converting, so a wrong type becomes a
 * null result and a message instead of a JsonCpp exception. The object is held by reference and
 * must outlive the reader.
 */
#include "RequestMembers.h"

namespace gameserver {

RequestMembers::RequestMembers(const Json::Value& object) : object_(object)
{
    if (!object_.isObject()) {
        problem_ = "expected a JSON object";
    }
}

const Json::Value* RequestMembers::member(const char* name)
{
    return object_.isObject() ? object_.find(name, name + std::char_traits<char>::length(name)) : nullptr;
}

void RequestMembers::complain(const char* name, const char* expected)
{
    // The first problem is kept, so a body that is not an object is reported as that and not as a
    // missing member.
    if (problem_.empty()) {
        problem_ = std::string("member \"") + name + "\": expected " + expected;
    }
}

std::optional<int> RequestMembers::integer(const char* name)
{
    const Json::Value* value = member(name);
    // A number outside the range of int, such as 3000000000, is refused too.
    if (!value || !value->isInt()) {
        complain(name, "an integer");
        return std::nullopt;
    }
    return value->asInt();
}

std::optional<bool> RequestMembers::boolean(const char* name)
{
    const Json::Value* value = member(name);
    if (!value || !value->isBool()) {
        complain(name, "a boolean");
        return std::nullopt;
    }
    return value->asBool();
}

std::optional<std::string> RequestMembers::text(const char* name)
{
    const Json::Value* value = member(name);
    if (!value || !value->isString()) {
        complain(name, "a string");
        return std::nullopt;
    }
    return value->asString();
}

const Json::Value* RequestMembers::arrayOrNull(const char* name)
{
    // Static because its address is returned and must stay valid after the call.
    static const Json::Value emptyArray(Json::arrayValue);
    const Json::Value* value = member(name);
    if (value && value->isArray()) {
        return value;
    }
    if (value && value->isNull()) {
        return &emptyArray;
    }
    complain(name, "an array");
    return nullptr;
}

}  // namespace gameserver
