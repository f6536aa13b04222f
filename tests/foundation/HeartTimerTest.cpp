/*
 * Checks how hearts refill over time, in play and across restarts, and what reaches the save and
 * the record queue. One heart falls due every 360 seconds until the cap, 15 unless raised. Tests
 * put a state in the save, move the engine clock and take HeartSystemUtil anew, which grants what
 * fell due as it loads; others drive update() or frames directly. The fixture's restartServices()
 * separates the steps, so a value read after it comes from the save file rather than from memory.
 */
#include "FoundationWorld.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <random>
#include <thread>

#include "foundation/CounterUtility.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpGameData.h"
#include "foundation/StockCount.h"
#include "engine/Clock.h"

namespace {

using HeartTimer = FoundationWorld;

// The heart state as the save holds it after a restart.
struct SavedHearts {
    int hearts;
    int lastTime;
    int heartTime;
};

// Restarts the services first, so the values have been through the save file. Tests read what they
// need from their timer and the queue before calling this, because the restart begins a new run.
SavedHearts savedHearts()
{
    FoundationWorld::restartServices();
    const CounterUtility* save = CounterUtility::getInstance();
    return {save->getCurrentHeart(), save->getLastTime(), save->getHeartTime()};
}

// Plants a state as an earlier run would have left it. The restart at the end matters: the next
// HeartSystemUtil::getInstance() then loads these values and works out the hearts that are due.
void saveHearts(int hearts, std::int64_t lastTime, int heartTime)
{
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentHeart(hearts);
    save->setLastTime(static_cast<int>(lastTime));
    save->setHeartTime(heartTime);
    save->saveHeartInfo();
    FoundationWorld::restartServices();
}

}  // namespace

