/*
 * Runs the HTTP client against small servers on this machine, through success, failure, ordering,
 * timeouts and the end of the client. A request is worked on away from the main thread, and its
 * answer waits in the main thread's queue until runPending() runs the callback. The tests call
 * runPending() themselves, standing in for the main loop, so they decide when a callback may run.
 * The fixture's callback copies what it saw into `answers`. Timeouts and queued answers outlive a
 * client, so the fixture clears both after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Ref.h"
#include "engine/ServerAddress.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::MainThread;
using engine::RefPtr;

namespace {

// What one callback saw, copied out while the response was alive.
struct Answer {
    // Neither a status nor the 0 that stands for no answer, so a value that was never filled in
    // can be told apart.
    long code = -1;
    bool succeeded = false;
    std::string body;
    std::string tag;
    std::string sentBody;
    std::string error;
    std::thread::id thread;
};

class EngineHttpClient : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Goes first, because callbacks write into this fixture and must be dropped before it is
        // destroyed. The timeouts are then set back through a new client, which is destroyed in
        // turn.
        HttpClient::destroyInstance();
        HttpClient::getInstance()->setTimeoutForConnect(30);
        HttpClient::getInstance()->setTimeoutForRead(60);
        HttpClient::destroyInstance();
        // Empties the queue, since tests compare the number of waiting answers with exact counts.
        MainThread::runPending();
    }

    // A POST whose callback appends what it saw to `answers`.
    RefPtr<HttpRequest> post(const std::string& url, const std::string& tag, const std::string& body)
    {
        RefPtr<HttpRequest> request(new HttpRequest());
        // A new object starts with one reference and the RefPtr adds its own. Giving back the
        // first leaves the RefPtr as sole owner, so later checks can expect a count of 1.
        request->release();
        request->setUrl(url);
        request->setRequestType(HttpRequest::Type::POST);
        request->setTag(tag);
        request->setRequestData(body.data(), body.size());
        // The response is read only inside the callback. Everything is copied, so an answer stays
        // valid after the response has gone.
        request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
            Answer answer;
            answer.code = response->getResponseCode();
            answer.succeeded = response->isSucceed();
            answer.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
            answer.tag = response->getHttpRequest()->getTag();
            const std::vector<char>& sent = response->getHttpRequest()->getRequestData();
            answer.sentBody.assign(sent.begin(), sent.end());
            answer.error = response->getErrorBuffer();
            answer.thread = std::this_thread::get_id();
            answers.push_back(answer);
        });
        return request;
    }

    // Runs frames (the main loop's delivery) until the condition holds.
    static bool runFramesUntil(const std::function<bool()>& condition, int seconds = 10)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // The condition is tested before a frame is run, so no further callback runs once it
        // holds. The deadline turns an answer that never comes into a failed test instead of a
        // hang.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            MainThread::runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    bool runFramesUntilAnswers(size_t count)
    {
        // Callbacks run inside runPending() on this same thread, so `answers` needs no lock.
        return runFramesUntil([this, count] { return answers.size() >= count; });
    }

    // For tests that expect nothing to happen: with no condition to wait for, a late callback is
    // simply given time to show itself.
    static void runFramesFor(std::chrono::milliseconds time)
    {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            MainThread::runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::vector<Answer> answers;
};

}  // namespace

TEST_F(EngineHttpClient, Status200BringsTheBodyAndTheAnsweredRequestBackOnTheMainThread)
{
    LoopbackServer server;
    // The body holds a zero byte in the middle, so its length of 11 is given. A transfer that
    // stopped at the zero would bring back only the first 8 bytes.
    const std::string body("heart_id\0\x01\xff", 11);
    const RefPtr<HttpRequest> request = post(server.url("/echo"), "heart_buy.php", body);

    HttpClient::getInstance()->send(request.get());
    MainThread::runPending();
    EXPECT_TRUE(answers.empty()) << "a callback ran inside the call that sent it";
    ASSERT_TRUE(runFramesUntilAnswers(1));

    const Answer& answer = answers[0];
    EXPECT_EQ(answer.code, 200);
    EXPECT_TRUE(answer.succeeded);
    EXPECT_EQ(answer.body, "echo:" + body);
    EXPECT_EQ(answer.tag, "heart_buy.php");
    // Read through the response's own request, so the caller can tell from an answer what was
    // sent.
    EXPECT_EQ(answer.sentBody, body);
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
    EXPECT_EQ(server.receivedBodies(), std::vector<std::string>{body});
}

TEST_F(EngineHttpClient, FailuresAreNeverStatus200)
{
    LoopbackServer server;
    const SilentServer silent;
    // The silent server never replies, so this timeout is what ends its case. It must stay below
    // the 10 seconds runFramesUntil() waits.
    HttpClient::getInstance()->setTimeoutForRead(1);
    // Three ways to fail: an error status from a server, a refused connection, and a connection
    // that brings no reply. Without a reply the code is 0. The fragment "onnect" matches the word
    // with a small or a capital first letter.
    const struct {
        std::string url;
        long expectedCode;
        std::string errorFragment;
    } cases[] = {
        {server.url("/no-such-endpoint.php"), 404, "HTTP status 404"},
        {"http://127.0.0.1:" + std::to_string(refusedPort()) + "/services/login.php", 0, "onnect"},
        {silent.url(), 0, "timed out"},
    };
    for (const auto& failure : cases) {
        answers.clear();
        engine::LogCapture log;
        // The RefPtr from post() is gone at the end of this statement, so the client must hold a
        // reference of its own while it works on the request.
        HttpClient::getInstance()->send(post(failure.url, "login.php", "{}").get());
        ASSERT_TRUE(runFramesUntilAnswers(1)) << failure.url;

        EXPECT_EQ(answers[0].code, failure.expectedCode) << failure.url;
        EXPECT_FALSE(answers[0].succeeded) << failure.url;
        EXPECT_EQ(answers[0].tag, "login.php");
        EXPECT_NE(answers[0].error.find(failure.errorFragment), std::string::npos) << answers[0].error;
        // A 404 is still an answer, so the log line is expected only where no server replied.
        if (failure.expectedCode == 0) {
            EXPECT_TRUE(log.contains("HttpClient: " + failure.url + " gave no answer")) << log.text();
        }
    }
}

TEST_F(EngineHttpClient, AReplyLongerThanTheGameCanDecodeIsStoppedEarly)
{
    LoopbackServer server;
    for (const char* path : {"/huge", "/huge-sized"}) {
        SCOPED_TRACE(path);
        answers.clear();
        HttpClient::getInstance()->send(post(server.url(path), "map_list.php", "{}").get());
        ASSERT_TRUE(runFramesUntilAnswers(1));

        EXPECT_FALSE(answers[0].succeeded);
        // The part that came in before the stop is not handed over, so a callback can't take a cut
        // reply for a whole one.
        EXPECT_TRUE(answers[0].body.empty());
        EXPECT_NE(answers[0].error.find("passes the largest reply"), std::string::npos) << answers[0].error;
    }
    // What the sockets between them buffer, not the gigabyte.
    EXPECT_LT(server.hugeBytesSent(), std::size_t{64} << 20);
}

TEST_F(EngineHttpClient, QueuedRequestsAreAnsweredInTheOrderSent)
{
    LoopbackServer server;
    for (const char* tag : {"item_game.php", "ad_count.php", "map_list.php"}) {
        // The tag is sent as the body too, so the same three names show the order at the server
        // and the order of the answers.
        HttpClient::getInstance()->send(post(server.url("/echo"), tag, tag).get());
    }
    ASSERT_TRUE(runFramesUntilAnswers(3));

    EXPECT_EQ(answers[0].tag, "item_game.php");
    EXPECT_EQ(answers[1].tag, "ad_count.php");
    EXPECT_EQ(answers[2].tag, "map_list.php");
    EXPECT_EQ(server.receivedBodies(), (std::vector<std::string>{"item_game.php", "ad_count.php", "map_list.php"}));
}

TEST_F(EngineHttpClient, AnImmediateRequestDoesNotWaitForTheQueue)
{
    LoopbackServer server;
    HttpClient::getInstance()->send(post(server.url("/held"), "check_list.php", "").get());
    // Makes sure the queue is really blocked before the immediate request goes out; otherwise that
    // one might come first just by chance.
    ASSERT_TRUE(server.waitUntilHolding(1));

    HttpClient::getInstance()->sendImmediate(post(server.url("/echo"), "level.php", "report").get());
    ASSERT_TRUE(runFramesUntilAnswers(1));
    EXPECT_EQ(answers[0].tag, "level.php");

    // Only now can the queued request finish, so the first answer above can't have waited for it.
    server.release();
    ASSERT_TRUE(runFramesUntilAnswers(2));
    EXPECT_EQ(answers[1].tag, "check_list.php");
    EXPECT_EQ(answers[1].body, "released");
}

TEST_F(EngineHttpClient, ARequestWithoutACallbackIsSentAndGivenBack)
{
    LoopbackServer server;
    RefPtr<HttpRequest> report(new HttpRequest());
    report->release();
    report->setUrl(server.url("/echo"));
    report->setRequestType(HttpRequest::Type::POST);
    report->setRequestData("level", 5);

    HttpClient::getInstance()->sendImmediate(report.get());
    // The client's own reference shows here, while the request is under way.
    EXPECT_GT(report->getReferenceCount(), 1u);
    // With no callback to watch, the reference count tells when the client is done: it falls back
    // to 1, the test's own. Frames have to run meanwhile, as for any other answer.
    ASSERT_TRUE(runFramesUntil([&] { return report->getReferenceCount() == 1; }));
    EXPECT_EQ(server.receivedBodies(), std::vector<std::string>{"level"});
}

TEST_F(EngineHttpClient, DestroyingTheClientInFlightDropsEveryPendingCallback)
{
    LoopbackServer server;
    // The callbacks' owner goes with the client, as a scene does.
    auto* owner = new std::vector<std::string>();
    // Holding the requests here lets their reference counts be read after the client has gone.
    std::vector<RefPtr<HttpRequest>> requests;
    for (const char* tag : {"queued-held", "queued-behind", "immediate-held"}) {
        RefPtr<HttpRequest> request(new HttpRequest());
        request->release();
        request->setUrl(server.url("/held"));
        request->setRequestType(HttpRequest::Type::POST);
        request->setTag(tag);
        // The lambda keeps a bare pointer to the owner, which is deleted below. A callback that
        // ran after that would write to freed memory.
        request->setResponseCallback([owner](HttpClient*, HttpResponse* response) {
            owner->push_back(response->getHttpRequest()->getTag());
        });
        requests.push_back(request);
    }
    HttpClient::getInstance()->send(requests[0].get());
    HttpClient::getInstance()->send(requests[1].get());
    HttpClient::getInstance()->sendImmediate(requests[2].get());
    // Two and not three: the second queued request waits behind the first and has not reached the
    // server.
    ASSERT_TRUE(server.waitUntilHolding(2));

    const auto start = std::chrono::steady_clock::now();
    HttpClient::destroyInstance();
    // The server is still holding both requests, so a destroy that waited for their replies could
    // not return within this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900))
        << "destroying the client waited for the network";
    delete owner;

    server.release();
    // The server lets go only after the client has gone, and these frames give a late answer time
    // to appear if one could.
    runFramesFor(std::chrono::milliseconds(300));
    for (const RefPtr<HttpRequest>& request : requests) {
        // A count of 1 is the reference in `requests`. More would mean that the destroyed client
        // still kept the request.
        EXPECT_EQ(request->getReferenceCount(), 1u) << request->getTag() << " was not given back";
    }

    // A later use makes a new client that works.
    HttpClient::getInstance()->send(post(server.url("/echo"), "item_game.php", "again").get());
    ASSERT_TRUE(runFramesUntilAnswers(1));
    EXPECT_EQ(answers[0].body, "echo:again");
}

TEST_F(EngineHttpClient, AnAnswerAlreadyWaitingForItsFrameIsDroppedWithTheClient)
{
    LoopbackServer server;
    const RefPtr<HttpRequest> request = post(server.url("/echo"), "shop_coins.php", "");
    HttpClient::getInstance()->send(request.get());
    // No frame runs: the answer arrives and waits in the main thread's queue.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Looks at the length of the queue without running it, so the answer stays undelivered however
    // long it has been there.
    while (MainThread::pendingCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(MainThread::pendingCount(), 1u);

    HttpClient::destroyInstance();
    // The client went first, so this frame must call nothing and still let go of the request, as
    // the two checks below show.
    MainThread::runPending();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(request->getReferenceCount(), 1u);
}

TEST_F(EngineHttpClient, ACallbackMayDestroyTheClientAndSendThroughANewOne)
{
    LoopbackServer server;
    const RefPtr<HttpRequest> second = post(server.url("/echo"), "check_list.php", "second");
    const RefPtr<HttpRequest> first = post(server.url("/echo"), "check_bonus.php", "first");
    // Replaces the callback post() has set, so the first request adds nothing to `answers` and the
    // entry checked below belongs to the second.
    first->setResponseCallback([&](HttpClient* client, HttpResponse* response) {
        EXPECT_EQ(client, HttpClient::getInstance());
        EXPECT_EQ(response->getResponseCode(), 200);
        // Destroys the client whose callback is running. `client` must not be used past this
        // point, and the next getInstance() makes a new one.
        HttpClient::destroyInstance();
        HttpClient::getInstance()->send(second.get());
    });

    HttpClient::getInstance()->send(first.get());
    ASSERT_TRUE(runFramesUntilAnswers(1));
    EXPECT_EQ(answers[0].tag, "check_list.php");
    EXPECT_EQ(answers[0].body, "echo:second");
}

TEST_F(EngineHttpClient, TheConnectTimeoutHoldsForLaterRequestsAndLaterClients)
{
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForConnect(), 30);
    HttpClient::getInstance()->setTimeoutForConnect(3);
    HttpClient::destroyInstance();

    // The value belongs to no single client: it is kept while there is none, and the next one
    // starts with it.
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForConnect(), 3);
}

TEST_F(EngineHttpClient, WaitingForAnswersHoldsUntilEveryRequestSentHasItsAnswerWaiting)
{
    LoopbackServer server;
    HttpClient::getInstance()->send(post(server.url("/held"), "check_list.php", "").get());
    HttpClient::getInstance()->send(post(server.url("/echo"), "item_game.php", "behind").get());
    HttpClient::getInstance()->sendImmediate(post(server.url("/held"), "level.php", "").get());
    // The queue's first request and the immediate one are held, and the second queued one is stuck
    // behind the first. The wait below has to cover all three.
    ASSERT_TRUE(server.waitUntilHolding(2));
    // The release must come from another thread, because this one is blocked in waitForAnswers().
    // The 200 ms make it likely that the wait has begun by then.
    std::thread releaser([&server] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        server.release();
    });

    HttpClient::waitForAnswers();
    releaser.join();
    // All three answers are in the queue, undelivered: waiting collects them and leaves the
    // callbacks to the next frame.
    EXPECT_EQ(MainThread::pendingCount(), 3u);
    EXPECT_TRUE(answers.empty()) << "waiting ran a callback";
    MainThread::runPending();
    EXPECT_EQ(answers.size(), 3u) << "one frame did not handle every answer";
}

TEST_F(EngineHttpClient, WaitingForAnswersWithoutAClientReturnsAtOnce)
{
    HttpClient::destroyInstance();
    HttpClient::waitForAnswers();
    HttpClient::getInstance()->send(post("http://127.0.0.1:" + std::to_string(refusedPort()) + "/", "x", "").get());
    // A refused connection counts as an answer too, so the wait ends and one failure is queued.
    HttpClient::waitForAnswers();
    EXPECT_EQ(MainThread::pendingCount(), 1u);
}

TEST_F(EngineHttpClient, WithoutAServerAddressAnEndpointFailsAtOnceWithOneLogLine)
{
    // With an empty base address a bare endpoint name such as login.php can't be made into a full
    // URL.
    engine::ServerAddress::set("");
    const std::function<void(HttpRequest*)> senders[] = {
        [](HttpRequest* request) { HttpClient::getInstance()->send(request); },
        [](HttpRequest* request) { HttpClient::getInstance()->sendImmediate(request); },
    };
    // Queued and immediate sending must fail in the same way, so both go through the same checks.
    for (const auto& sendIt : senders) {
        answers.clear();
        engine::LogCapture log;
        const RefPtr<HttpRequest> request = post("login.php", "login.php", "{}");
        sendIt(request.get());
        // The failure is queued by the time the send returns, yet the callback still waits for a
        // frame, as it does for an answer from a server.
        EXPECT_EQ(MainThread::pendingCount(), 1u) << "the failure did not wait for the next frame";
        MainThread::runPending();

        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].code, 0);
        EXPECT_FALSE(answers[0].succeeded);
        EXPECT_EQ(answers[0].error, "no game server address is configured");
        EXPECT_EQ(log.text(), "HttpClient: login.php gave no answer: no game server address is configured\n");
        // The failed request is given back like an answered one, which leaves the reference held
        // here.
        EXPECT_EQ(request->getReferenceCount(), 1u);
    }
}
