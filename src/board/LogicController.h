#pragma once

#include "board/NeighborType.h"
#include "engine/Ref.h"

class LogicNode;

// The reactions of one node. Which rules apply follows `kind`, which changes
// in place when a cell is placed, painted or emptied, so the node keeps this
// object for life and each reaction is handed to the rules of its current
// kind (NodeKindController).
class LogicController : public engine::Ref {
public:
    LogicController();
    ~LogicController() override;

    // When a cell or shot gets its sprite.
    virtual void ballInit(LogicNode* node);
    // On the touched cell's controller, when a flying shot touches it; type is
    // the touched cell's direction as seen from the shot's cell.
    virtual void ballWillHit(LogicNode* touched, NeighborType type, LogicNode* shot);
    virtual void ballDirectHit(LogicNode* cell, NeighborType type, LogicNode* placed);
    virtual void ballClearHit(LogicNode* cell, LogicNode* source, int index);
    virtual void ballQuakeHit(LogicNode* cell, LogicNode* source);
    virtual void ballUnQuakeHit(LogicNode* cell, LogicNode* source);
    virtual void ballHang(LogicNode* cell, LogicNode* source, int lastRow, int index);
    virtual void ballEnterScreen(LogicNode* cell, int rowsAboveLowest);
    virtual void ballAutoClear(LogicNode* cell);
    virtual void bulletMoveBy(LogicNode* shot, LogicNode* cell);
    // On the shot's controller; touched is null at the top of the board.
    virtual void bulletStopBy(LogicNode* shot, LogicNode* touched);
    // On the shot's controller; touched is null at a wall.
    virtual void bulletNeedRebound(LogicNode* shot, LogicNode* touched);
    virtual LogicNode* bulletReborn(LogicNode* shot);
    // On the shot's controller, after it entered a new empty cell.
    virtual void bulletCoordinateChange(LogicNode* shot);
    virtual void bulletDestroy(LogicNode* shot);

    // Same colour, and the same kind or a spreading ball with a plain ball.
    static bool isClear(const LogicNode* a, const LogicNode* b);
    // Cells whose clear without score shows a burst without colour.
    bool isLight(const LogicNode* node) const;

    int kind = 0;
    // Set on the shot's controller while a boss strike is resolved.
    bool bossHit = false;
};
