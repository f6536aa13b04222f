/*
 * Checks the generated level database through the SQLite command line tool, which returns an exit
 * code and lines of text. The tests go from the outside in: the row count and read-only mode, then
 * the column names and types, then the values of each row. Each query's exit code is asserted
 * before its lines are used.
 */
#include <gtest/gtest.h>

#include <regex>

#include "AssetPaths.h"
#include "SqliteTool.h"

namespace {

std::string database() { return generatedTree() + "/db"; }

}  // namespace

TEST(AssetLevelDatabase, OpensReadOnlyWithOneRowPerLevel)
{
    const SqliteTool::Result count = SqliteTool::query(database(), "SELECT count(*), min(level_num), max(level_num) FROM tb_map;");
    ASSERT_EQ(count.exitCode, 0);
    // One row comes back as one line with its columns joined by bars: 100 rows, lowest level 1,
    // highest level 100.
    ASSERT_EQ(count.lines, std::vector<std::string>{"100|1|100"});

    // Opened read-only, a write is refused: the tool really honours the mode.
    const SqliteTool::Result write = SqliteTool::query(database(), "DELETE FROM tb_map;");
    EXPECT_NE(write.exitCode, 0);
    // front() needs a line to exist, so an empty answer ends the test here.
    ASSERT_FALSE(write.lines.empty());
    EXPECT_NE(write.lines.front().find("readonly"), std::string::npos) << write.lines.front();
}

TEST(AssetLevelDatabase, ColumnsHoldTheTypesTheGameReads)
{
    const SqliteTool::Result info = SqliteTool::query(database(), "SELECT name, type FROM pragma_table_info('tb_map');");
    ASSERT_EQ(info.exitCode, 0);
    const std::vector<std::string> expected = {"level_num|INTEGER", "map_name|TEXT", "a_score|INTEGER",
                                               "b_score|INTEGER",   "c_score|INTEGER", "SPrate|TEXT",
                                               "SPnum|INTEGER",     "boss_blood|INTEGER"};
    // The whole list is compared in order, so an added, missing or moved column fails too.
    EXPECT_EQ(info.lines, expected);

    // Stored values, not just declared ones: plain text and integers, nothing encoded.
    const SqliteTool::Result kinds = SqliteTool::query(
        database(), "SELECT DISTINCT typeof(map_name), typeof(a_score), typeof(b_score), typeof(c_score), "
                    "typeof(SPrate), typeof(SPnum), typeof(boss_blood) FROM tb_map;");
    ASSERT_EQ(kinds.exitCode, 0);
    // DISTINCT folds all rows into one line when their types agree; a single row with another type
    // adds a second line and fails.
    EXPECT_EQ(kinds.lines, std::vector<std::string>{"text|integer|integer|integer|text|integer|integer"});
}

TEST(AssetLevelDatabase, RowsFollowTheLevelRules)
{
    const SqliteTool::Result rows = SqliteTool::query(
        database(), "SELECT level_num, map_name, a_score, b_score, c_score, SPrate, SPnum, boss_blood "
                    "FROM tb_map ORDER BY level_num;");
    ASSERT_EQ(rows.exitCode, 0);
    ASSERT_EQ(rows.lines.size(), 100u);
    const std::regex rate("[0-9]\\.[0-9][0-9]\\.[0-9][0-9]\\.[0-9]");
    int bossLevels = 0;
    for (const std::string& line : rows.lines) {
        const std::vector<std::string> c = SqliteTool::columns(line);
        // The fields are read by index below, so a line with another number of columns must stop
        // the test.
        ASSERT_EQ(c.size(), 8u) << line;
        const int level = std::stoi(c[0]);
        // The board reads "maps/" + map_name, and downloads are named by level number.
        EXPECT_EQ(c[1], std::to_string(level)) << line;
        const int a = std::stoi(c[2]), b = std::stoi(c[3]), cs = std::stoi(c[4]);
        EXPECT_TRUE(0 < a && a < b && b < cs) << "star scores must ascend: " << line;
        EXPECT_EQ(c[5].size(), 9u) << line;
        EXPECT_TRUE(std::regex_match(c[5], rate)) << line;
        EXPECT_GE(std::stoi(c[6]), 0) << line;
        const int blood = std::stoi(c[7]);
        if (level % 25 == 0) {
            ++bossLevels;
            EXPECT_GT(blood, 0) << "every 25th level is a boss level: " << line;
            EXPECT_EQ(blood % 100, 0) << "each strike takes 100: " << line;
        } else {
            EXPECT_EQ(blood, 0) << line;
        }
    }
    // Levels 25, 50, 75 and 100.
    EXPECT_EQ(bossLevels, 4);
}
