/*
 * Holds the grid of cells and answers what the rules ask of it: neighbours, colour groups, blasts,
 * loose balls and the next shot. Loading fills the cells, then finishLoading derives the neighbour
 * table, the shot vocabulary and the starting count from them. Row 0 is the bottom and cells are
 * stored row by row upward. Placing or emptying a ball rewrites the existing cell, so links to it
 * stay valid. The searches are const yet share each cell's `visited` flag: they expect it to be
 * false at the start and must clear it again, so they cannot overlap.
 */
#include "board/LogicMap.h"

#include <algorithm>
#include <array>
#include <utility>

#include "board/BulletName.h"
#include "foundation/CellData.h"
#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"
#include "board/GameRandom.h"
#include "board/HexGrid.h"
#include "board/LogicController.h"
#include "board/LogicNode.h"
#include "board/MapFileReader.h"
#include "board/NextBulletChoice.h"
#include "board/NodeKind.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// The shot vocabulary: plain balls of colours 0 to 7, the steel shot, the bomb.
constexpr int kColorfulBallEntry = 7;
constexpr int kBombEntry = 9;

// This order also sets the order in which searches find cells, and so the order of the sets they
// return.
constexpr std::array<NeighborType, 6> kAllNeighbors{NeighborUpperLeft, NeighborUpperRight, NeighborLeft,
                                                    NeighborRight,     NeighborLowerLeft,  NeighborLowerRight};
// The directions for flag 0; any other flag takes the side and lower ones below.
constexpr std::array<NeighborType, 4> kUpperAndSideNeighbors{NeighborUpperLeft, NeighborUpperRight, NeighborLeft,
                                                             NeighborRight};
constexpr std::array<NeighborType, 4> kSideAndLowerNeighbors{NeighborLeft, NeighborRight, NeighborLowerLeft,
                                                             NeighborLowerRight};

const ConfigUtility& config()
{
    return *ConfigUtility::getInstence();
}

// Directions off the grid are skipped, but empty cells are visited, so a visitor that wants balls
// must test for them.
template <class Types, class Visit>
void visitNeighbors(const LogicMap& map, MapCoordinate cell, const Types& types, Visit visit)
{
    for (const NeighborType type : types) {
        if (LogicNode* neighbor = map.getNeighborOf(cell, type)) {
            visit(neighbor);
        }
    }
}

template <class Test>
const LogicNode* findNeighbor(const LogicMap& map, MapCoordinate cell, Test test)
{
    for (const NeighborType type : kAllNeighbors) {
        const LogicNode* neighbor = map.getNeighborOf(cell, type);
        if (neighbor && test(neighbor)) {
            return neighbor;
        }
    }
    return nullptr;
}

// A flag left set would hide its cell from the next search.
void clearMarks(const std::vector<LogicNode*>& marked)
{
    for (LogicNode* node : marked) {
        node->visited = false;
    }
}

}  // namespace

LogicMap::LogicMap()
{
    const CellData* record = CounterUtility::getInstance()->currentRoundInfo;
    if (!record) {
        engine::log("mapInfo is null");
        // A map without a record has no cells but still gets its shot vocabulary, so shots can be
        // looked up.
        finishLoading();
        return;
    }
    const std::string path = MapFileReader::pathOf(record->mapName);
    engine::log("logic map path:%s", path.c_str());
    load(engine::FileUtils::getInstance()->getDataFromFile(path, MapFileReader::kMaxFileBytes), record->bossBlood != 0,
         path);
}

LogicMap::LogicMap(const std::vector<unsigned char>& mapFile, bool isBossLevel, const std::string& origin)
{
    load(mapFile, isBossLevel, origin);
}

LogicMap::~LogicMap() = default;

void LogicMap::load(const std::vector<unsigned char>& mapFile, bool isBossLevel, const std::string& origin)
{
    MapFileReader::read(mapFile, isBossLevel, origin, this);
    finishLoading();
}

void LogicMap::finishLoading()
{
    neighborTable_.clear();
    for (const LogicNode* cell : cells) {
        // One entry per cell in the order of `cells`, so the same index fits both. A direction
        // that leads off the grid holds null.
        std::array<LogicNode*, kNeighborTypeCount>& neighbors = neighborTable_.emplace_back();
        for (const NeighborType type : kAllNeighbors) {
            neighbors[type] = getNodeAt(HexGrid::neighborOf(cell->coordinate, type));
        }
    }
    fillBulletNames();
    initialBallCount = getCurrentBallNum();
    CounterUtility::getInstance()->clearPercent = 0;
    // Replaces a seed set before the map was built; a fixed sequence has to be seeded after
    // construction.
    GameRandom::seedWithClock();
}

