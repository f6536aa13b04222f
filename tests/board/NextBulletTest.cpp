/*
 * Checks which ball the map deals next and how it spends random numbers. Loading a map seeds the
 * generator from the clock, so a fixed clock makes each shot repeatable. The dealer gathers the
 * distinct colours in a window of rows above the lowest ball and draws one of them; if it finds
 * none it deals a random plain ball and sets roundPhase to 3. That phase lives in the shared
 * CounterUtility and stays at 3 once set, so tests that load several boards reset it before each
 * one.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "foundation/CounterUtility.h"
#include "board/GameRandom.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "engine/Clock.h"

namespace {

using boardtest::BoardTest;
using boardtest::loadBoard;
using boardtest::mapPicture;
using boardtest::MapPtr;
using boardtest::NodePtr;

class NextBulletTest : public BoardTest {
protected:
    // The loader seeds the generator with the clock's second.
    MapPtr loadWithSeed(const std::vector<std::string>& rowsTopDown, long seed, bool isBossLevel = false)
    {
        // The clock must be fixed before the map is built, because the constructor is what reads
        // it for the seed.
        engine::Clock::setFixedTime(seed);
        return MapPtr(new LogicMap(mapPicture(rowsTopDown), isBossLevel, "test"));
    }

    // Deals one shot and returns its name. Whatever the board holds, the shot has to be a plain
    // ball, so that is checked on every call.
    static std::string nextName(LogicMap& map)
    {
        const NodePtr shot(map.getNextBullet());
        EXPECT_EQ(shot->controller->kind, NodeKindPlain);
        return shot->name;
    }

    // A board of `rows` rows with the given cells placed and every other cell empty.
    static std::vector<std::string> sparseBoard(int rows, int cols, const std::vector<std::pair<MapCoordinate, std::string>>& balls)
    {
        // Indexed by row number from the bottom, matching MapCoordinate.
        std::vector<std::vector<std::string>> grid(static_cast<std::size_t>(rows),
                                                   std::vector<std::string>(static_cast<std::size_t>(cols), "Nd0"));
        for (const auto& [at, name] : balls) {
            grid[static_cast<std::size_t>(at.y)][static_cast<std::size_t>(at.x)] = name;
        }
        std::vector<std::string> picture;
        // The picture is written top row first, so the rows are emitted in reverse: with 40 rows,
        // grid[39] becomes the first line.
        for (auto row = grid.rbegin(); row != grid.rend(); ++row) {
            std::string line;
            for (const std::string& name : *row) {
                line += name + ' ';
            }
            picture.push_back(line);
        }
        return picture;
    }
};

// Nothing in these rows may be dealt: the colourful ball, gold, blocks,
// a two-hit ball and the friend.
const std::vector<std::string> kNoColourBoard{
    "No7 Mo0 Wd2 St3 Ky4 Ga5 No7 No7 No7",
};

TEST_F(NextBulletTest, NoColourInWindow_FixedSeedsGiveFixedBalls)
{
    // The drawn number alone decides here, so these names pin both the seeding and the fallback
    // draw.
    const std::vector<std::pair<long, std::string>> cases{{1, "No3"}, {2, "No4"}, {3, "No0"}};
    for (const auto& [seed, name] : cases) {
        SCOPED_TRACE(seed);
        CounterUtility::getInstance()->roundPhase = 0;
        const MapPtr map = loadWithSeed(kNoColourBoard, seed);

        EXPECT_EQ(nextName(*map), name);
        EXPECT_EQ(CounterUtility::getInstance()->roundPhase, 3);
    }
}

TEST_F(NextBulletTest, ColoursInWindow_FixedSeedDrawsAmongThem)
{
    const MapPtr map = loadWithSeed({"No4 No0 No2 No0 No4 No2 No0 No4 No2"}, 1);

    EXPECT_EQ(nextName(*map), "No2");
    EXPECT_EQ(CounterUtility::getInstance()->roundPhase, 0);
}

TEST_F(NextBulletTest, EveryChoiceTakesTwoNumbersFromTheGenerator)
{
    const MapPtr map = loadWithSeed({"No4 No0 No2"}, 5);
    nextName(*map);
    nextName(*map);
    // Two shots should have used four numbers, so this draw must equal the fifth of the same seed,
    // which the lines below compute directly from lrand48.
    const float next = GameRandom::draw();

    srand48(5);
    for (int i = 0; i < 4; ++i) {
        lrand48();
    }
    EXPECT_EQ(next, static_cast<float>(lrand48()) / 2147483648.0f);
}

TEST_F(NextBulletTest, DrawThatRoundsToOne_TakesLastColour)
{
    // The second number of this seed is 2^31 - 18, which rounds to 1.0f.
    constexpr long kSeedOfRoundedDraw = 18677795;
    // Confirms first that the seed really gives a draw of 1.0f here; otherwise the test would pass
    // without reaching the edge.
    srand48(kSeedOfRoundedDraw);
    lrand48();
    ASSERT_EQ(static_cast<float>(lrand48()) / 2147483648.0f, 1.0f);

    const MapPtr map = loadWithSeed({"No4 No0 No2"}, kSeedOfRoundedDraw);

    // The colours present are 0, 2 and 4. A draw of 1.0 times 3 would give index 3, one past the
    // end, so it has to be held to the last entry.
    EXPECT_EQ(nextName(*map), "No4");
}

TEST_F(NextBulletTest, EachPresentColourIsEquallyLikelyWhateverItsCount)
{
    const MapPtr map = loadWithSeed({"No1 No1 No1 No1 No1 No1 No1 No1 No5"}, 7);
    int fives = 0;
    constexpr int kDraws = 2000;
    for (int i = 0; i < kDraws; ++i) {
        const std::string name = nextName(*map);
        ASSERT_TRUE(name == "No1" || name == "No5") << name;
        fives += name == "No5" ? 1 : 0;
    }
    // An even choice gives about 1000 fives, with 200 allowed either way. Weighting by the number
    // of balls would give only about 2000 / 9 = 222.
    EXPECT_NEAR(fives, kDraws / 2, kDraws / 10);
}

TEST_F(NextBulletTest, Window_RunsTenRowsAboveLowestBall)
{
    struct Case {
        std::string what;
        MapCoordinate lowest;
        MapCoordinate countedBall;
        bool isDealt;
    };
    // With the lowest ball in row 5 the window includes row 15 and excludes row 16. From row 35 it
    // would reach row 45, so it has to stop at the top row, 39.
    const std::vector<Case> cases{
        {"ten rows up", {4, 5}, {0, 15}, true},
        {"eleven rows up", {4, 5}, {0, 16}, false},
        {"top row when closer than ten", {4, 35}, {8, 39}, true},
        {"left of the lowest ball's row start", {4, 5}, {3, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CounterUtility::getInstance()->roundPhase = 0;
        // The lowest ball is a colourful ball, which is never dealt.
        const MapPtr map = loadWithSeed(sparseBoard(40, 9, {{c.lowest, "No7"}, {c.countedBall, "No6"}}), 1);
        if (c.countedBall.y == c.lowest.y && c.countedBall.x < c.lowest.x) {
            // A ball left of the lowest in its row would be the lowest itself.
            EXPECT_EQ(map->getLowestNode()->coordinate, c.countedBall);
            continue;
        }
        // The fallback could deal No6 by chance, so the phase is checked as well: 0 if the colour
        // was found, 3 if not.
        EXPECT_EQ(nextName(*map) == "No6", c.isDealt);
        EXPECT_EQ(CounterUtility::getInstance()->roundPhase, c.isDealt ? 0 : 3);
    }
}

TEST_F(NextBulletTest, Window_EndsAtLastColumnOfAnyWidth)
{
    for (const int cols : {5, 9, 10, 16}) {
        SCOPED_TRACE(cols);
        CounterUtility::getInstance()->roundPhase = 0;
        // The only colour stands in the last column of the last row in the window, so a window
        // computed for a fixed width of nine would miss it on wider boards. The spreading ball is
        // dealt as a plain ball of its colour.
        const MapPtr map = loadWithSeed(sparseBoard(12, cols, {{{0, 0}, "No7"}, {{cols - 1, 10}, "Sp3"}}), 2);

        EXPECT_EQ(nextName(*map), "No3");
        EXPECT_EQ(CounterUtility::getInstance()->roundPhase, 0);
    }
}

TEST_F(NextBulletTest, CountedKinds_PlainSpreadingPaintAndBossAnchor)
{
    struct Case {
        std::string cell;
        bool isDealt;
    };
    const std::vector<Case> cases{
        {"No2", true}, {"Sp2", true}, {"Pr2", true},  {"No7", false}, {"St2", false},
        {"Mo0", false}, {"Wd2", false}, {"Ga2", false}, {"Ky2", false}, {"Bm0", false}, {"Mt0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        CounterUtility::getInstance()->roundPhase = 0;
        const MapPtr map = loadWithSeed({c.cell + " Nd0"}, 1);
        nextName(*map);
        // The name proves little, since the fallback may happen to deal colour 2; the phase tells
        // whether the cell was counted.
        EXPECT_EQ(CounterUtility::getInstance()->roundPhase, c.isDealt ? 0 : 3);
    }
}

TEST_F(NextBulletTest, BossAnchor_OffersBossColour)
{
    const MapPtr map = loadWithSeed({"Ai0 Dp0 Ai0 No7"}, 1, true);
    // The bubble field gives the anchor the boss colour.
    map->getNodeAt(makeMapCoordinate(1, 0))->color = 5;

    EXPECT_EQ(nextName(*map), "No5");
}

TEST_F(NextBulletTest, RoundPhase_NoColourLatchHoldsAndOtherPhasesReset)
{
    CounterUtility* counters = CounterUtility::getInstance();
    const MapPtr map = loadWithSeed({"No7 No1"}, 1);

    // Phase 3 survives even though colour 1 is available and gets dealt, whereas phase 1 goes back
    // to 0 below. The special flag is cleared in both cases.
    counters->roundPhase = 3;
    counters->nextSpecialFlag = 2;
    EXPECT_EQ(nextName(*map), "No1");
    EXPECT_EQ(counters->roundPhase, 3);
    EXPECT_EQ(counters->nextSpecialFlag, 0);

    counters->roundPhase = 1;
    counters->nextSpecialFlag = 1;
    nextName(*map);
    EXPECT_EQ(counters->roundPhase, 0);
    EXPECT_EQ(counters->nextSpecialFlag, 0);
}

TEST_F(NextBulletTest, BoardWithoutBall_StillDealsPlainBall)
{
    const MapPtr map = loadWithSeed({"Nd0 Nd0 Nd0"}, 3);

    // Without a lowest ball there is no window to search, so the dealer takes the same fallback as
    // for a board without colours; seed 3 gives No0 there too.
    EXPECT_EQ(nextName(*map), "No0");
    EXPECT_EQ(CounterUtility::getInstance()->roundPhase, 3);
}

TEST_F(NextBulletTest, ItemShots_AreBombAndColourfulBallAndDrawNothing)
{
    CounterUtility* counters = CounterUtility::getInstance();
    counters->nextSpecialFlag = 1;
    counters->roundPhase = 1;
    const MapPtr map = loadWithSeed(kNoColourBoard, 4);

    const NodePtr bomb(map->getBoom());
    const NodePtr colourful(map->getColor());
    // This must still be the first number of seed 4, as the item shots may not shift the sequence
    // of the balls dealt after them. They also leave the flag and the phase as set above.
    const float next = GameRandom::draw();

    EXPECT_EQ(bomb->name, "Bm0");
    EXPECT_EQ(bomb->controller->kind, NodeKindBomb);
    EXPECT_EQ(bomb->color, 0);
    EXPECT_EQ(colourful->name, "No7");
    EXPECT_EQ(colourful->controller->kind, NodeKindPlain);
    EXPECT_EQ(colourful->color, 7);
    EXPECT_EQ(bomb->map, map.get());
    EXPECT_EQ(counters->nextSpecialFlag, 1);
    EXPECT_EQ(counters->roundPhase, 1);
    srand48(4);
    EXPECT_EQ(next, static_cast<float>(lrand48()) / 2147483648.0f);
}

}  // namespace

TEST(GameRandomTest, DrawnColour_ADrawThatRoundsToOneGivesSixNotTheColourfulBall)
{
    // The second number of this seed rounds to 1.0f.
    srand48(18677795);
    const int first = GameRandom::drawColour();
    // 1.0f x 7 would give 7, the colourful ball, so the result has to be capped at 6.
    EXPECT_EQ(GameRandom::drawColour(), 6);
    srand48(18677795);
    // An ordinary draw is scaled by 7 and truncated, which gives 0 to 6; each call uses up one
    // number.
    EXPECT_EQ(first, static_cast<int>(static_cast<float>(lrand48()) / 2147483648.0f * 7.0f));

    srand48(1);
    for (int draw = 0; draw < 10000; ++draw) {
        const int colour = GameRandom::drawColour();
        ASSERT_GE(colour, 0);
        ASSERT_LE(colour, 6);
    }
}
