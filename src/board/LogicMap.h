#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/HexGrid.h"
#include "board/LogicController.h"
#include "board/LogicNode.h"
#include "board/MapCoordinate.h"
#include "board/NeighborType.h"
#include "board/NodeKind.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/Vector.h"

class BulletName;

// The board of the running level: a hexagonal grid of cells read from the
// level's map file, row 0 at the bottom, odd rows shifted right by one radius.
// Cell (x, y) is at index x + y * cols and is never replaced, only rewritten.
// It also chooses the next shot. A map file it refuses leaves a board of no
// cells (hasBoard() false), with a log line saying why.
class LogicMap : public engine::Ref {
public:
    // Loads the map file of the running level's record.
    LogicMap();
    // Loads map file bytes; the boss flag says whether the level has a boss
    // (its record's boss health is not 0).
    LogicMap(const std::vector<unsigned char>& mapFile, bool isBossLevel, const std::string& origin);
    ~LogicMap() override;

    bool hasBoard() const { return !cells.empty(); }

    // Null (or -1) outside the grid.
    LogicNode* getNodeAt(MapCoordinate coordinate) const;
    int getIndexOf(MapCoordinate coordinate) const;
    // Copies the source's name, kind, colour and double-texture flag into the
    // existing cell and returns it; null, with nothing changed, outside the grid.
    LogicNode* makeNodeAt(MapCoordinate coordinate, LogicNode* source);
    // The cell becomes "Nd0", kind 0, colour 0, and forgets its ball.
    void removeNodeAt(MapCoordinate coordinate);
    // The first occupied cell in list order: lowest row, then leftmost.
    LogicNode* getLowestNode() const;
    int getCurrentBallNum() const;
    // Empty means of the empty kind (named as the tuning's empty cell); the
    // boss cells, with no name, count as occupied.
    bool isEmptyCell(const LogicNode* cell) const;

    // Geometry on the cells' logical centres, independent of the screen.
    static float NodeDistance(MapCoordinate a, MapCoordinate b);
    // In cells, rounded half up: 0 to itself, 1 to each neighbour.
    static int NodeLogicDistance(MapCoordinate a, MapCoordinate b);
    // The unit vector from b's centre toward a's; zero when they coincide.
    static engine::Vec2 MapCoordinateToVertex(MapCoordinate a, MapCoordinate b);

    LogicNode* getNeighborOf(MapCoordinate coordinate, NeighborType type) const;
    // The existing neighbours in type order.
    std::vector<LogicNode*> getNeighborOf(MapCoordinate coordinate) const;
    // Left, right, lower-left, lower-right when flag is not 0; upper-left,
    // upper-right, left, right when it is.
    std::vector<LogicNode*> getNeighborOf(MapCoordinate coordinate, int flag) const;

    // The searches keep the order in which they found their cells; callers
    // give scores and delays by it. Every mark they set is cleared again.
    //
    // The occupied cells connected to the start, the start included; the
    // start's own neighbours are taken with the flag above.
    std::vector<LogicNode*> getAllNeighborFrom(MapCoordinate start, int flag) const;
    // What clears with the ball at the start (not included); the colourful
    // colour joins whichever group reaches it.
    std::vector<LogicNode*> getClearSetOf(MapCoordinate start) const;
    // Occupied cells connected to the start within logic distance < range.
    std::vector<LogicNode*> getQuakeSetOf(MapCoordinate start, int range) const;
    std::vector<LogicNode*> getBoomSetOf(MapCoordinate start, int range) const;
    // The occupied cells of rows 0 to the safe row (at most the top row) that
    // no ball of that row holds.
    std::vector<LogicNode*> getDropSetWithSafeLine(int safeRow) const;
    // Balls of one colour in a band of rows, the friend and the boss excepted.
    std::vector<LogicNode*> getSameColorBalls(int fromRow, int toRow, int colour) const;
    // Every cell of a band of rows.
    std::vector<LogicNode*> getNodeSetBetweenLine(int fromRow, int toRow) const;

    // New shots, one reference each for the caller. The next ball's colour is
    // drawn among the colours near the bottom of the board.
    LogicNode* getNextBullet();
    LogicNode* getBoom();
    LogicNode* getColor();

    // Each holds one reference.
    engine::Vector<LogicNode*> cells;
    int cols = 0;
    int rows = 0;
    // Plain balls of colours 0 to 7, then the steel shot and the bomb.
    engine::Vector<BulletName*> bulletNames;
    // Occupied cells right after loading.
    int initialBallCount = 0;
    // Set once the level is won or lost: a level ends once, so nothing on
    // the board reacts any more, even within the shot that ended it.
    bool hasLevelEnded = false;

private:
    void load(const std::vector<unsigned char>& mapFile, bool isBossLevel, const std::string& origin);
    void finishLoading();
    void fillBulletNames();
    LogicNode* makeShot(int vocabularyIndex);
    std::vector<LogicNode*> getConnectedWithinRange(MapCoordinate start, int range) const;
    // Marks the occupied cells connected to the start and appends each to `found`.
    void markConnected(LogicNode* start, int flag, std::vector<LogicNode*>& found) const;
    // Each cell's neighbours in type order (null outside the grid): the
    // searches ask for them at every step.
    std::vector<std::array<LogicNode*, kNeighborTypeCount>> neighborTable_;
};

// Inline, as the searches ask these at every step.

inline int LogicMap::getIndexOf(MapCoordinate coordinate) const
{
    if (coordinate.x < 0 || coordinate.x >= cols || coordinate.y < 0 || coordinate.y >= rows) {
        return -1;
    }
    return coordinate.x + coordinate.y * cols;
}

inline LogicNode* LogicMap::getNeighborOf(MapCoordinate coordinate, NeighborType type) const
{
    const int index = getIndexOf(coordinate);
    if (index < 0) {
        return getNodeAt(HexGrid::neighborOf(coordinate, type));
    }
    return neighborTable_[static_cast<std::size_t>(index)][type];
}

inline bool LogicMap::isEmptyCell(const LogicNode* cell) const
{
    return cell->controller->kind == NodeKindEmpty;
}
