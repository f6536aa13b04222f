/*
 * Carries out one HTTP transfer at a time by driving a libcurl easy handle through a multi handle,
 * which is what lets another thread interrupt the wait. Each call to perform sets up a fresh easy
 * handle, steps it until it finishes or the cancel flag is seen, and then turns the outcome into a
 * TransferResult. Body bytes flow from libcurl through a size-checked callback straight into that
 * result.
 */
#include "engine/CurlTransfer.h"

#include <curl/curl.h>

#include <memory>
#include <string>

#include "engine/HttpResponse.h"

namespace engine {

namespace {

// How long one wait for network activity may last before the loop looks again;
// a cancel wakes it at once, so this only bounds a lost wake-up.
constexpr int kPollMilliseconds = 1000;

struct BodySink {
    std::vector<char>& body;
    bool isTooLong = false;
};

// Refusing the piece makes libcurl end the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* userData)
{
    auto* sink = static_cast<BodySink*>(userData);
    // Checked before anything is copied, so the body never grows past the limit; a body of exactly
    // the limit is still accepted.
    if (sink->body.size() + size * count > HttpResponse::kLargestBodyBytes) {
        sink->isTooLong = true;
        return 0;
    }
    sink->body.insert(sink->body.end(), data, data + size * count);
    return size * count;
}

struct EasyHandleDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

TransferResult failed(const std::string& error)
{
    TransferResult result;
    result.error = error;
    return result;
}

}  // namespace

// The multi handle lives as long as this object, so successive transfers can reuse its open
// connections.
CurlTransfer::CurlTransfer() : multi_(curl_multi_init()) {}

CurlTransfer::~CurlTransfer()
{
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransfer::cancel()
{
    // The flag is set before the wake-up, so the loop in perform sees it when its poll returns.
    cancelled_ = true;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

TransferResult CurlTransfer::perform(const TransferOrder& order)
{
    // Nothing clears the flag, so after a cancel each later call ends here without touching the
    // network.
    if (cancelled_) {
        TransferResult result = failed("cancelled");
        result.cancelled = true;
        return result;
    }
    CURLM* const multi = static_cast<CURLM*>(multi_);
    const std::unique_ptr<CURL, EasyHandleDeleter> easy(curl_easy_init());
    if (!multi || !easy) {
        return failed("libcurl could not start a transfer");
    }
    TransferResult result;
    char errorText[CURL_ERROR_SIZE] = {};
    // Bodies go out in one piece: no waiting for a "100 Continue" the server may never send.
    const std::unique_ptr<curl_slist, HeaderListDeleter> headers(curl_slist_append(nullptr, "Expect:"));
    curl_easy_setopt(easy.get(), CURLOPT_URL, order.url.c_str());
    // Keeps libcurl from using signals for timeouts, which do not work well with several threads.
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_CONNECTTIMEOUT, order.connectTimeoutSeconds);
    curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT, order.readTimeoutSeconds);
    curl_easy_setopt(easy.get(), CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
    BodySink sink{result.body};
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &sink);
    // A body that declares its length is refused before any of it is read.
    curl_easy_setopt(easy.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpResponse::kLargestBodyBytes));
    if (order.type == HttpRequest::Type::POST) {
        curl_easy_setopt(easy.get(), CURLOPT_POST, 1L);
        // The size must be set before the body is copied: libcurl then copies that many bytes,
        // zero bytes included, instead of stopping at the first zero.
        curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(order.body.size()));
        curl_easy_setopt(easy.get(), CURLOPT_COPYPOSTFIELDS, order.body.empty() ? "" : order.body.data());
    }

    curl_multi_add_handle(multi, easy.get());
    int running = 1;
    CURLcode outcome = CURLE_OK;
    while (running > 0 && !cancelled_) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            outcome = CURLE_FAILED_INIT;
            break;
        }
        if (running > 0) {
            curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
    }
    // curl_multi_perform reports only on the multi handle; the transfer's own result arrives as a
    // message in this queue.
    int messagesLeft = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &messagesLeft)) {
        if (message->msg == CURLMSG_DONE) {
            outcome = message->data.result;
        }
    }
    // Must come before the easy handle is cleaned up at the end of the scope.
    curl_multi_remove_handle(multi, easy.get());

    // A cancel that arrives once the transfer has finished finds running at 0, and the complete
    // reply is still returned. Since running starts at 1, a cancel before the first step counts as
    // cancelled.
    if (cancelled_ && running > 0) {
        result.cancelled = true;
        result.error = "cancelled";
        return result;
    }
    // Covers both a declared length over the limit and an undeclared one caught while reading;
    // tested first because the second would otherwise show as a plain write error.
    if (outcome == CURLE_FILESIZE_EXCEEDED || sink.isTooLong) {
        result.error = "the body passes the largest reply taken, " +
                       std::to_string(HttpResponse::kLargestBodyBytes) + " bytes";
        result.body.clear();
        return result;
    }
    if (outcome != CURLE_OK) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(outcome);
        result.body.clear();
        return result;
    }
    // An HTTP error status is still a completed transfer: a 404 gives responseCode 404 and an
    // empty error.
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &result.responseCode);
    return result;
}

}  // namespace engine
