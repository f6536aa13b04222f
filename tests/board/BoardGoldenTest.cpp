/*
 * Plays a fixed series of shots on a fixed board and compares the written record with a stored
 * text and its hash. Each shot is drawn from the map, gets a PlacingController in place of its own
 * controller and is handed to the touched ball's ballWillHit. A shot that stops may change the
 * map, so later shots depend on earlier ones. The order of the shots, the seed and the format of
 * the lines are all part of the expected result.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "foundation/ConfigUtility.h"
#include "ContactTestSupport.h"
#include "GoldenRecord.h"
#include "foundation/CounterUtility.h"
#include "board/HexGrid.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "engine/Clock.h"

namespace {

using boardtest::BoardTest;
using boardtest::FakeField;
using boardtest::mapPicture;
using boardtest::MapPtr;
using boardtest::NodePtr;

// Places a stopped shot and clears its group and what then hangs loose, in
// the model only: the least resolution that lets a run of shots go on.
class PlacingController : public LogicController {
public:
    // outcome is kept by reference, so the string has to be alive whenever bulletStopBy runs.
    PlacingController(int kind, std::string& outcome) : outcome_(outcome) { this->kind = kind; }

    void bulletStopBy(LogicNode* shot, LogicNode*) override
    {
        LogicMap* map = shot->map;
        LogicNode* cell = map->getNodeAt(shot->coordinate);
        // When the cell is null or already filled, the map stays as it is and the shot is not
        // placed.
        if (!cell || !map->isEmptyCell(cell)) {
            outcome_ = "stop, no free cell";
            return;
        }
        // cell is read again further down, so this call has to keep that object alive.
        map->makeNodeAt(shot->coordinate, shot);
        const std::vector<LogicNode*> group = map->getClearSetOf(shot->coordinate);
        // The group leaves out the placed ball, which is removed separately and added to the count
        // below. Two others, three balls in all, are thus the least that clear.
        if (group.size() < 2) {
            outcome_ = "stop, placed";
            return;
        }
        // Ends as the highest row of the cleared balls, the shot included: a shot in row 4 with
        // members in rows 5 and 6 gives 6.
        int top = cell->coordinate.y;
        for (LogicNode* member : group) {
            top = std::max(top, member->coordinate.y);
            map->removeNodeAt(member->coordinate);
        }
        map->removeNodeAt(cell->coordinate);
        CounterUtility::getInstance()->comboLevelPlus();
        int dropped = 0;
        // This search has to follow the removals, since balls come loose only once the group is
        // gone. With top 6 and a safeLinePlus of 2 it is given row 8. The set is complete before
        // the loop removes anything.
        for (LogicNode* loose : map->getDropSetWithSafeLine(top + ConfigUtility::getInstence()->safeLinePlus)) {
            map->removeNodeAt(loose->coordinate);
            ++dropped;
        }
        outcome_ = "stop, cleared " + std::to_string(group.size() + 1) + ", dropped " + std::to_string(dropped);
    }

private:
    std::string& outcome_;
};

// One shot of the series. type is the side on which the touched ball lies, seen from the shot's
// cell, and the sign of vx also picks the cell ahead.
struct Contact {
    int column;
    NeighborType type;
    float vx;
};

// Writes the cells in the map's own order, so a change of that order changes the record even when
// the board looks the same. The kind is read without a check: each cell needs a controller.
std::string describeCells(const LogicMap& map)
{
    std::string text;
    for (const LogicNode* cell : map.cells) {
        text += cell->name + '/' + std::to_string(cell->controller->kind) + '/' + std::to_string(cell->color) + ' ';
    }
    return text;
}

// A fixed run of play: ten rows of balls, a fixed seed for the dealt
// colours, and shots from below at fixed columns, angles and contact sides.
const std::vector<std::string> kBoard{
    "  No0 No1 No2 No3 No4 No0 No1 No2 No3",
    "No1 No1 No2 Wd0 No4 No4 No0 No2 No3",
    "  No2 No0 No0 No3 Sp1 No4 No0 No1 No1",
    "No2 No3 No0 No3 No1 Pr2 No2 No1 No4",
    "  No4 No3 Nd0 No2 No1 No1 No2 Ga0 No4",
    "No4 No0 No0 No2 Nd0 No3 No3 No0 No0",
    "  Nd0 No1 No0 No4 No4 No3 Nd0 No2 Nd0",
    "Nd0 No1 Nd0 No4 Nd0 St2 Nd0 No2 Nd0",
    "  Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0",
    "Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0",
};
constexpr long kSeed = 20240611;

// An entry added, removed or moved can change every line after it, because each shot takes the
// next draw and meets the board the earlier ones left.
const std::vector<Contact> kContacts{
    {1, NeighborUpperLeft, 0.1f},  {3, NeighborUpperLeft, -0.2f}, {5, NeighborUpperLeft, -0.5f},
    {7, NeighborUpperLeft, -0.3f}, {2, NeighborRight, 0.25f},     {4, NeighborUpperRight, 0.6f},
    {0, NeighborUpperRight, 0.1f}, {6, NeighborUpperLeft, -0.7f}, {8, NeighborUpperLeft, -0.1f},
    {3, NeighborLeft, -0.2f},      {5, NeighborUpperLeft, -0.4f}, {1, NeighborUpperRight, -0.2f},
    {4, NeighborLeft, -0.9f},      {2, NeighborUpperRight, 0.3f}, {6, NeighborUpperRight, 0.2f},
    {7, NeighborLeft, -0.3f},      {0, NeighborUpperRight, 0.35f}, {8, NeighborUpperLeft, -0.6f},
    {3, NeighborUpperRight, 0.1f}, {5, NeighborRight, 0.2f},      {4, NeighborUpperLeft, -0.15f},
    {2, NeighborLeft, -0.5f},      {6, NeighborUpperLeft, -0.1f}, {1, NeighborUpperLeft, -0.05f},
};

class BoardGoldenTest : public BoardTest {
protected:
    // One shot dealt by the board, in the cell below the column's lowest
    // ball, touching that cell's neighbour of the contact's type.
    static std::string shoot(LogicMap& map, const Contact& contact)
    {
        int lowestRow = 0;
        while (lowestRow < map.rows && map.isEmptyCell(map.getNodeAt(makeMapCoordinate(contact.column, lowestRow)))) {
            ++lowestRow;
        }
        // A lowest ball in row 3 puts the shot in row 2. An empty column gives the top row, and a
        // ball in row 0 gives -1, which ends below as nothing to touch.
        const MapCoordinate shotCell = makeMapCoordinate(contact.column, std::min(lowestRow, map.rows) - 1);
        // Drawn before the neighbour is checked, so a shot with nothing to touch still takes its
        // turn in the deal.
        const NodePtr shot(map.getNextBullet());
        std::string line = shot->name + " at " + std::to_string(shotCell.x) + ',' + std::to_string(shotCell.y) + ": ";
        LogicNode* touched = map.getNeighborOf(shotCell, contact.type);
        if (shotCell.y < 0 || !touched || map.isEmptyCell(touched)) {
            return line + "nothing to touch";
        }
        FakeField field;
        field.cellAhead = HexGrid::neighborOf(shotCell, contact.vx < 0 ? NeighborUpperLeft : NeighborUpperRight);
        std::string outcome = "fly on";
        LogicController* dealt = shot->controller;
        shot->controller = new PlacingController(dealt->kind, outcome);
        // Released only after its kind has been read and the shot points to the new controller.
        dealt->release();
        boardtest::FakeBullet sprite;
        sprite.field = &field;
        sprite.velocity = engine::Vec2(contact.vx, 1.0f);
        shot->bullet = &sprite;
        shot->coordinate = shotCell;

        touched->controller->ballWillHit(touched, contact.type, shot.get());

        // velocity.x was set from contact.vx, so a difference means the contact changed it. This
        // overrides what the controller wrote; with neither, the outcome stays "fly on".
        if (sprite.velocity.x != contact.vx) {
            outcome = "rebound";
        }
        // touched is described as it stands after the contact, when the shot may already have
        // cleared it.
        return line + "touching " + boardtest::cellText(touched) + ", " + outcome;
    }
};

// Any change to the map reader, the searches, the next-shot draw or the
// contact rules moves this hash and the record's text in golden/ beside it;
// a commit that changes them says why.
TEST_F(BoardGoldenTest, FixedMapSeedAndContacts_GiveRecordedBoard)
{
    // Replaces the time from SetUp, and comes before the map is built and the first shot is drawn.
    engine::Clock::setFixedTime(kSeed);
    const MapPtr map(new LogicMap(mapPicture(kBoard), false, "golden"));
    std::string record;
    for (const Contact& contact : kContacts) {
        record += shoot(*map, contact) + '\n';
    }
    const CounterUtility* counters = CounterUtility::getInstance();
    record += "combo " + std::to_string(counters->comboLevel) + ", phase " + std::to_string(counters->roundPhase) +
              ", balls " + std::to_string(map->getCurrentBallNum()) + '\n';
    record += describeCells(*map);

    constexpr std::uint64_t kRecordedHash = 0xfd2f54da3c34fe56ull;
    const std::string expected = GoldenRecord::expected(std::string(QF_TEST_DATA_DIR) + "/golden/fixed-board.txt");
    // The stored text and the constant have to change together: a new text alone fails here, and a
    // new constant alone fails here and at the last check. The comparison between them shows which
    // line differs.
    EXPECT_EQ(GoldenRecord::fnv1a(expected), kRecordedHash) << "the expected text is not the recorded one";
    EXPECT_EQ(record, expected) << boardtest::pictureOf(*map);
    EXPECT_EQ(GoldenRecord::fnv1a(record), kRecordedHash);
}

}  // namespace
