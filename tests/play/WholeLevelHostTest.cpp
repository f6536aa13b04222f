#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>
#include <sqlite3.h>

#include "BoardTestSupport.h"
#include "HostOutputs.h"
#include "HostProcess.h"
#include "SaveFileInspector.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPauseLayerTag = 156;
constexpr int kBallLayerTag = 152;

using hosttest::childByTag;
using hosttest::readFile;

// A 12 x 9 board, top row first, empty but for the given top rows.
std::vector<std::string> board(const std::vector<std::string>& topRows)
{
    std::vector<std::string> rows(12, "Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0");
    std::copy(topRows.begin(), topRows.end(), rows.begin());
    return rows;
}

// Taps straight up from the gun, the first at `first` seconds.
std::string tapsUp(double first, int count, double apart)
{
    std::ostringstream script;
    for (int tap = 0; tap < count; ++tap) {
        const double at = first + tap * apart;
        script << at << " 160 300 began\n" << at + 0.02 << " 160 300 ended\n";
    }
    return script.str();
}

// Whole levels in the `quillfire` program, headless, started by --level and
// played by a touch script over a writable folder the test prepares: the
// shipped level database and a map of the test's own for the level.
class WholeLevel : public ::testing::Test {
protected:
    void SetUp() override
    {
        writable_ = folder_ + "writable/";
        fs::create_directories(writable_ + "maps");
        fs::copy_file(std::string(QF_BUILD_DIR) + "/assets/db", writable_ + "db");
    }

    void writeMap(int level, const std::vector<std::string>& rowsTopDown) const
    {
        const std::vector<unsigned char> bytes = boardtest::mapPicture(rowsTopDown);
        std::ofstream(writable_ + "maps/" + std::to_string(level), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The level database's own statement, as its maker would change it.
    void setBossBlood(int level, int blood) const
    {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open((writable_ + "db").c_str(), &database), SQLITE_OK);
        const std::string update = "UPDATE tb_map SET boss_blood = " + std::to_string(blood) +
                                   " WHERE level_num = " + std::to_string(level);
        EXPECT_EQ(sqlite3_exec(database, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_changes(database), 1);
        sqlite3_close(database);
    }
    // The scene dump at the end of a run of `seconds`.
    Json::Value play(int level, double seconds, const std::string& touches) const
    {
        std::vector<std::string> arguments = {"--level",    std::to_string(level), "--headless",
                                              "--seconds",  std::to_string(seconds), "--writable",
                                              writable_,    "--dump",                folder_ + "dump.json",
                                              "--log",      folder_ + "log.txt"};
        if (!touches.empty()) {
            std::ofstream(folder_ + "touches.txt") << touches;
            arguments.insert(arguments.end(), {"--touches", folder_ + "touches.txt"});
        }
        std::string errors;
        EXPECT_EQ(HostProcess::run(arguments, &errors), 0) << errors;
        return hosttest::parseDump(readFile(folder_ + "dump.json"));
    }
    // The level's row of the save, read by SQLite itself.
    SaveFileInspector::LevelCell levelRow(int level) const
    {
        const SaveFileInspector save(writable_ + "usr");
        for (const SaveFileInspector::LevelCell& row : save.levelCells()) {
            if (row.level == level) {
                return row;
            }
        }
        ADD_FAILURE() << "no row of level " << level;
        return {};
    }
    // The result layer is up over an emptied field; which result, the save tells.
    static bool isResultShown(const Json::Value& dump)
    {
        const Json::Value results = childByTag(dump, kPauseLayerTag);
        return results["visible"].asBool() && childByTag(dump, kBallLayerTag)["children"].empty();
    }

    TempFolder temp_{"whole-level"};
    const std::string folder_ = temp_.path();
    std::string writable_;
};

const char* const kFriendRow = "Nd0 Nd0 Nd0 Nd0 Ky0 Nd0 Nd0 Nd0 Nd0";

TEST_F(WholeLevel, AShotStraightUpAtTheFriendWinsLevelTwo)
{
    writeMap(2, board({kFriendRow}));
    const Json::Value dump = play(2, 8.0, tapsUp(3.0, 1, 0.0));
    EXPECT_TRUE(isResultShown(dump));
    EXPECT_EQ(levelRow(3).locked, 0) << "the win opened level 3";
    const std::string log = readFile(folder_ + "log.txt");
    EXPECT_NE(log.find("quillfire: level 2 started"), std::string::npos);
}

TEST_F(WholeLevel, WithoutATouchTheFieldReachesTheDeadLineAndLevelTwoIsLost)
{
    writeMap(2, board({kFriendRow}));
    const Json::Value dump = play(2, 100.0, "");
    EXPECT_TRUE(isResultShown(dump));
    EXPECT_EQ(levelRow(3).locked, 1) << "a fail opens nothing";
    EXPECT_EQ(levelRow(2).lastScore, 0);
}

// A boss alone on the board, of one strike's health. The newest level being
// 1, the first shot is colour 1 whatever the board: it goes past the boss
// on its left. The second was dealt from the colours on the board, the
// boss's only, and strikes it from below.
TEST_F(WholeLevel, AShotThatStrikesTheBossWinsItsLevel)
{
    setBossBlood(25, 100);
    writeMap(25, board({"Nd0 Nd0 Nd0 Ai0 Ai0 Nd0 Nd0 Nd0 Nd0", "  Nd0 Nd0 Nd0 Ai0 Ai0 Nd0 Nd0 Nd0 Nd0",
                        "Nd0 Nd0 Nd0 Ai0 Dp0 Ai0 Nd0 Nd0 Nd0", "  Nd0 Nd0 Nd0 Ai0 Ai0 Nd0 Nd0 Nd0 Nd0"}));
    const Json::Value dump = play(25, 9.0, "3.0 40 470 began\n3.02 40 470 ended\n" + tapsUp(4.5, 1, 0.0));
    EXPECT_TRUE(isResultShown(dump));
    EXPECT_EQ(levelRow(26).locked, 0) << "the boss's defeat opened level 26";
}

TEST_F(WholeLevel, AnUnknownLevelIsRefusedWithTheReason)
{
    std::string errors;
    EXPECT_EQ(HostProcess::run({"--level", "4000", "--headless", "--frames", "1", "--writable", writable_}, &errors), 1);
    EXPECT_NE(errors.find("level 4000 cannot be started"), std::string::npos) << errors;
}

}  // namespace