TEST_F(HeartTimer, Restart_GrantsTheHeartsThatFellDueByTheClock)
{
    constexpr std::int64_t saved = kStartSeconds;
    struct Case {
        const char* name;
        int hearts;
        int heartTime;
        std::int64_t secondsLater;
        int expectedHearts;
        int expectedCountdown;
        const char* expectedRecords;
        SavedHearts expectedSave;
    };
    const int now = static_cast<int>(saved);
    // With 10 hearts and 200 s left, 1000 s later hearts fell due at 200, 560 and 920; the next is
    // due at 1280, which leaves 280. After 5000 s the cap limits the grant to 5, and the record
    // counts those 5. A saved lastTime of -1 goes with hearts at or above the cap, where no
    // countdown runs.
    const Case cases[] = {
        {"three due after 200, 560 and 920 s", 10, 200, 1000, 13, 280,
         "[{\"action\":1,\"count\":3,\"type\":4}]\n", {13, now + 1000, 280}},
        {"refilled to the cap", 10, 200, 5000, 15, 0, "[{\"action\":1,\"count\":5,\"type\":4}]\n", {15, -1, -1}},
        {"a countdown of 0 is a heart due at once", 10, 0, 5, 11, 355,
         "[{\"action\":1,\"count\":1,\"type\":4}]\n", {11, now + 5, 355}},
        {"not yet due", 10, 200, 199, 10, 1, "null\n", {10, now + 199, 1}},
        {"the clock set back grants nothing and keeps the countdown and its start", 10, 200, -500, 10, 200,
         "null\n", {10, now, 200}},
        {"a damaged countdown is at most one period", 10, 100000, 0, 10, 360, "null\n", {10, now, 360}},
        {"full stays full", 15, 0, 99999, 15, 0, "null\n", {15, -1, 0}},
        {"above the cap is kept", 20, 100, 1000, 20, 0, "null\n", {20, -1, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The clock stands at the saved moment while the state is written, then jumps, so the
        // elapsed time is exactly secondsLater.
        engine::Clock::setFixedTime(saved);
        saveHearts(test.hearts, saved, test.heartTime);
        engine::Clock::setFixedTime(saved + test.secondsLater);

        // Taking the instance is what grants the hearts; no frame has run yet.
        const HeartSystemUtil* timer = HeartSystemUtil::getInstance();
        EXPECT_EQ(timer->getCurHearts(), test.expectedHearts);
        EXPECT_EQ(timer->getCurTime(), test.expectedCountdown);
        EXPECT_EQ(queuedRecords(), test.expectedRecords);
        const SavedHearts stored = savedHearts();
        EXPECT_EQ(stored.hearts, test.expectedSave.hearts);
        EXPECT_EQ(stored.lastTime, test.expectedSave.lastTime);
        EXPECT_EQ(stored.heartTime, test.expectedSave.heartTime);
    }
}

TEST_F(HeartTimer, Restart_AClockSetBackAndPutRightCountsOnlyTheTimeThatPassed)
{
    engine::Clock::setFixedTime(kStartSeconds);
    saveHearts(10, kStartSeconds, 200);
    engine::Clock::setFixedTime(kStartSeconds - 500);
    // A launch with the clock 500 s behind. It must leave the saved start alone: moved back to
    // this moment, the next launch would count 1500 s and grant 4 hearts instead of 3.
    HeartSystemUtil::getInstance();
    restartServices();

    engine::Clock::setFixedTime(kStartSeconds + 1000);
    const HeartSystemUtil* timer = HeartSystemUtil::getInstance();
    EXPECT_EQ(timer->getCurHearts(), 13);
    EXPECT_EQ(timer->getCurTime(), 280);
    EXPECT_EQ(queuedRecords(), "[{\"action\":1,\"count\":3,\"type\":4}]\n");
}

TEST_F(HeartTimer, SaveBehindTheLastSave_KeepsTheSavedMomentSoTheTimeGoneBackCountsOnce)
{
    struct Case {
        const char* name;
        void (*save)(HeartSystemUtil*);
    };
    // Lambdas without captures convert to the plain function pointer in Case, so both ways of
    // saving run through the same steps.
    const Case cases[] = {
        {"the shutdown's save", [](HeartSystemUtil* timer) { timer->saveTime(); }},
        {"going to the background", [](HeartSystemUtil* timer) { timer->pause(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        engine::Clock::setFixedTime(kStartSeconds);
        saveHearts(10, kStartSeconds, 200);
        // One day back. If the save took over this earlier moment, the launch below would count
        // 87400 s and fill the hearts to 15 instead of 13.
        engine::Clock::setFixedTime(kStartSeconds - 86400);
        test.save(HeartSystemUtil::getInstance());
        restartServices();

        engine::Clock::setFixedTime(kStartSeconds + 1000);
        const HeartSystemUtil* timer = HeartSystemUtil::getInstance();
        EXPECT_EQ(timer->getCurHearts(), 13);
        EXPECT_EQ(timer->getCurTime(), 280);
        // Once the clock has passed the saved moment, the saved time moves on to the present
        // again.
        EXPECT_EQ(savedHearts().lastTime, static_cast<int>(kStartSeconds + 1000));
    }
}

TEST_F(HeartTimer, Restart_QueuedRefillIsInTheQueueFile)
{
    saveHearts(10, kStartSeconds, 200);
    engine::Clock::setFixedTime(kStartSeconds + 1000);
    // The launch alone has to write the record to the queue file; nothing here asks for a save or
    // runs a frame.
    HeartSystemUtil::getInstance();
    EXPECT_EQ(queueFileText(), "{\"data\":[{\"action\":1,\"count\":3,\"type\":4}]}\n");
}

TEST_F(HeartTimer, UseHeart_SpendsThreeAndStartsAnIdleCountdown)
{
    struct Case {
        int hearts;
        int countdown;
        bool expectedResult;
        int expectedHearts;
        int expectedCountdown;
        const char* expectedRecords;
    };
    // A use costs 3 hearts. Dropping below the cap starts a full 360 s if no countdown runs, while
    // a running one keeps its 100 s. With 2 hearts nothing changes and nothing is queued, and 27
    // left of 30 is still above the cap, so the countdown stays idle.
    const Case cases[] = {
        {3, 0, true, 0, 360, "[{\"action\":0,\"count\":3,\"type\":4}]\n"},
        {2, 0, false, 2, 0, "null\n"},
        {10, 100, true, 7, 100, "[{\"action\":0,\"count\":3,\"type\":4}]\n"},
        {30, 0, true, 27, 0, "[{\"action\":0,\"count\":3,\"type\":4}]\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.hearts);
        // Reading the queue does not empty it, so the restart is what lets each case expect just
        // its own record.
        restartServices();
        HeartSystemUtil* timer = HeartSystemUtil::getInstance();
        timer->setCurHearts(test.hearts);
        timer->setCurTime(test.countdown);
        EXPECT_EQ(timer->useHeart(), test.expectedResult);
        EXPECT_EQ(timer->getCurHearts(), test.expectedHearts);
        EXPECT_EQ(timer->getCurTime(), test.expectedCountdown);
        EXPECT_EQ(queuedRecords(), test.expectedRecords);
    }
    // The last case left 27, and the test never calls saveTime() or pause(), so useHeart() must
    // have saved it.
    EXPECT_EQ(savedHearts().hearts, 27);
}

TEST_F(HeartTimer, AddHeart_GoesPastTheCapAndStopsTheCountdown)
{
    HeartSystemUtil* timer = HeartSystemUtil::getInstance();
    timer->setCurHearts(10);
    timer->setCurTime(120);
    // Added hearts may pass the cap, unlike those granted by time. They queue no record here, and
    // the idle countdown is saved with a lastTime of -1.
    timer->addHeart(20);
    EXPECT_EQ(timer->getCurHearts(), 30);
    EXPECT_EQ(timer->getCurTime(), 0);
    EXPECT_EQ(queuedRecords(), "null\n");
    const SavedHearts stored = savedHearts();
    EXPECT_EQ(stored.hearts, 30);
    EXPECT_EQ(stored.lastTime, -1);
}

// The first case would end at kMax + 4 and is held at kMax. The second starts so high that plain
// addition would overflow an int; it keeps its count rather than being lowered to kMax.
TEST_F(HeartTimer, AddHeart_SaturatesInsteadOfOverflowing)
{
    const struct {
        int hearts;
        int added;
        int expected;
    } cases[] = {
        {StockCount::kMax - 1, 5, StockCount::kMax},
        {INT_MAX - 1, 5, INT_MAX - 1},
    };
    HeartSystemUtil* timer = HeartSystemUtil::getInstance();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.hearts);
        timer->setCurHearts(test.hearts);
        timer->addHeart(test.added);
        EXPECT_EQ(timer->getCurHearts(), test.expected);
    }
}

TEST_F(HeartTimer, Ticking_GrantsAHeartWhenTheCountdownEndsAndNeverPassesTheCap)
{
    HeartSystemUtil* timer = HeartSystemUtil::getInstance();
    timer->setCurHearts(13);
    timer->setCurTime(2);
    // 90 frames are one and a half seconds, so one second is counted. The 40 frames below make it
    // just over two, which ends the countdown and starts the next one at 360.
    runFrames(90);
    EXPECT_EQ(timer->getCurHearts(), 13);
    EXPECT_EQ(timer->getCurTime(), 1);
    runFrames(40);
    EXPECT_EQ(timer->getCurHearts(), 14);
    EXPECT_EQ(timer->getCurTime(), 360);
    EXPECT_EQ(queuedRecords(), "[{\"action\":1,\"count\":1,\"type\":4}]\n");

    timer->setCurTime(1);
    // The first second brings the 15th heart. The other 399 s are longer than a whole period, so a
    // timer that ignored the cap would reach 16.
    runFrames(60 * 400);
    EXPECT_EQ(timer->getCurHearts(), 15);
    EXPECT_EQ(timer->getCurTime(), 0);
    EXPECT_EQ(queuedRecords(), "[{\"action\":1,\"count\":1,\"type\":4},{\"action\":1,\"count\":1,\"type\":4}]\n");
    EXPECT_EQ(savedHearts().hearts, 15);
}

TEST_F(HeartTimer, Ticking_ALongFrameCountsOneSecondAndKeepsTheRest)
{
    HeartSystemUtil* timer = HeartSystemUtil::getInstance();
    timer->setCurHearts(5);
    timer->setCurTime(100);
    // One call takes off at most one second and carries the rest: 2.5 leaves 1.5, the call with 0
    // takes another second and leaves 0.5, 0.4 makes 0.9 and is not enough, and 0.1 completes the
    // next second.
    timer->update(2.5f);
    EXPECT_EQ(timer->getCurTime(), 99);
    timer->update(0.0f);
    EXPECT_EQ(timer->getCurTime(), 98);
    timer->update(0.4f);
    EXPECT_EQ(timer->getCurTime(), 98);
    timer->update(0.1f);
    EXPECT_EQ(timer->getCurTime(), 97);
}

TEST_F(HeartTimer, Ticking_ARaisedCapGrantsAHeartAtTheNextSecond)
{
    HeartSystemUtil* timer = HeartSystemUtil::getInstance();
    // The test relies on a full start with an idle countdown. Raising the cap then leaves a
    // countdown of 0 below the cap, which counts as a heart due at the next second.
    ASSERT_EQ(timer->getCurHearts(), 15);
    timer->setMaxHearts(20);
    timer->update(1.0f);
    EXPECT_EQ(timer->getCurHearts(), 16);
    EXPECT_EQ(timer->getCurTime(), 360);
}

TEST_F(HeartTimer, SetMaxHearts_NeverBelowFifteen)
{
    HeartSystemUtil* timer = HeartSystemUtil::getInstance();
    timer->setMaxHearts(3);
    EXPECT_EQ(timer->getMaxHearts(), 15);
    timer->setMaxHearts(18);
    EXPECT_EQ(timer->getMaxHearts(), 18);
}

TEST_F(HeartTimer, PauseAndResume_SaveAndGrantWhatFellDueMeanwhile)
{
    HeartSystemUtil* timer = HeartSystemUtil::getInstance();
    timer->setCurHearts(9);
    timer->setCurTime(30);
    timer->pause();
    // Only the clock moves, no frame runs. Hearts fall due after 30 and 390 of the 400 s, and the
    // next at 750 leaves 350.
    engine::Clock::advance(30 + 360 + 10);
    timer->resume();
    EXPECT_EQ(timer->getCurHearts(), 11);
    EXPECT_EQ(timer->getCurTime(), 350);
    EXPECT_EQ(queuedRecords(), "[{\"action\":1,\"count\":2,\"type\":4}]\n");
}

TEST_F(HeartTimer, Launch_ASaveThatCannotBeReadGrantsAndQueuesNothing)
{
    // A fixed seed gives the same noise on every run.
    std::mt19937 random(7);
    std::string noise(8192, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(random());
    }
    std::ofstream(folder_->file("usr"), std::ios::binary) << noise;
    // Launches repeatedly, since what one launch does with the unreadable file must not turn into
    // a grant at the next. Two seconds of frames let a countdown of 0 come due if one were
    // running.
    for (int launch = 0; launch < 3; ++launch) {
        SCOPED_TRACE(launch);
        restartServices();
        HeartSystemUtil::getInstance();
        runFrames(60 * 2);
        EXPECT_EQ(queuedRecords(), "null\n");
    }
}

// Another connection holds the save in an exclusive lock for `seconds`.
std::thread lockSaveFor(const std::string& path, int seconds)
{
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    // Runs on the calling thread, so the lock is already held when the function returns; taken
    // inside the new thread, it could come after the launch under test.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The caller must join the returned thread: destroying a joinable std::thread ends the
    // program. The captures are copies because the locals are gone by then.
    return std::thread([other, seconds] {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
}

TEST_F(HeartTimer, Launch_ASaveLockedForAMomentIsReadOnceTheLockGoes)
{
    saveHearts(5, kStartSeconds, 200);
    restartServices();
    std::thread holder = lockSaveFor(folder_->file("usr"), 1);

    const HeartSystemUtil* timer = HeartSystemUtil::getInstance();
    holder.join();

    EXPECT_EQ(timer->getCurHearts(), 5);
    EXPECT_EQ(timer->getCurTime(), 200);
    EXPECT_EQ(queuedRecords(), "null\n");
}

TEST_F(HeartTimer, Launch_ASaveLockedPastTheWaitIsLeftAsItIsAndQueuesNothing)
{
    saveHearts(5, kStartSeconds, 200);
    restartServices();
    std::thread holder = lockSaveFor(folder_->file("usr"), 5);

    // The wait for the lock takes real time, so it is measured with steady_clock and not with the
    // engine clock that the tests set.
    const auto start = std::chrono::steady_clock::now();
    HeartSystemUtil* timer = HeartSystemUtil::getInstance();
    const auto launch = std::chrono::steady_clock::now() - start;
    runFrames(60 * 2);
    timer->pause();
    EXPECT_EQ(queuedRecords(), "null\n");
    EXPECT_LT(launch, std::chrono::seconds(5)) << "one wait for the lock, not one per statement";
    // Must come before savedHearts(), which reads the save again and needs the lock gone. The 5
    // hearts show that neither the frames nor pause() replaced the stored state.
    holder.join();

    EXPECT_EQ(savedHearts().hearts, 5);
}
