#pragma once

#include <json/value.h>

#include <string>

namespace gameserver {

// What an endpoint answers: status 200 with a JSON body (sent encoded), or a
// refusal with a plain reason for the log and the client.
struct EndpointReply {
    int status = 200;
    Json::Value body;
    // The body already written and encoded, sent in its place when set.
    std::string encodedBody;
    std::string reason;

    static EndpointReply ok(Json::Value body);
    static EndpointReply okEncoded(std::string encodedBody);
    // Malformed input: a member missing or of the wrong type.
    static EndpointReply badRequest(std::string reason);
    static EndpointReply refused(int status, std::string reason);
};

}  // namespace gameserver
