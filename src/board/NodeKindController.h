#pragma once

#include <vector>

#include "board/NeighborType.h"

class BallView;
class LogicNode;

// The rules of one node kind. A LogicController hands each reaction to the
// rules of its node's current kind. Rules are shared and hold no state: what a
// reaction changes lives in the nodes, the board and the round counters.
// This base is the behaviour of every kind without a rule of its own: it is
// cleared with score, shaken and dropped, and does nothing when a placed
// ball touches it.
class NodeKindController {
public:
    virtual ~NodeKindController() = default;

    // The rules of a kind number; unknown numbers get this base.
    static const NodeKindController& forKind(int kind);

    // A side contact of a steep shot, or of one in an edge column, with a
    // ball it does not clear with, slides past when the way ahead is free.
    static bool slidesPast(const LogicNode* touched, NeighborType type, const LogicNode* shot);

    // The general contact rule: stop, slide past or rebound.
    virtual void ballWillHit(LogicNode* touched, NeighborType type, LogicNode* shot) const;
    virtual void ballDirectHit(LogicNode* cell, NeighborType type, LogicNode* placed) const;
    virtual void ballClearHit(LogicNode* cell, LogicNode* source, int index) const;
    virtual void ballQuakeHit(LogicNode* cell, LogicNode* source) const;
    virtual void ballUnQuakeHit(LogicNode* cell, LogicNode* source) const;
    virtual void ballHang(LogicNode* cell, LogicNode* source, int lastRow, int index) const;
    virtual void ballEnterScreen(LogicNode* cell, int rowsAboveLowest) const;
    virtual void ballAutoClear(LogicNode* cell) const;
    virtual void bulletStopBy(LogicNode* shot, LogicNode* touched) const;
    // A wall rebound counts toward the shot's rebound bonus; any rebound turns it.
    virtual void bulletNeedRebound(LogicNode* shot, LogicNode* touched) const;
    virtual LogicNode* bulletReborn(LogicNode* shot) const;
    virtual void bulletCoordinateChange(LogicNode* shot) const;
    virtual void bulletDestroy(LogicNode* shot) const;

protected:
    // The sprite of a cell; none for an emptied cell, whatever it held.
    static BallView* ballOf(const LogicNode* cell);
    // Seconds before a cell this many cells from the clear's source goes:
    // the source at once, its neighbours after 0.1 s, each ring 0.15 s later.
    static float clearDelayOf(int distance);
    // The level is won: the cleared share becomes 100 and every other
    // occupied cell is cleared, in list order with the indices 0, 1, 2 ...;
    // the source itself stays as it is.
    static void sweepBoardForWin(LogicNode* source);
    // How the balls of a drop are scored: 100, 200, 300 ...; 100 each; nothing.
    enum class DropScore { Counting, Fixed, None };
    // What lost its hold below topRow + safeLinePlus falls.
    static void dropLooseCells(LogicNode* source, int topRow, DropScore score = DropScore::Counting);
    // A shot's clear of one cell; false when the cell was the friend, whose
    // clear has won the level and ends the shot's resolution.
    static bool clearForShot(LogicNode* cell, LogicNode* source, int index);
    // The combo level rises after a clearing shot; combo 4 and 5 earn the
    // next special shots.
    static void riseCombo();
    // The cell becomes a plain ball of the colour, with a new sprite.
    static void turnIntoPlainBall(LogicNode* cell, int colour);
    // The occupied cells near enough to a cell to shake with it.
    static std::vector<LogicNode*> quakeSetOf(const LogicNode* cell);
    static void stopShot(LogicNode* shot, LogicNode* touched);

private:
    static bool isSlideContact(const LogicNode* touched, NeighborType type, const LogicNode* shot);
};
