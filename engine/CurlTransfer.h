#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "engine/HttpRequest.h"

namespace engine {

// What a transfer needs, copied out of the request on the main thread so the
// network threads never touch reference-counted objects.
struct TransferOrder {
    std::string url;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::vector<char> body;
    long connectTimeoutSeconds = 0;
    long readTimeoutSeconds = 0;
};

struct TransferResult {
    // 0 when no HTTP answer arrived.
    long responseCode = 0;
    std::vector<char> body;
    // Empty when the transfer completed; says why otherwise.
    std::string error;
    bool cancelled = false;
};

// Runs transfers one after another on the calling thread through libcurl, and
// can be cancelled from any other thread at once, even mid-transfer.
class CurlTransfer {
public:
    CurlTransfer();
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    TransferResult perform(const TransferOrder& order);
    // Ends the running transfer and every later one; safe from any thread.
    void cancel();

private:
    // libcurl's multi handle, kept opaque so this header needs no curl header.
    void* multi_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace engine
