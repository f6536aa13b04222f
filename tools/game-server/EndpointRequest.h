#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

namespace gameserver {

// One decoded request as an endpoint sees it.
struct EndpointRequest {
    const Json::Value& body;  // a JSON object
    std::string userId;       // a known player, or empty when the request names none
    std::int64_t today = 0;   // day number of the server's calendar
};

}  // namespace gameserver
