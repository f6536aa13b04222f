/*
 * Kills a process while it is saving round after round, and checks each time that the save file is
 * still whole. The parent forks a child that stores one number under all the property keys, then
 * under TotalScore, and reports it on a pipe once both are written. After the kill, the last
 * report tells the parent which values the file may hold: that round's or the next one's.
 */
#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/CounterUtility.h"
#include "SaveFileInspector.h"
#include "SaveFolder.h"
#include "engine/Log.h"

namespace {

const char* const kPropertyKeys[] = {"CurrentGold", "CurrentHeart", "CurrentColor", "CurrentBoom",
                                     "CurrentMock", "GameBoom",     "GameColor",    "GameMock",
                                     "LastTime",    "HeartTime",    "MaxHeartCount"};

// The child: stores round after round and reports each finished round on the
// pipe, until it is killed.
[[noreturn]] void writeRoundsUntilKilled(int reportPipe, int firstRound)
{
    alarm(60);  // never outlive a parent that died
    engine::Log::setEchoToStderr(false);
    CounterUtility* save = CounterUtility::getInstance();
    for (int round = firstRound;; ++round) {
        for (void (CounterUtility::*set)(int) :
             {&CounterUtility::setCurrentGold, &CounterUtility::setCurrentHeart, &CounterUtility::setCurrentColor,
              &CounterUtility::setCurrentBoom, &CounterUtility::setCurrentMock, &CounterUtility::setGameBoom,
              &CounterUtility::setGameColor, &CounterUtility::setGameMock, &CounterUtility::setLastTime,
              &CounterUtility::setHeartTime, &CounterUtility::setMaxHeartCount}) {
            (save->*set)(round);
        }
        save->saveData();
        save->setvalue(round, "TotalScore");
        // Sent after both writes, so a reported round is known to be stored. _exit ends the child
        // without running the exit handlers it inherited from the test program.
        if (write(reportPipe, &round, sizeof round) != sizeof round) {
            _exit(1);
        }
    }
}

// False at end of file, which comes once the child is dead and no write end is left open.
bool readRound(int reportPipe, int& round)
{
    return read(reportPipe, &round, sizeof round) == static_cast<ssize_t>(sizeof round);
}

TEST(SaveCrash, SaveKilledMidWriteOpensWholeWithOldOrNewValues)
{
    SaveFolder folder;
    folder.writeLevelDatabase(numberedLevels(10));
    CounterUtility::getInstance();
    CounterUtility::destroyInstance();  // no connection may cross the fork

    // Fixed moments, so every run kills at the same points of the loop.
    const struct {
        int reportsFirst;
        useconds_t extraWait;
    } kills[] = {{1, 0}, {3, 150}, {2, 700}, {5, 1900}, {1, 3100}, {8, 40}, {4, 5000}, {2, 260}};
    int iteration = 0;
    for (const auto& kill : kills) {
        // Each child counts from its own million, so a value left by an earlier child cannot pass
        // for one of this child's.
        const int firstRound = ++iteration * 1000000;
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            writeRoundsUntilKilled(reports[1], firstRound);
        }
        // The parent's copy of the write end must go, or the draining loop below would wait
        // forever instead of reaching end of file.
        close(reports[1]);
        int lastReported = 0;
        for (int i = 0; i < kill.reportsFirst; ++i) {
            ASSERT_TRUE(readRound(reports[0], lastReported));
        }
        usleep(kill.extraWait);
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Rounds finished between the last awaited report and the kill are still in the pipe.
        for (int round = 0; readRound(reports[0], round);) {
            lastReported = round;
        }
        close(reports[0]);

        SaveFileInspector save(folder.file("usr"));
        ASSERT_TRUE(save.isOpen());
        EXPECT_EQ(save.integrityCheck(), "ok") << "kill " << iteration;
        // The round being written when the kill came is either all there or not at all.
        const std::string properties = save.valueOf("CurrentGold");
        EXPECT_TRUE(properties == std::to_string(lastReported) || properties == std::to_string(lastReported + 1))
            << "kill " << iteration << ": " << properties << " after round " << lastReported;
        for (const char* key : kPropertyKeys) {
            EXPECT_EQ(save.valueOf(key), properties) << key;
        }
        // TotalScore is written second: with 2000003 reported, it may be 2000004 only if the
        // properties already are.
        const std::string single = save.valueOf("TotalScore");
        EXPECT_TRUE(single == std::to_string(lastReported) ||
                    (single == std::to_string(lastReported + 1) && properties == single))
            << "kill " << iteration << ": " << single;
    }
}

}  // namespace
