/*
 * Checks that the generated level maps can be played, from single cells up to the run of all
 * levels. The maps are loaded once and shared by the tests, while the level database says which
 * levels have a boss. Ordinary and boss levels then get their own layout rules, and both use the
 * same search to show that a shot can get to its target. The last test compares the worlds, blocks
 * of 25 levels, with one another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "AssetPaths.h"
#include "LevelMap.h"
#include "SqliteTool.h"

namespace {

constexpr int kLevels = 100;
constexpr int kWorldSize = 25;

// The first two characters of each cell name a map may hold. Mt and Bm are listed here but refused
// by the cell test, which gives them a message of their own.
const std::set<std::string> kTokens = {"Nd", "No", "Sp", "Pr", "Wd", "St", "Mo", "Ai", "Dp", "Ga", "Mt", "Bm", "Ky"};
// For these the third character is a colour, limited to 0 to 6.
const std::set<std::string> kColoured = {"No", "Sp", "Pr", "St"};
// Cells a plain shot can clear, or passes (gold); blocks and two-hit balls wall.
const std::set<std::string> kOpenToShots = {"Nd", "No", "Sp", "Pr", "Mo"};

// Loaded on the first call and kept for the whole run; level n is at index n - 1. A file that does
// not load is reported in the test that happens to call first.
const std::vector<LevelMap>& maps()
{
    static const std::vector<LevelMap> all = [] {
        std::vector<LevelMap> loaded(kLevels);
        for (int level = 1; level <= kLevels; ++level) {
            std::string error;
            EXPECT_TRUE(loaded[level - 1].load(generatedTree() + "/maps/" + std::to_string(level), error)) << error;
        }
        return loaded;
    }();
    return all;
}

std::set<int> bossLevelsOfTheDatabase()
{
    const SqliteTool::Result rows =
        SqliteTool::query(generatedTree() + "/db", "SELECT level_num FROM tb_map WHERE boss_blood > 0;");
    EXPECT_EQ(rows.exitCode, 0);
    std::set<int> levels;
    for (const std::string& line : rows.lines) {
        levels.insert(std::stoi(line));
    }
    return levels;
}

// The lowest row with a cell that is not empty, or rows() when the whole map is empty, which
// callers can tell from a real row.
int lowestRow(const LevelMap& map)
{
    for (int y = 0; y < map.rows(); ++y) {
        for (int x = 0; x < map.cols(); ++x) {
            if (!map.isEmpty(x, y)) {
                return y;
            }
        }
    }
    return map.rows();
}

// A shot works its way up from under the field, through cells it can clear,
// until it can touch one of the targets.
bool shotCanReach(const LevelMap& map, const std::vector<LevelMap::Cell>& targets)
{
    std::set<LevelMap::Cell> goal;
    for (const LevelMap::Cell& t : targets) {
        for (const LevelMap::Cell& n : LevelMap::neighbours(t.first, t.second)) {
            // The goal is made of the cells beside the targets, not the targets themselves, since
            // a shot sticks next to what it touches.
            if (map.inside(n.first, n.second) && std::find(targets.begin(), targets.end(), n) == targets.end()) {
                goal.insert(n);
            }
        }
    }
    std::vector<LevelMap::Cell> queue;
    std::set<LevelMap::Cell> seen;
    for (int x = 0; x < map.cols(); ++x) {
        // The search starts from the empty cells of the bottom row; if there are none, nothing is
        // reachable.
        if (map.isEmpty(x, 0)) {
            queue.emplace_back(x, 0);
            seen.insert({x, 0});
        }
    }
    while (!queue.empty()) {
        // Taken from the back, so the search goes deep first. The order does not matter, as the
        // question is whether a way exists, not how long it is.
        const LevelMap::Cell cell = queue.back();
        queue.pop_back();
        if (goal.count(cell)) {
            return true;
        }
        for (const LevelMap::Cell& n : LevelMap::neighbours(cell.first, cell.second)) {
            // Cells are marked when they are queued, so each one enters the queue at most once and
            // the search ends. A goal cell must be open itself: one that holds a block is never
            // queued.
            if (map.inside(n.first, n.second) && !seen.count(n) && kOpenToShots.count(map.token(n.first, n.second))) {
                seen.insert(n);
                queue.push_back(n);
            }
        }
    }
    return false;
}

}  // namespace

TEST(AssetLevelMaps, EveryLevelHasANineColumnMapOfKnownCells)
{
    for (int level = 1; level <= kLevels; ++level) {
        const LevelMap& map = maps()[level - 1];
        ASSERT_EQ(map.cols(), 9) << "level " << level << ": the next-shot window ends at column 8";
        for (int y = 0; y < map.rows(); ++y) {
            for (int x = 0; x < map.cols(); ++x) {
                const std::string& name = map.name(x, y);
                const std::string token = name.substr(0, 2);
                ASSERT_TRUE(kTokens.count(token)) << "level " << level << " cell " << x << "," << y << " " << name;
                EXPECT_TRUE(name[2] >= '0' && name[2] <= '9') << "level " << level << " " << name;
                if (kColoured.count(token)) {
                    EXPECT_LE(name[2], '6') << "level " << level << ": playable colours are 0 to 6, " << name;
                }
                EXPECT_TRUE(token != "Mo" || name == "Mo0") << "level " << level << ": gold is written Mo0";
                EXPECT_TRUE(token != "Mt" && token != "Bm") << "level " << level << ": " << name << " is a shot";
            }
        }
    }
}

TEST(AssetLevelMaps, FieldHangsFromTheCeilingAboveEmptyRowsWithoutAGap)
{
    for (int level = 1; level <= kLevels; ++level) {
        const LevelMap& map = maps()[level - 1];
        const int lowest = lowestRow(map);
        // Without this an empty map would skip the row loop below and fail only on its count of
        // plain balls.
        ASSERT_LT(lowest, map.rows()) << "level " << level << " is empty";
        // Empty rows under the field keep the gun inside the grid's rows.
        EXPECT_GE(lowest, 10) << "level " << level;
        int plainBalls = 0;
        // From the lowest filled row to the ceiling, each row needs at least one ball.
        for (int y = lowest; y < map.rows(); ++y) {
            int balls = 0;
            for (int x = 0; x < map.cols(); ++x) {
                balls += map.isEmpty(x, y) ? 0 : 1;
                plainBalls += map.token(x, y) == "No" ? 1 : 0;
            }
            // A drop anchored on an empty row would take the whole board.
            EXPECT_GT(balls, 0) << "level " << level << ": row " << y << " is empty inside the field";
        }
        EXPECT_GE(plainBalls, 3) << "level " << level << ": three plain balls become gold on later levels";
    }
}

TEST(AssetLevelMaps, OrdinaryLevelsHoldOneFriendInTheCeilingThatAShotCanReach)
{
    const std::set<int> boss = bossLevelsOfTheDatabase();
    for (int level = 1; level <= kLevels; ++level) {
        // Boss levels have no friend and are checked in the next test.
        if (boss.count(level)) {
            continue;
        }
        const LevelMap& map = maps()[level - 1];
        const std::vector<LevelMap::Cell> friends = map.cellsOf("Ky");
        ASSERT_EQ(friends.size(), 1u) << "level " << level << ": a second friend would sweep without end";
        EXPECT_TRUE(map.cellsOf("Dp").empty() && map.cellsOf("Ai").empty()) << "level " << level;
        // In the top row the friend can never fall away with a drop.
        EXPECT_EQ(friends[0].second, map.rows() - 1) << "level " << level;
        EXPECT_TRUE(shotCanReach(map, friends)) << "level " << level << ": the friend is walled in";
    }
}

TEST(AssetLevelMaps, BossLevelsHoldTheBossWhereItIsStruckAndThrows)
{
    const std::set<int> boss = bossLevelsOfTheDatabase();
    EXPECT_EQ(boss, (std::set<int>{25, 50, 75, 100}));
    for (const int level : boss) {
        const LevelMap& map = maps()[level - 1];
        EXPECT_TRUE(map.cellsOf("Ky").empty()) << "level " << level << ": a boss level frees no friend";
        const std::vector<LevelMap::Cell> anchors = map.cellsOf("Dp");
        ASSERT_EQ(anchors.size(), 1u) << "level " << level;
        const auto [bx, by] = anchors[0];
        // The ring is not clipped, so an anchor at the edge of the grid yields cells outside it,
        // which no map cell can match.
        std::vector<LevelMap::Cell> body = LevelMap::neighbours(bx, by);
        std::vector<LevelMap::Cell> cells = map.cellsOf("Ai");
        // Sorted because the orders differ: neighbours starts with the row above, cellsOf with the
        // bottom row.
        std::sort(body.begin(), body.end());
        std::sort(cells.begin(), cells.end());
        EXPECT_EQ(cells, body) << "level " << level << ": the body is the ring around the anchor";
        // Throws go to rows by - 1 and by - 2 and below; the upper body hangs from the top row.
        EXPECT_GE(by, 2) << "level " << level;
        // With the anchor one row below the top, the two upper cells of its ring lie in the top
        // row.
        EXPECT_EQ(by, map.rows() - 2) << "level " << level;
        // With the anchor added the targets are all seven cells of the boss, so the goal holds
        // just the cells around it.
        body.push_back(anchors[0]);
        EXPECT_TRUE(shotCanReach(map, body)) << "level " << level << ": no shot reaches the boss";
    }
}

TEST(AssetLevelMaps, ColoursAndSpecialsArriveWorldByWorld)
{
    std::vector<int> worldColours(kLevels / kWorldSize, 0);
    std::vector<std::set<std::string>> worldKinds(kLevels / kWorldSize);
    for (int level = 1; level <= kLevels; ++level) {
        const LevelMap& map = maps()[level - 1];
        std::set<char> colours;
        std::set<std::string> kinds;
        for (int y = 0; y < map.rows(); ++y) {
            for (int x = 0; x < map.cols(); ++x) {
                const std::string token = map.token(x, y);
                if (kColoured.count(token)) {
                    colours.insert(map.name(x, y)[2]);
                }
                // What remains are the special kinds: empty cells, plain balls, friends and boss
                // parts are left out.
                if (token != "Nd" && token != "No" && token != "Ky" && token != "Dp" && token != "Ai") {
                    kinds.insert(token);
                }
            }
        }
        EXPECT_GE(colours.size(), 3u) << "level " << level;
        if (level <= 5) {
            EXPECT_TRUE(kinds.empty()) << "level " << level << ": the first levels teach plain shots";
        }
        // Level 25 gives 24 / 25 = 0 and level 26 gives 1.
        const int world = (level - 1) / kWorldSize;
        // The most colours found in any one level of the world, not the number of colours across
        // it; the kinds below are collected across the whole world.
        worldColours[world] = std::max(worldColours[world], static_cast<int>(colours.size()));
        worldKinds[world].insert(kinds.begin(), kinds.end());
    }
    for (std::size_t w = 1; w < worldColours.size(); ++w) {
        EXPECT_GE(worldColours[w], worldColours[w - 1]) << "world " << w + 1;
        // std::includes needs sorted ranges, which the sets provide. A world may add kinds but
        // must keep those of the world before.
        EXPECT_TRUE(std::includes(worldKinds[w].begin(), worldKinds[w].end(), worldKinds[w - 1].begin(),
                                  worldKinds[w - 1].end()))
            << "world " << w + 1 << " drops a kind";
    }
    // The steps above may be level, so these two ask for real growth from the first world to the
    // last.
    EXPECT_GT(worldColours.back(), worldColours.front());
    EXPECT_GT(worldKinds.back().size(), worldKinds.front().size());
}
