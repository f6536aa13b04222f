#pragma once

#include <json/value.h>

#include <optional>
#include <string>

namespace gameserver {

// Reads the members of one JSON object of a request, each with the type the
// protocol gives it. A missing member or one of another type reads as null and
// leaves a line saying which, for the refusal.
class RequestMembers {
public:
    explicit RequestMembers(const Json::Value& object);

    std::optional<int> integer(const char* name);
    std::optional<bool> boolean(const char* name);
    std::optional<std::string> text(const char* name);
    // An array, or null: the game sends an empty queue as null.
    const Json::Value* arrayOrNull(const char* name);

    const std::string& problem() const { return problem_; }

private:
    const Json::Value* member(const char* name);
    void complain(const char* name, const char* expected);

    const Json::Value& object_;
    std::string problem_;
};

}  // namespace gameserver
