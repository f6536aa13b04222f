/*
 * Reads a reply together with the request it answers: whether it succeeded, whether it belongs to
 * a login, and which body and record id were sent. The id is found by decoding the sent body and
 * parsing it as JSON, and a null response or request gives false or "".
 */
#include "foundation/ScreenRequests.h"

#include <vector>

#include "foundation/GameJson.h"
#include "foundation/HttpEndpoint.h"
#include "foundation/HttpGameData.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

bool ScreenRequests::isAnswered(const engine::HttpResponse* response)
{
    return response != nullptr && response->getResponseCode() == 200;
}

bool ScreenRequests::isLoginReply(const engine::HttpResponse* response)
{
    return isAnswered(response) && response->getHttpRequest() != nullptr &&
           response->getHttpRequest()->getTag() == HttpEndpoint::login;
}

std::string ScreenRequests::sentBody(const engine::HttpResponse* response)
{
    if (response == nullptr || response->getHttpRequest() == nullptr) {
        return "";
    }
    const std::vector<char>& sent = response->getHttpRequest()->getRequestData();
    // The copy into a string supplies the terminating zero that c_str needs.
    return HttpGameData::decodeRequestData(std::string(sent.begin(), sent.end()).c_str());
}

std::string ScreenRequests::sentRecordId(const engine::HttpResponse* response)
{
    Json::Value sent;
    if (!GameJson::parse(sentBody(response), sent) || !sent.isObject()) {
        return "";
    }
    const Json::Value* id = GameJson::member(sent, HttpGameData::kIdMember);
    // Only a string counts as an id: "7" is returned, the number 7 gives "".
    return id != nullptr && id->isString() ? id->asString() : "";
}