// The order of the entries is the index that makeShot uses: the plain colours come first, then
// "Mt" at 8 and "Bm" at 9. An entry put in earlier would shift the bomb away from kBombEntry.
void LogicMap::fillBulletNames()
{
    bulletNames.clear();
    const auto addEntry = [this](const char* token, int colour) {
        BulletName* entry = BulletName::create(token, colour);
        bulletNames.pushBack(entry);
        // Drops the reference from create; the list keeps its own.
        entry->release();
    };
    for (int colour = 0; colour <= kColorfulBallColor; ++colour) {
        addEntry("No", colour);
    }
    addEntry("Mt", 0);
    addEntry("Bm", 0);
}

LogicNode* LogicMap::getNodeAt(MapCoordinate coordinate) const
{
    const int index = getIndexOf(coordinate);
    return index < 0 ? nullptr : cells.at(static_cast<std::size_t>(index));
}

// Copies what the source is, not where it is or its sprite, and keeps no hold on the source.
// Returns null, with nothing changed, for a coordinate off the grid or a null source.
LogicNode* LogicMap::makeNodeAt(MapCoordinate coordinate, LogicNode* source)
{
    LogicNode* cell = getNodeAt(coordinate);
    if (!cell || !source) {
        return nullptr;
    }
    cell->name = source->name;
    cell->controller->kind = source->controller->kind;
    cell->color = source->color;
    cell->doubleTexture = source->doubleTexture;
    // Tested after the copy, so it asks what the cell has become. A cell that is filled keeps the
    // sprite pointer it had.
    if (isEmptyCell(cell)) {
        // The view removes an emptied cell's sprite; nothing may reach it here.
        cell->ball = nullptr;
    }
    return cell;
}

// Emptying is placing a blank node, which also detaches the sprite. Just its fields are copied, so
// the blank can be released at once.
void LogicMap::removeNodeAt(MapCoordinate coordinate)
{
    LogicNode* empty = LogicNode::nodeWithTexture("Nd", 0, this);
    makeNodeAt(coordinate, empty);
    empty->release();
}

// The first ball in storage order is the lowest, because the cells run from the bottom row upward;
// in a shared row the smaller column wins.
LogicNode* LogicMap::getLowestNode() const
{
    for (LogicNode* cell : cells) {
        if (!isEmptyCell(cell)) {
            return cell;
        }
    }
    return nullptr;
}

int LogicMap::getCurrentBallNum() const
{
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [this](const LogicNode* cell) { return !isEmptyCell(cell); }));
}

float LogicMap::NodeDistance(MapCoordinate a, MapCoordinate b)
{
    return pointDistance(HexGrid::logicalCentreOf(a), HexGrid::logicalCentreOf(b));
}

// Rounds to the nearest whole number of cells, so a neighbour measured at 0.9999 still counts as
// 1. With a radius of 10, centres 34.6 apart are 1.73 cells and give 2.
int LogicMap::NodeLogicDistance(MapCoordinate a, MapCoordinate b)
{
    const float inCells = NodeDistance(a, b) / (2.0f * config().ballRadius);
    const int whole = static_cast<int>(inCells);
    return inCells - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole;
}

// Unit direction from b toward a.
engine::Vec2 LogicMap::MapCoordinateToVertex(MapCoordinate a, MapCoordinate b)
{
    return (HexGrid::logicalCentreOf(a) - HexGrid::logicalCentreOf(b)).getNormalized();
}

std::vector<LogicNode*> LogicMap::getNeighborOf(MapCoordinate coordinate) const
{
    std::vector<LogicNode*> neighbors;
    visitNeighbors(*this, coordinate, kAllNeighbors, [&neighbors](LogicNode* neighbor) { neighbors.push_back(neighbor); });
    return neighbors;
}

std::vector<LogicNode*> LogicMap::getNeighborOf(MapCoordinate coordinate, int flag) const
{
    std::vector<LogicNode*> neighbors;
    visitNeighbors(*this, coordinate, flag != 0 ? kSideAndLowerNeighbors : kUpperAndSideNeighbors,
                   [&neighbors](LogicNode* neighbor) { neighbors.push_back(neighbor); });
    return neighbors;
}

// The start comes first in the result, even when its cell is empty.
std::vector<LogicNode*> LogicMap::getAllNeighborFrom(MapCoordinate start, int flag) const
{
    std::vector<LogicNode*> connected;
    if (LogicNode* startNode = getNodeAt(start)) {
        markConnected(startNode, flag, connected);
        clearMarks(connected);
    }
    return connected;
}

