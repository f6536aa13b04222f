#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/HttpRequest.h"
#include "engine/Ref.h"

namespace engine {

// What came back for one request. The response keeps its request alive, so a
// handler can read the tag and the body it sent.
class HttpResponse : public Ref {
public:
    // The longest body taken: the hex of the AES blocks of the zlib stream of
    // the longest text the game decodes (100 KiB, whose stream is at most
    // compressBound(102400) = 102444 bytes, 102448 once padded). A longer
    // body could not be used, so its transfer stops there instead of being
    // held whole.
    static constexpr std::size_t kLargestBodyBytes = 2 * 102448;

    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    // The HTTP status; 0 when no answer arrived (refused, timed out, unreachable).
    long getResponseCode() const { return responseCode_; }
    // True only for an answer with status 200.
    bool isSucceed() const { return succeeded_; }
    std::vector<char>* getResponseData() { return &data_; }
    const std::vector<char>* getResponseData() const { return &data_; }
    // Why no answer arrived, or why the answer is not a success.
    const std::string& getErrorBuffer() const { return error_; }

    void setResponseCode(long code) { responseCode_ = code; }
    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setErrorBuffer(const std::string& error) { error_ = error; }

private:
    HttpRequest* request_;
    long responseCode_ = 0;
    bool succeeded_ = false;
    std::vector<char> data_;
    std::string error_;
};

}  // namespace engine
