/*
 * Builds replies from a default one with status 200, so the two ok forms set only a body, while a
 * refusal sets a status and a reason; a bad request is a refusal with 400.
 */
#include "EndpointReply.h"

#include <utility>

namespace gameserver {

EndpointReply EndpointReply::ok(Json::Value body)
{
    EndpointReply reply;
    reply.body = std::move(body);
    return reply;
}

EndpointReply EndpointReply::okEncoded(std::string encodedBody)
{
    EndpointReply reply;
    reply.encodedBody = std::move(encodedBody);
    return reply;
}

EndpointReply EndpointReply::badRequest(std::string reason)
{
    return refused(400, std::move(reason));
}

EndpointReply EndpointReply::refused(int status, std::string reason)
{
    EndpointReply reply;
    reply.status = status;
    reply.reason = std::move(reason);
    return reply;
}

}  // namespace gameserver