// Leaves its marks set, for the caller to clear. That lets getDropSetWithSafeLine run it from
// several balls into one list without finding a ball twice.
void LogicMap::markConnected(LogicNode* start, int flag, std::vector<LogicNode*>& found) const
{
    // Breadth first, with `found` as the queue.
    std::size_t next = found.size();
    start->visited = true;
    found.push_back(start);
    const auto enqueue = [this, &found](LogicNode* neighbor) {
        if (!neighbor->visited && !isEmptyCell(neighbor)) {
            neighbor->visited = true;
            found.push_back(neighbor);
        }
    };
    visitNeighbors(*this, start->coordinate, flag != 0 ? kSideAndLowerNeighbors : kUpperAndSideNeighbors, enqueue);
    // Skips the start, whose neighbours were just added. The flag limits that first step alone;
    // from there the search spreads in all six directions, so it can climb back above the start.
    for (++next; next < found.size(); ++next) {
        visitNeighbors(*this, found[next]->coordinate, kAllNeighbors, enqueue);
    }
}

// Collects the balls that match the start's colour through a chain of matching neighbours; the
// start itself is not in the result. A wild ball takes the colour of the ball it is reached from:
// from a start of colour 2 it becomes 2 for the search and passes that on, so a 2 behind it can
// join when the kinds match too.
std::vector<LogicNode*> LogicMap::getClearSetOf(MapCoordinate start) const
{
    std::vector<LogicNode*> group;
    LogicNode* startNode = getNodeAt(start);
    if (!startNode) {
        return group;
    }
    const int wild = config().colorfulBallColorInfo;
    // Each recolouring with the colour the cell had before it, so the wild
    // colour can be undone exactly: no ball keeps a colour it was lent.
    std::vector<std::pair<LogicNode*, int>> lentColours;
    const auto lendColour = [&lentColours](LogicNode* cell, int colour) {
        lentColours.emplace_back(cell, cell->color);
        cell->color = colour;
    };

    startNode->visited = true;
    std::vector<LogicNode*> work{startNode};
    while (!work.empty()) {
        LogicNode* current = work.back();
        work.pop_back();
        visitNeighbors(*this, current->coordinate, kAllNeighbors, [&](LogicNode* neighbor) {
            if (neighbor->color == wild) {
                if (current->color == wild) {
                    // Two wild balls in a row: the first takes a real colour
                    // from around the second, when there is one.
                    const LogicNode* colourSource = findNeighbor(*this, neighbor->coordinate, [&](const LogicNode* cell) {
                        return cell->color != wild && !isEmptyCell(cell);
                    });
                    if (colourSource) {
                        lendColour(current, colourSource->color);
                    }
                }
                // Comes after the case of two wild balls, so the neighbour gets the real colour
                // that the current ball may just have been lent.
                lendColour(neighbor, current->color);
            }
            if (!neighbor->visited && !isEmptyCell(neighbor) && LogicController::isClear(neighbor, current)) {
                neighbor->visited = true;
                work.push_back(neighbor);
                group.push_back(neighbor);
            }
        });
    }
    clearMarks(group);
    // The start is not in the group, so clearing the group's marks does not reach it.
    startNode->visited = false;
    // Latest first, so a cell lent a colour twice ends with its own.
    for (auto lent = lentColours.rbegin(); lent != lentColours.rend(); ++lent) {
        lent->first->color = lent->second;
    }
    return group;
}

std::vector<LogicNode*> LogicMap::getQuakeSetOf(MapCoordinate start, int range) const
{
    return getConnectedWithinRange(start, range);
}

std::vector<LogicNode*> LogicMap::getBoomSetOf(MapCoordinate start, int range) const
{
    return getConnectedWithinRange(start, range);
}

// A ball must be near enough and also linked to the start by balls that are near enough; one
// behind a gap is left out. The start may be empty, as for a bomb that was not placed.
std::vector<LogicNode*> LogicMap::getConnectedWithinRange(MapCoordinate start, int range) const
{
    std::vector<LogicNode*> reached;
    LogicNode* startNode = getNodeAt(start);
    if (!startNode) {
        return reached;
    }
    // Last found first, as the shake and blast delays were tuned with.
    startNode->visited = true;
    reached.push_back(startNode);
    std::vector<LogicNode*> work{startNode};
    while (!work.empty()) {
        LogicNode* current = work.back();
        work.pop_back();
        visitNeighbors(*this, current->coordinate, kAllNeighbors, [&](LogicNode* neighbor) {
            // The limit is exclusive: a range of 3 takes balls at distances 1 and 2. Distance is
            // measured from the start, not along the path.
            if (!neighbor->visited && !isEmptyCell(neighbor) && NodeLogicDistance(start, neighbor->coordinate) < range) {
                neighbor->visited = true;
                work.push_back(neighbor);
                reached.push_back(neighbor);
            }
        });
    }
    clearMarks(reached);
    // The start was put in first so that its mark is cleared with the others; it must go before
    // the set is returned.
    reached.erase(reached.begin());
    return reached;
}

