#pragma once

#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/HttpRequest.h"

namespace engine {

class CurlTransfer;
struct TransferOrder;
struct TransferResult;

// The shared HTTP client. `send` queues a request for the client's own
// worker thread, which serves the queue one request at a time;
// `sendImmediate` sends at once on a thread of its own. Responses reach the
// request's callback on the main thread, through the main loop, never inside
// the call that sent it.
//
// The shared instance may be destroyed while requests are in flight (the
// host does it when it shuts down): their callbacks are then dropped, never
// run, and the next getInstance makes a new client.
//
// A URL without a scheme is an endpoint of the game server; with no server
// address given it fails at once (status 0) instead of going to the resolver.
class HttpClient {
public:
    static HttpClient* getInstance();
    static void destroyInstance();
    // Blocks until every request the shared client has sent so far has its
    // answer or its failure waiting for the main loop; at once when there is
    // no shared client. The transfers' own timeouts bound the wait. A run
    // stepped faster than real time calls it between frames, so that an
    // answer is handled on the frame after the one that sent the request.
    static void waitForAnswers();

    // The client takes a reference to the request until its callback has run
    // or has been dropped. Main thread only, like everything here.
    void send(HttpRequest* request);
    void sendImmediate(HttpRequest* request);

    // Seconds. A timeout holds for every request sent after it is set, by
    // this client and by any later one, for the rest of the process.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;

private:
    struct Job;
    struct ImmediateSender;

    HttpClient();
    ~HttpClient();

    Job makeJob(HttpRequest* request) const;
    // Counts the request as awaiting its answer; false instead, with the
    // failure posted, for a game-server endpoint while no server is given.
    bool admit(Job& job);
    void waitUntilAnswered();
    void countAnswered();
    void serveQueue();
    void runTransfer(CurlTransfer& transfer, Job job);
    void deliver(Job job, TransferResult result);
    void joinFinishedImmediateSenders();

    // Cleared when the client goes; deliveries already posted to the main
    // thread see it and drop their callbacks.
    const std::shared_ptr<bool> alive_;
    std::mutex mutex_;
    std::condition_variable queueChanged_;
    std::condition_variable answered_;
    // Sent and not yet posted to the main thread.
    std::size_t unanswered_ = 0;
    std::list<Job> queue_;
    bool stopping_ = false;
    std::unique_ptr<CurlTransfer> queueTransfer_;
    std::thread queueThread_;
    std::list<std::unique_ptr<ImmediateSender>> immediateSenders_;
};

}  // namespace engine
