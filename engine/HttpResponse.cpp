/*
 * Holds one reference to its request, if given one, for its whole life.
 */
#include "engine/HttpResponse.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request)
{
    if (request_) {
        request_->retain();
    }
}

HttpResponse::~HttpResponse()
{
    if (request_) {
        request_->release();
    }
}

}  // namespace engine
