/*
 * Carries requests from the calling thread to transfers on worker threads, and their results back
 * to the main thread. Both ways of sending build a job, pass it through admit and end in
 * runTransfer, which performs the transfer, posts the result and then counts it as answered. The
 * mutex guards the queue, the stop flag and the unanswered count; the list of immediate senders
 * has no lock, because the worker threads never touch the list itself.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <atomic>

#include "engine/CurlTransfer.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/ServerAddress.h"

namespace engine {

namespace {

// Process-wide, like the connect timeout the level report sets: a client made
// after the shared one was destroyed keeps what was set before.
int connectTimeoutSeconds = 30;
int readTimeoutSeconds = 60;

// Returned by reference, so getInstance and destroyInstance can replace the pointer itself.
HttpClient*& sharedClient()
{
    static HttpClient* client = nullptr;
    return client;
}

// The failure of a game-server endpoint asked for while no server address is given.
const char* const kNoServerError = "no game server address is configured";

bool namesServerEndpoint(const std::string& url)
{
    return url.find("://") == std::string::npos;
}

// The request's reference, given back on the main thread: whoever drops the
// last copy of the handle there releases it.
std::shared_ptr<HttpRequest> holdRequest(HttpRequest* request)
{
    request->retain();
    return std::shared_ptr<HttpRequest>(request, [](HttpRequest* held) { held->release(); });
}

}  // namespace

// The order is filled when the request is sent, so a URL or timeout changed afterwards does not
// reach a job already queued.
struct HttpClient::Job {
    TransferOrder order;
    std::shared_ptr<HttpRequest> request;
};

// Held by pointer in the list, so its address stays fixed while its thread uses it. The flag is
// atomic because the worker sets it while the main thread may be reading it.
struct HttpClient::ImmediateSender {
    CurlTransfer transfer;
    std::thread thread;
    std::atomic<bool> finished{false};
};

HttpClient* HttpClient::getInstance()
{
    // The static initialiser runs once per process and before the first worker thread starts, so a
    // client made after destroyInstance does not initialise libcurl again.
    static const bool curlReady = [] {
        const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!ready) {
            log("HttpClient: libcurl did not initialise; requests will fail");
        }
        return ready;
    }();
    (void)curlReady;
    HttpClient*& client = sharedClient();
    if (!client) {
        client = new HttpClient();
    }
    return client;
}

void HttpClient::waitForAnswers()
{
    if (HttpClient* client = sharedClient()) {
        client->waitUntilAnswered();
    }
}

void HttpClient::destroyInstance()
{
    HttpClient*& client = sharedClient();
    // The shared pointer is cleared before the delete, so a lookup during destruction finds no
    // half-destroyed client.
    HttpClient* going = client;
    client = nullptr;
    delete going;
}

HttpClient::HttpClient()
    : alive_(std::make_shared<bool>(true)), queueTransfer_(std::make_unique<CurlTransfer>())
{
    // Started in the body, once every member is built, because serveQueue uses the mutex and the
    // queue straight away.
    queueThread_ = std::thread([this] { serveQueue(); });
}

HttpClient::~HttpClient()
{
    *alive_ = false;
    {
        // Set under the mutex, or the worker could test its condition, miss the change and then
        // sleep through the notification.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    queueChanged_.notify_all();
    // Every transfer is told to cancel before the first join, so they wind down together instead
    // of one after another.
    queueTransfer_->cancel();
    for (const auto& sender : immediateSenders_) {
        sender->transfer.cancel();
    }
    queueThread_.join();
    for (const auto& sender : immediateSenders_) {
        sender->thread.join();
    }
    // Requests that never left: their references go here, on the main thread.
    queue_.clear();
}

void HttpClient::setTimeoutForConnect(int seconds)
{
    connectTimeoutSeconds = seconds;
}

int HttpClient::getTimeoutForConnect() const
{
    return connectTimeoutSeconds;
}

void HttpClient::setTimeoutForRead(int seconds)
{
    readTimeoutSeconds = seconds;
}

int HttpClient::getTimeoutForRead() const
{
    return readTimeoutSeconds;
}

HttpClient::Job HttpClient::makeJob(HttpRequest* request) const
{
    Job job;
    job.order.url = request->getUrl();
    job.order.type = request->getRequestType();
    job.order.body = request->getRequestData();
    job.order.connectTimeoutSeconds = connectTimeoutSeconds;
    job.order.readTimeoutSeconds = readTimeoutSeconds;
    job.request = holdRequest(request);
    return job;
}

void HttpClient::send(HttpRequest* request)
{
    if (!request) {
        log("HttpClient::send: no request");
        return;
    }
    Job job = makeJob(request);
    // On false the job has already been moved into its failure delivery and must not be used
    // again.
    if (!admit(job)) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
    }
    queueChanged_.notify_one();
}

void HttpClient::sendImmediate(HttpRequest* request)
{
    if (!request) {
        log("HttpClient::sendImmediate: no request");
        return;
    }
    // Finished threads are joined here, at the next immediate send; those that finish after the
    // last one are joined by the destructor.
    joinFinishedImmediateSenders();
    Job job = makeJob(request);
    if (!admit(job)) {
        return;
    }
    auto sender = std::make_unique<ImmediateSender>();
    ImmediateSender* running = sender.get();
    // The raw pointer stays valid because an entry is erased only after its thread has been
    // joined.
    running->thread = std::thread([this, running, job = std::move(job)]() mutable {
        runTransfer(running->transfer, std::move(job));
        // Set last, so a join that follows it has no transfer left to wait for.
        running->finished = true;
    });
    immediateSenders_.push_back(std::move(sender));
}

bool HttpClient::admit(Job& job)
{
    if (!ServerAddress::get().empty() || !namesServerEndpoint(job.order.url)) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counted before the job reaches a worker; otherwise the worker could count down first and
        // wrap the unsigned count below zero.
        ++unanswered_;
        return true;
    }
    TransferResult result;
    result.error = kNoServerError;
    log("HttpClient: %s gave no answer: %s", job.order.url.c_str(), result.error.c_str());
    // Posted, not called back here, so the callback does not run inside send. It stays uncounted,
    // since nothing is left to wait for.
    deliver(std::move(job), std::move(result));
    return false;
}

void HttpClient::waitUntilAnswered()
{
    std::unique_lock<std::mutex> lock(mutex_);
    answered_.wait(lock, [this] { return unanswered_ == 0; });
}

void HttpClient::countAnswered()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        --unanswered_;
    }
    answered_.notify_all();
}

void HttpClient::joinFinishedImmediateSenders()
{
    for (auto sender = immediateSenders_.begin(); sender != immediateSenders_.end();) {
        if ((*sender)->finished) {
            (*sender)->thread.join();
            sender = immediateSenders_.erase(sender);
        } else {
            ++sender;
        }
    }
}

void HttpClient::serveQueue()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            queueChanged_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over queued work: jobs still waiting stay in the queue for the
            // destructor to clear.
            if (stopping_) {
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs with the lock released, so send can add jobs during a long transfer.
        runTransfer(*queueTransfer_, std::move(job));
    }
}

void HttpClient::runTransfer(CurlTransfer& transfer, Job job)
{
    TransferResult result = transfer.perform(job.order);
    if (!result.error.empty() && !result.cancelled) {
        log("HttpClient: %s gave no answer: %s", job.order.url.c_str(), result.error.c_str());
    }
    deliver(std::move(job), std::move(result));
    // Must follow deliver: a waiter that wakes at zero relies on the answer being posted already.
    countAnswered();
}

void HttpClient::deliver(Job job, TransferResult result)
{
    // Even a dropped delivery goes through the main thread: that is where the
    // request's reference is given back.
    MainThread::post([alive = alive_, client = this, request = std::move(job.request), result = std::move(result)] {
        // A plain bool is enough, as the destructor writes it on the same main thread that reads
        // it here.
        if (!*alive) {
            return;
        }
        // Read at delivery, not at sending, and copied so that it survives a handler that replaces
        // it on the request.
        const HttpRequest::Callback callback = request->getResponseCallback();
        if (!callback) {
            return;
        }
        auto* response = new HttpResponse(request.get());
        response->setResponseCode(result.responseCode);
        // An answer with status 404 and no transfer error is a failure with the text "HTTP status
        // 404"; a failed transfer keeps its own error text.
        response->setSucceed(result.error.empty() && result.responseCode == 200);
        response->setResponseData(result.body);
        response->setErrorBuffer(result.error.empty() && result.responseCode != 200
                                     ? "HTTP status " + std::to_string(result.responseCode)
                                     : result.error);
        callback(client, response);
        response->release();
    });
}

}  // namespace engine
