/*
 * Checks how a board comes into being from map bytes and how its cells behave afterwards. A map is
 * an 8-byte header, rows then columns, followed by three characters per cell, a two-letter token
 * and a colour, from row 0 upward. Most tests pass such bytes straight to the map constructor
 * along with a boss-level flag and a name for log messages. The running-level tests use the
 * constructor without arguments, which finds its file through the current round record in the
 * shared CounterUtility, so that record has to be set before the map is made and cleared
 * afterwards.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingBall.h"
#include "BoardTestSupport.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/MapFileReader.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

using boardtest::BoardTest;
using boardtest::loadBoard;
using boardtest::mapFile;
using boardtest::MapPtr;
using boardtest::NodePtr;

// The example of the map format: row 0 No0 No1 Nd0, row 1 Sp2 Ky3 Wd4.
const std::string kExampleCells = "No0No1Nd0Sp2Ky3Wd4";

class MapLoadingTest : public BoardTest {};

// Gives the cell names in list order, so that a whole board can be compared in one expectation.
std::vector<std::string> namesOf(const LogicMap& map)
{
    std::vector<std::string> names;
    for (const LogicNode* cell : map.cells) {
        names.push_back(cell->name);
    }
    return names;
}

TEST_F(MapLoadingTest, MapFile_ExampleOnOrdinaryLevelKeepsCellsInRowOrder)
{
    const MapPtr map(new LogicMap(mapFile(2, 3, kExampleCells), false, "example"));

    ASSERT_TRUE(map->hasBoard());
    EXPECT_EQ(map->rows, 2);
    EXPECT_EQ(map->cols, 3);
    EXPECT_EQ(namesOf(*map), (std::vector<std::string>{"No0", "No1", "Nd0", "Sp2", "Ky3", "Wd4"}));
    // Index 4 on a board three columns wide is row 4 / 3 = 1, column 4 % 3 = 1.
    const LogicNode* friendCell = map->cells.at(4);
    EXPECT_EQ(friendCell->coordinate, makeMapCoordinate(1, 1));
    EXPECT_EQ(friendCell->controller->kind, NodeKindFriend);
    EXPECT_EQ(friendCell->color, 3);
    // Every cell but Nd0 counts, the block and the trapped friend included: 6 - 1 = 5.
    EXPECT_EQ(map->initialBallCount, 5);
    for (std::size_t index = 0; index < map->cells.size(); ++index) {
        const LogicNode* cell = map->cells.at(index);
        // The list position and the coordinate must convert into each other, since callers reach
        // cells both ways.
        EXPECT_EQ(map->getIndexOf(cell->coordinate), static_cast<int>(index));
        EXPECT_EQ(cell->map, map.get());
        EXPECT_FALSE(cell->visited);
        EXPECT_FALSE(cell->doubleTexture);
    }
}

TEST_F(MapLoadingTest, MapFile_ExampleOnBossLevelHasNoFriend)
{
    const MapPtr map(new LogicMap(mapFile(2, 3, kExampleCells), true, "example"));

    // On a boss level the friend token turns into an ordinary empty cell, colour included, so Ky3
    // leaves no trace and the count falls from 5 to 4.
    const LogicNode* formerFriend = map->cells.at(4);
    EXPECT_EQ(formerFriend->name, "Nd0");
    EXPECT_EQ(formerFriend->controller->kind, NodeKindEmpty);
    EXPECT_EQ(formerFriend->color, 0);
    EXPECT_EQ(map->initialBallCount, 4);
}

TEST_F(MapLoadingTest, MapFile_EveryTokenTakesItsKindOnEitherLevel)
{
    struct Case {
        std::string cell;
        int ordinaryKind;
        std::string ordinaryName;
        int ordinaryColour;
        int bossKind;
        std::string bossName;
        int bossColour;
    };
    // Three groups depend on the level: Ai and Dp become boss cells only on a boss level and are
    // empty elsewhere, while Ky is a friend only on an ordinary level. An empty cell drops its
    // colour digit, so Nd4 reads back as Nd0 with colour 0.
    const std::vector<Case> cases{
        {"Nd0", NodeKindEmpty, "Nd0", 0, NodeKindEmpty, "Nd0", 0},
        {"Nd4", NodeKindEmpty, "Nd0", 0, NodeKindEmpty, "Nd0", 0},
        {"No3", NodeKindPlain, "No3", 3, NodeKindPlain, "No3", 3},
        {"No7", NodeKindPlain, "No7", 7, NodeKindPlain, "No7", 7},
        {"Sp2", NodeKindSpreading, "Sp2", 2, NodeKindSpreading, "Sp2", 2},
        {"Pr4", NodeKindPaint, "Pr4", 4, NodeKindPaint, "Pr4", 4},
        {"Wd0", NodeKindBlock, "Wd0", 0, NodeKindBlock, "Wd0", 0},
        {"St5", NodeKindTwoHit, "St5", 5, NodeKindTwoHit, "St5", 5},
        {"Mo0", NodeKindGold, "Mo0", 0, NodeKindGold, "Mo0", 0},
        {"Ai3", NodeKindEmpty, "Nd0", 0, NodeKindBossBody, "", 0},
        {"Dp3", NodeKindEmpty, "Nd0", 0, NodeKindBossAnchor, "", 0},
        {"Ga1", NodeKindStone, "Ga1", 1, NodeKindStone, "Ga1", 1},
        {"Mt0", NodeKindSteel, "Mt0", 0, NodeKindSteel, "Mt0", 0},
        {"Bm0", NodeKindBomb, "Bm0", 0, NodeKindBomb, "Bm0", 0},
        {"Ky6", NodeKindFriend, "Ky6", 6, NodeKindEmpty, "Nd0", 0},
    };
    for (const Case& c : cases) {
        for (const bool isBossLevel : {false, true}) {
            SCOPED_TRACE(c.cell + (isBossLevel ? " on a boss level" : " on an ordinary level"));
            // A board of one cell keeps the tokens apart, so the ball count below speaks for this
            // token alone.
            const MapPtr map(new LogicMap(mapFile(1, 1, c.cell), isBossLevel, "token"));
            ASSERT_TRUE(map->hasBoard());
            const LogicNode* cell = map->cells.at(0);
            EXPECT_EQ(cell->controller->kind, isBossLevel ? c.bossKind : c.ordinaryKind);
            EXPECT_EQ(cell->name, isBossLevel ? c.bossName : c.ordinaryName);
            EXPECT_EQ(cell->color, isBossLevel ? c.bossColour : c.ordinaryColour);
            // Boss cells have no name and still count as occupied.
            EXPECT_EQ(map->initialBallCount, cell->name == "Nd0" ? 0 : 1);
        }
    }
}

TEST_F(MapLoadingTest, MapFile_ColourCharacterThatIsNoDigitGivesColourZero)
{
    const MapPtr map(new LogicMap(mapFile(1, 2, "NoxNo9"), false, "colours"));

    // The name keeps the character as it was read; only the numeric colour falls back to 0. Such a
    // cell does not make the file invalid.
    EXPECT_EQ(map->cells.at(0)->name, "Nox");
    EXPECT_EQ(map->cells.at(0)->color, 0);
    EXPECT_EQ(map->cells.at(1)->color, 9);
}

TEST_F(MapLoadingTest, MapFile_LargestAndSmallestBoardsAreRead)
{
    // These are the two ends of the accepted range, 1..200 rows by 1..16 columns; the larger board
    // holds 3200 cells. The sizes one step outside are among the refused files below.
    for (const auto& [rows, cols] : std::vector<std::pair<int, int>>{{1, 1}, {200, 16}}) {
        std::string cells;
        for (int i = 0; i < rows * cols; ++i) {
            cells += "No1";
        }
        const MapPtr map(new LogicMap(mapFile(rows, cols, cells), false, "bounds"));
        EXPECT_EQ(map->getCurrentBallNum(), rows * cols);
    }
}

TEST_F(MapLoadingTest, MapFile_DamagedFileIsRefusedWithNoBoard)
{
    struct Case {
        std::string what;
        std::vector<unsigned char> bytes;
        std::string logged;
    };
    // A 2 x 3 board needs 8 + 2 x 3 x 3 = 26 bytes exactly, so one byte either way must be
    // refused.
    std::vector<unsigned char> oneByteLong = mapFile(2, 3, kExampleCells);
    oneByteLong.push_back('0');
    std::vector<unsigned char> oneByteShort = mapFile(2, 3, kExampleCells);
    oneByteShort.pop_back();
    // The cases with bad dimensions show that the range is checked before the length. 201 x 1
    // comes with 603 bytes of cells, just what it would need, so only the range can refuse it, and
    // the huge header must be turned down before its product is relied on. The unknown token is
    // logged as its two character codes, 'X' 0x58 and 'x' 0x78, with column and row.
    const std::vector<Case> cases{
        {"empty file", {}, "0 bytes, shorter than its 8-byte header"},
        {"short header", {2, 0, 0, 0, 3, 0, 0}, "7 bytes, shorter than its 8-byte header"},
        {"header without cells", mapFile(2, 3, ""), "8 bytes, expected 26 for 2 x 3"},
        {"one byte short", oneByteShort, "25 bytes, expected 26"},
        {"one byte long", oneByteLong, "27 bytes, expected 26"},
        {"no rows", mapFile(0, 3, ""), "0 rows x 3 columns, outside 1..200 x 1..16"},
        {"no columns", mapFile(2, 0, ""), "2 rows x 0 columns"},
        {"negative rows", mapFile(-1, 3, "No0No0No0"), "-1 rows x 3 columns"},
        {"too many rows", mapFile(201, 1, std::string(603, 'x')), "201 rows x 1 columns"},
        {"too many columns", mapFile(1, 17, std::string(51, 'x')), "1 rows x 17 columns"},
        {"huge header", mapFile(0x7fffffff, 0x7fffffff, kExampleCells), "2147483647 rows x 2147483647 columns"},
        {"unknown token", mapFile(2, 3, "No0No1Nd0Sp2Xx3Wd4"), "unknown token 0x5878 at (1, 1)"},
        {"token in lower case", mapFile(1, 1, "no0"), "unknown token 0x6e6f at (0, 0)"},
        {"garbage", mapFile(1, 2, std::string("\x01\xff\x80\x00\x7f\x10", 6)), "unknown token 0x01ff at (0, 0)"},
        {"two friends", mapFile(1, 3, "Ky0No1Ky2"), "2 trapped friends, at most one is allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        const MapPtr map(new LogicMap(c.bytes, false, "maps/12"));

        // A refused file leaves a usable but empty map: zero dimensions, null lookups and no
        // balls, even if the fault sits in a late cell.
        EXPECT_FALSE(map->hasBoard());
        EXPECT_EQ(map->rows, 0);
        EXPECT_EQ(map->cols, 0);
        EXPECT_EQ(map->getNodeAt(makeMapCoordinate(0, 0)), nullptr);
        EXPECT_EQ(map->getLowestNode(), nullptr);
        EXPECT_EQ(map->initialBallCount, 0);
        EXPECT_TRUE(log.contains("logic map maps/12: " + c.logged)) << log.text();
    }
}

TEST_F(MapLoadingTest, MapFile_TwoFriendsOnBossLevelAreTwoEmptyCells)
{
    const MapPtr map(new LogicMap(mapFile(1, 3, "Ky0No1Ky2"), true, "boss"));

    ASSERT_TRUE(map->hasBoard());
    // The limit of one friend does not apply here, because both friend cells load as empty; only
    // No1 is left to count.
    EXPECT_EQ(map->getCurrentBallNum(), 1);
}

TEST_F(MapLoadingTest, RefusedBoard_StillDealsShots)
{
    const MapPtr map(new LogicMap({}, false, "none"));

    // Dealing must not depend on a board being present. The shot belongs to no cell yet, which the
    // coordinate (-1, -1) expresses.
    const NodePtr shot(map->getNextBullet());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->controller->kind, NodeKindPlain);
    EXPECT_EQ(shot->coordinate, makeMapCoordinate(-1, -1));
}

TEST_F(MapLoadingTest, Loader_ResetsClearedShare)
{
    // The counters are a singleton, so a share left over from an earlier round would carry into
    // the new one unless loading cleared it.
    CounterUtility::getInstance()->clearPercent = 55;

    const MapPtr map(new LogicMap(mapFile(2, 3, kExampleCells), false, "example"));

    EXPECT_EQ(CounterUtility::getInstance()->clearPercent, 0);
}

// Adds the file and the round record that the constructor without arguments depends on. The tests
// write a map, name it in a record and then build the map.
class RunningLevelMapTest : public MapLoadingTest {
protected:
    void TearDown() override
    {
        // The record sits in a singleton and would outlive the test; the test for a missing record
        // needs none to be set.
        CounterUtility::getInstance()->setCurrentRoundInfo(nullptr);
        MapLoadingTest::TearDown();
    }

    std::string writeMap(const std::string& mapName, const std::vector<unsigned char>& bytes)
    {
        const std::string folder = engine::FileUtils::getInstance()->getWritablePath() + "maps/";
        engine::FileUtils::getInstance()->createDirectory(folder);
        const std::string path = folder + mapName;
        // Binary mode keeps the bytes unchanged. The stream is a temporary that closes at the end
        // of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Makes the named map the current level. A bossBlood above zero makes it a boss level, zero an
    // ordinary one.
    void runLevel(const std::string& mapName, int bossBlood)
    {
        auto record = engine::RefPtr<CellData>::adopt(new CellData());
        record->mapName = mapName;
        record->bossBlood = bossBlood;
        CounterUtility::getInstance()->setCurrentRoundInfo(std::move(record));
    }
};

TEST_F(RunningLevelMapTest, RunningLevel_ReadsItsMapFromWritableFolder)
{
    for (const int bossBlood : {0, 300}) {
        SCOPED_TRACE(bossBlood);
        const std::string path = writeMap("12", mapFile(2, 3, kExampleCells));
        runLevel("12", bossBlood);
        engine::LogCapture log;

        const MapPtr map(new LogicMap());

        EXPECT_TRUE(log.contains("logic map path:" + path)) << log.text();
        // The same file gives 5 balls on an ordinary level and 4 on a boss level, where the friend
        // cell is emptied, so the count shows that bossBlood reached the loader.
        EXPECT_EQ(map->initialBallCount, bossBlood == 0 ? 5 : 4);
    }
}

TEST_F(RunningLevelMapTest, RunningLevel_ReadsTheShippedMapInPlaceUntilOneIsDownloaded)
{
    const std::string shipped = std::string(QF_BUILD_DIR) + "/assets/maps/7";
    const std::vector<unsigned char> shippedBytes = engine::FileUtils::getInstance()->getDataFromFile(shipped);
    // The checks below index bytes 0 and 4 of the header, so stop here if the file is too short to
    // have them.
    ASSERT_GE(shippedBytes.size(), 8u) << "the build's resource tree has no map 7";
    runLevel("7", 0);
    {
        engine::LogCapture log;
        const MapPtr map(new LogicMap());
        // The newline ends the expected path, so a longer path that merely starts with this one
        // does not match.
        EXPECT_TRUE(log.contains("logic map path:" + shipped + "\n")) << log.text();
        // The low byte of each header number is enough, as valid boards have at most 200 rows and
        // 16 columns.
        EXPECT_EQ(map->rows, shippedBytes[0]);
        EXPECT_EQ(map->cols, shippedBytes[4]);
    }
    // From here on a file of the same name exists in the writable folder, and it must win over the
    // shipped one without any change to the round record.
    const std::string downloaded = writeMap("7", mapFile(2, 3, kExampleCells));
    {
        engine::LogCapture log;
        const MapPtr map(new LogicMap());
        EXPECT_TRUE(log.contains("logic map path:" + downloaded)) << log.text();
        EXPECT_EQ(map->initialBallCount, 5);
    }
    // Neither load may write to the shipped file.
    EXPECT_EQ(engine::FileUtils::getInstance()->getDataFromFile(shipped), shippedBytes);
    // A copy left behind would be chosen ahead of the shipped map by the next reader of level 7 in
    // this folder.
    std::filesystem::remove(downloaded);
}

TEST_F(RunningLevelMapTest, RunningLevel_NeitherDownloadedNorShippedGivesNoBoard)
{
    runLevel("no-such-level", 0);
    engine::LogCapture log;

    const MapPtr map(new LogicMap());

    EXPECT_FALSE(map->hasBoard());
    // A file that cannot be found is read as zero bytes and then refused by the header check, so
    // it needs no error path of its own.
    EXPECT_TRUE(log.contains("maps/no-such-level: 0 bytes")) << log.text();
}

TEST_F(RunningLevelMapTest, RunningLevel_AFileLargerThanAFullBoardIsRefusedUnread)
{
    const std::string path = writeMap("12", mapFile(2, 3, kExampleCells));
    // The largest valid map takes 8 + 200 x 16 x 3 = 9608 bytes. Growing the file to 9609 keeps
    // the valid header and cells at its start, so the refusal can only come from the size.
    std::filesystem::resize_file(path, MapFileReader::kMaxFileBytes + 1);
    runLevel("12", 0);
    engine::LogCapture log;

    const MapPtr map(new LogicMap());

    EXPECT_FALSE(map->hasBoard());
    EXPECT_TRUE(log.contains(path + ": 9609 bytes, more than the 9608 this file may hold; not read")) << log.text();
}

TEST_F(RunningLevelMapTest, RunningLevel_MissingRecordIsLogged)
{
    // No level is started here, so there is no record to take a map name from.
    engine::LogCapture log;

    const MapPtr map(new LogicMap());

    EXPECT_FALSE(map->hasBoard());
    EXPECT_TRUE(log.contains("mapInfo is null")) << log.text();
}

TEST_F(MapLoadingTest, GetNodeAt_OutsideGridIsNull)
{
    const MapPtr map(new LogicMap(mapFile(2, 3, kExampleCells), false, "example"));
    const NodePtr source(LogicNode::nodeWithTexture("No", 5, map.get()));

    // Row and column must each be checked: (3, 0) would compute to index 0 x 3 + 3 = 3, which is a
    // real cell, Sp2 in the next row.
    for (const MapCoordinate outside : {makeMapCoordinate(0, 2), makeMapCoordinate(3, 0), makeMapCoordinate(-1, 0),
                                        makeMapCoordinate(0, -1)}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(map->getNodeAt(outside), nullptr);
        EXPECT_EQ(map->getIndexOf(outside), -1);
        EXPECT_EQ(map->makeNodeAt(outside, source.get()), nullptr);
    }
    // The failed writes must not have touched any cell, least of all the one a wrapped index would
    // hit.
    EXPECT_EQ(namesOf(*map), (std::vector<std::string>{"No0", "No1", "Nd0", "Sp2", "Ky3", "Wd4"}));
    EXPECT_EQ(map->getNodeAt(makeMapCoordinate(2, 1))->name, "Wd4");
}

TEST_F(MapLoadingTest, MakeNodeAt_RewritesCellInPlace)
{
    const MapPtr map(new LogicMap(mapFile(2, 3, kExampleCells), false, "example"));
    LogicNode* cell = map->getNodeAt(makeMapCoordinate(2, 0));
    LogicController* controller = cell->controller;
    cell->mark = 1;
    NodePtr source(LogicNode::nodeWithTexture("Mt", 0, map.get()));
    // An off-board coordinate on the source shows that makeNodeAt does not take the position over
    // from it.
    source->coordinate = makeMapCoordinate(-1, -1);

    // The cell object and its controller stay the same, so pointers held elsewhere remain valid.
    // Name, kind and colour come from the source; coordinate and mark are the cell's own and
    // survive.
    EXPECT_EQ(map->makeNodeAt(makeMapCoordinate(2, 0), source.get()), cell);

    EXPECT_EQ(map->cells.at(2), cell);
    EXPECT_EQ(cell->controller, controller);
    EXPECT_EQ(cell->name, "Mt0");
    EXPECT_EQ(cell->controller->kind, NodeKindSteel);
    EXPECT_EQ(cell->coordinate, makeMapCoordinate(2, 0));
    EXPECT_EQ(cell->mark, 1);
}

TEST_F(MapLoadingTest, RemoveNodeAt_EmptiesCellAndForgetsItsBall)
{
    const MapPtr map(new LogicMap(mapFile(2, 3, kExampleCells), false, "example"));
    LogicNode* cell = map->getNodeAt(makeMapCoordinate(1, 0));
    std::vector<std::string> views;
    boardtest::RecordingBall ball("", views);
    // The ball lives on this test's stack and the cell merely points to it, so removal has to drop
    // the pointer.
    cell->ball = &ball;

    map->removeNodeAt(makeMapCoordinate(1, 0));

    EXPECT_EQ(cell->name, "Nd0");
    EXPECT_EQ(cell->controller->kind, NodeKindEmpty);
    EXPECT_EQ(cell->color, 0);
    EXPECT_EQ(cell->ball, nullptr);
    EXPECT_EQ(map->getCurrentBallNum(), 4);
}

TEST_F(MapLoadingTest, GetLowestNode_IsFirstOccupiedCellInListOrder)
{
    // Rows are written top down, so the middle line is row 1 and No3 stands at (4, 1).
    const MapPtr map = loadBoard({
        "Nd0 Nd0 Nd0 Nd0 Nd0",
        "Nd0 Nd0 Nd0 Nd0 No3",
        "Nd0 Nd0 Nd0 Nd0 Nd0",
    });
    EXPECT_EQ(map->getLowestNode()->coordinate, makeMapCoordinate(4, 1));
    EXPECT_EQ(map->getCurrentBallNum(), 1);

    map->removeNodeAt(makeMapCoordinate(4, 1));

    // With the last ball gone there is no lowest cell, and callers have to expect null.
    EXPECT_EQ(map->getLowestNode(), nullptr);
    EXPECT_EQ(map->getCurrentBallNum(), 0);
}

TEST_F(MapLoadingTest, NodeWithTexture_NamesNodeByTokenAndColour)
{
    struct Case {
        const char* token;
        int colour;
        std::string name;
        int kind;
    };
    // Nodes made directly from Ai and Dp keep their token names and get the two token kinds,
    // unlike the nameless boss cells that a boss level's file produces.
    const std::vector<Case> cases{
        {"Nd", 0, "Nd0", NodeKindEmpty},   {"No", 7, "No7", NodeKindPlain},       {"Sp", 1, "Sp1", NodeKindSpreading},
        {"Pr", 2, "Pr2", NodeKindPaint},   {"Wd", 0, "Wd0", NodeKindBlock},       {"St", 3, "St3", NodeKindTwoHit},
        {"Mo", 0, "Mo0", NodeKindGold},    {"Ai", 0, "Ai0", NodeKindBossBodyToken}, {"Dp", 4, "Dp4", NodeKindBossAnchorToken},
        {"Ga", 0, "Ga0", NodeKindStone},   {"Mt", 0, "Mt0", NodeKindSteel},       {"Bm", 0, "Bm0", NodeKindBomb},
        {"Ky", 5, "Ky5", NodeKindFriend},
    };
    for (const Case& c : cases) {
        const NodePtr node(LogicNode::nodeWithTexture(c.token, c.colour, nullptr));
        ASSERT_NE(node, nullptr) << c.token;
        EXPECT_EQ(node->name, c.name);
        EXPECT_EQ(node->controller->kind, c.kind);
        EXPECT_EQ(node->color, c.colour);
        EXPECT_EQ(node->coordinate, makeMapCoordinate(-1, -1));
    }
    engine::LogCapture log;
    // An unknown token yields null and a log line, not an empty node, so callers with variable
    // tokens must check the result.
    EXPECT_EQ(LogicNode::nodeWithTexture("Zz", 0, nullptr), nullptr);
    EXPECT_TRUE(log.contains("unknown token \"Zz\""));
}

TEST_F(MapLoadingTest, IsClear_SameColourAndKindOrSpreadingWithPlain)
{
    struct Case {
        const char* tokenA;
        int colourA;
        const char* tokenB;
        int colourB;
        bool isClear;
    };
    // Colour must match in every case. Kinds must match too, except that spreading and plain balls
    // go together in either order; paint, two-hit and friend do not match a plain ball of their
    // colour.
    const std::vector<Case> cases{
        {"No", 2, "No", 2, true},  {"Sp", 2, "No", 2, true},  {"No", 2, "Sp", 2, true},
        {"Sp", 2, "Sp", 2, true},  {"No", 2, "Pr", 2, false}, {"St", 2, "No", 2, false},
        {"No", 2, "No", 3, false}, {"Sp", 2, "No", 3, false}, {"Ky", 2, "No", 2, false},
        {"St", 2, "St", 2, true},
    };
    for (const Case& c : cases) {
        const NodePtr a(LogicNode::nodeWithTexture(c.tokenA, c.colourA, nullptr));
        const NodePtr b(LogicNode::nodeWithTexture(c.tokenB, c.colourB, nullptr));
        EXPECT_EQ(LogicController::isClear(a.get(), b.get()), c.isClear) << a->name << " with " << b->name;
    }
}

TEST_F(MapLoadingTest, IsLight_PaintGoldFriendAndBossToken)
{
    // Of the two boss tokens only Ai is light; Dp is not.
    const std::vector<std::pair<const char*, bool>> cases{
        {"Pr", true}, {"Mo", true},  {"Ai", true},  {"Ky", true},  {"No", false},
        {"Sp", false}, {"St", false}, {"Wd", false}, {"Bm", false}, {"Dp", false},
    };
    for (const auto& [token, isLight] : cases) {
        const NodePtr node(LogicNode::nodeWithTexture(token, 1, nullptr));
        EXPECT_EQ(node->controller->isLight(node.get()), isLight) << token;
    }
}

}  // namespace