// Finds the balls at or below the safe row that no ball of that row holds. A safe row above the
// board means the top row: with 12 rows, 20 becomes 11. A negative one gives an empty set.
std::vector<LogicNode*> LogicMap::getDropSetWithSafeLine(int safeRow) const
{
    std::vector<LogicNode*> loose;
    const int anchorRow = std::min(safeRow, rows - 1);
    if (anchorRow < 0) {
        return loose;
    }
    // Everything a ball of the anchor row holds, whichever way it hangs. With
    // no ball in that row nothing below it is held, and the rows above it
    // stay where they are.
    std::vector<LogicNode*> held;
    held.reserve(cells.size());
    for (int x = 0; x < cols; ++x) {
        LogicNode* cell = cells.at(static_cast<std::size_t>(getIndexOf(makeMapCoordinate(x, anchorRow))));
        // A ball already reached holds nothing the earlier search missed.
        if (!cell->visited && !isEmptyCell(cell)) {
            // Going sideways and down first finds what hangs below; a ball reached later may still
            // be held by way of the rows above.
            markConnected(cell, 1, held);
        }
    }
    // The last cell of the anchor row. Storage runs upward by rows, so the indexes up to it cover
    // that row and the rows below.
    const std::size_t end = static_cast<std::size_t>(getIndexOf(makeMapCoordinate(cols - 1, anchorRow)));
    for (std::size_t index = 0; index <= end; ++index) {
        LogicNode* cell = cells.at(index);
        if (!cell->visited && !isEmptyCell(cell)) {
            loose.push_back(cell);
        }
    }
    // The loose balls were not marked, so the held ones are all there is to clear.
    clearMarks(held);
    return loose;
}

// Friends and boss parts are left out even in the right colour, so a sweep by colour does not take
// them.
std::vector<LogicNode*> LogicMap::getSameColorBalls(int fromRow, int toRow, int colour) const
{
    std::vector<LogicNode*> balls;
    for (LogicNode* cell : getNodeSetBetweenLine(fromRow, toRow)) {
        const int kind = cell->controller->kind;
        const bool isFriendOrBoss = kind == NodeKindFriend || kind == NodeKindBossAnchor || kind == NodeKindBossBody;
        if (!isEmptyCell(cell) && cell->color == colour && !isFriendOrBoss) {
            balls.push_back(cell);
        }
    }
    return balls;
}

// Both ends are included and empty cells are too. With 12 rows, 9 to 20 gives rows 9 to 11, while
// a start at 11 gives nothing.
std::vector<LogicNode*> LogicMap::getNodeSetBetweenLine(int fromRow, int toRow) const
{
    std::vector<LogicNode*> band;
    // A band that starts in the top row is empty, as the gold timers expect.
    if (fromRow >= rows - 1) {
        return band;
    }
    const int lastRow = std::min(toRow, rows - 1);
    for (int y = std::max(fromRow, 0); y <= lastRow; ++y) {
        for (int x = 0; x < cols; ++x) {
            band.push_back(cells.at(static_cast<std::size_t>(getIndexOf(makeMapCoordinate(x, y)))));
        }
    }
    return band;
}

LogicNode* LogicMap::getNextBullet()
{
    // The plain balls' entries are their colours.
    return makeShot(NextBulletChoice::drawColour(*this));
}

LogicNode* LogicMap::getBoom()
{
    return makeShot(kBombEntry);
}

LogicNode* LogicMap::getColor()
{
    return makeShot(kColorfulBallEntry);
}

// The shot is a new node that knows this map but is not one of its cells. It comes with a
// reference to be released, as removeNodeAt does with its blank.
LogicNode* LogicMap::makeShot(int vocabularyIndex)
{
    const BulletName* entry = bulletNames.at(static_cast<std::size_t>(vocabularyIndex));
    return LogicNode::nodeWithTexture(entry->getName().c_str(), entry->getColor(), this);
}
