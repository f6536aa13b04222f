#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

using engine::Clock;
using engine::MainThread;

TEST(EngineMainThread, TasksFromAnyThreadRunInTheNextFrameInTheOrderPosted)
{
    MainThread::clear();
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int task = 0; task < 3; ++task) {
            MainThread::post([&, task] {
                ran.push_back(task);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    worker.join();
    EXPECT_TRUE(ran.empty());

    EXPECT_EQ(MainThread::runPending(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(threads, std::vector<std::thread::id>(3, std::this_thread::get_id()));
}

TEST(EngineMainThread, ATaskPostedWhileTasksRunWaitsForTheNextFrame)
{
    MainThread::clear();
    int frame = 0;
    std::vector<int> ranInFrame;
    MainThread::post([&] { MainThread::post([&] { ranInFrame.push_back(frame); }); });

    frame = 1;
    EXPECT_EQ(MainThread::runPending(), 1u);
    EXPECT_TRUE(ranInFrame.empty());
    frame = 2;
    EXPECT_EQ(MainThread::runPending(), 1u);
    EXPECT_EQ(ranInFrame, std::vector<int>{2});
}

TEST(EngineMainThread, ClearDropsWhatIsQueued)
{
    bool ran = false;
    MainThread::post([&] { ran = true; });
    EXPECT_EQ(MainThread::pendingCount(), 1u);
    MainThread::clear();
    EXPECT_EQ(MainThread::runPending(), 0u);
    EXPECT_FALSE(ran);
}

TEST(EngineClock, APinnedClockMovesOnlyWhenTold)
{
    Clock::setFixedTime(1700000000);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::nowSeconds(), 1700000000);
    Clock::advance(360);
    EXPECT_EQ(Clock::nowSeconds(), 1700000360);

    Clock::useSystemTime();
    EXPECT_FALSE(Clock::isFixed());
    const std::int64_t now = Clock::nowSeconds();
    EXPECT_GT(now, 1700000000);

    // Advancing the system clock pins it first.
    Clock::advance(10);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_GE(Clock::nowSeconds(), now + 10);
    Clock::useSystemTime();
}

TEST(EngineLog, LinesAreFormattedAndAssertionsMarked)
{
    engine::LogCapture log;
    engine::log("map %d: %zu bytes, expected %d", 12, static_cast<size_t>(7), 251);
    engine::logAssertion("key \"%s\" missing", "DeadLine");
    engine::log("%s", "");

    EXPECT_EQ(log.text(), "map 12: 7 bytes, expected 251\nassertion failed: key \"DeadLine\" missing\n\n");
    log.clear();
    EXPECT_EQ(log.text(), "");
}

TEST(EngineLog, EverySinkSeesEveryLineUntilRemoved)
{
    std::vector<std::string> seen;
    const int sink = engine::Log::addSink([&](const std::string& line) { seen.push_back(line); });
    engine::LogCapture capture;
    std::thread worker([] { engine::log("from a worker"); });
    worker.join();
    engine::log("from the main thread");
    engine::Log::removeSink(sink);
    engine::log("after removal");

    EXPECT_EQ(seen, (std::vector<std::string>{"from a worker", "from the main thread"}));
    EXPECT_TRUE(capture.contains("after removal"));
}
