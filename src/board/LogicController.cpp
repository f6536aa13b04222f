/*
 * Passes each reaction of a node on to the rules of its current kind. The kind is read anew at
 * each call, so writing it is enough to change how a cell behaves. The rules receive the nodes as
 * arguments and may come back through a node's controller, as the gold ball does to clear itself.
 * Two hooks, for the sprite's arrival and the shot's movement, do nothing here.
 */
#include "board/LogicController.h"

#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "board/NodeKindController.h"
#include "engine/Log.h"

namespace {

// A reaction that changes the kind while it runs finishes under the rules it began with; the next
// call gets the new ones.
const NodeKindController& rulesOf(const LogicController* controller)
{
    return NodeKindController::forKind(controller->kind);
}

}  // namespace

LogicController::LogicController() = default;

LogicController::~LogicController() = default;

void LogicController::ballInit(LogicNode*) {}

void LogicController::ballWillHit(LogicNode* touched, NeighborType type, LogicNode* shot)
{
    rulesOf(this).ballWillHit(touched, type, shot);
}

void LogicController::ballDirectHit(LogicNode* cell, NeighborType type, LogicNode* placed)
{
    rulesOf(this).ballDirectHit(cell, type, placed);
}

void LogicController::ballClearHit(LogicNode* cell, LogicNode* source, int index)
{
    rulesOf(this).ballClearHit(cell, source, index);
}

void LogicController::ballQuakeHit(LogicNode* cell, LogicNode* source)
{
    rulesOf(this).ballQuakeHit(cell, source);
}

void LogicController::ballUnQuakeHit(LogicNode* cell, LogicNode* source)
{
    rulesOf(this).ballUnQuakeHit(cell, source);
}

void LogicController::ballHang(LogicNode* cell, LogicNode* source, int lastRow, int index)
{
    rulesOf(this).ballHang(cell, source, lastRow, index);
}

void LogicController::ballEnterScreen(LogicNode* cell, int rowsAboveLowest)
{
    rulesOf(this).ballEnterScreen(cell, rowsAboveLowest);
}

void LogicController::ballAutoClear(LogicNode* cell)
{
    rulesOf(this).ballAutoClear(cell);
}

void LogicController::bulletMoveBy(LogicNode*, LogicNode*) {}

// Picks the rules by the shot's kind, not the touched cell's, which is how a bomb blasts instead
// of being placed.
void LogicController::bulletStopBy(LogicNode* shot, LogicNode* touched)
{
    engine::log("bulletStopBy");
    rulesOf(this).bulletStopBy(shot, touched);
}

void LogicController::bulletNeedRebound(LogicNode* shot, LogicNode* touched)
{
    rulesOf(this).bulletNeedRebound(shot, touched);
}

LogicNode* LogicController::bulletReborn(LogicNode* shot)
{
    return rulesOf(this).bulletReborn(shot);
}

void LogicController::bulletCoordinateChange(LogicNode* shot)
{
    rulesOf(this).bulletCoordinateChange(shot);
}

void LogicController::bulletDestroy(LogicNode* shot)
{
    rulesOf(this).bulletDestroy(shot);
}

// A plain and a spreading ball of colour 3 match, a plain and a gold one do not. Neither emptiness
// nor the wild colour is considered: getClearSetOf rules out empty cells and lends wild balls a
// colour before it asks.
bool LogicController::isClear(const LogicNode* a, const LogicNode* b)
{
    if (a->color != b->color) {
        return false;
    }
    const int kindA = a->controller->kind;
    const int kindB = b->controller->kind;
    const bool isSpreadingWithPlain = (kindA == NodeKindSpreading && kindB == NodeKindPlain) ||
                                      (kindA == NodeKindPlain && kindB == NodeKindSpreading);
    return kindA == kindB || isSpreadingWithPlain;
}

// Judges the node passed in, not this controller's own kind.
bool LogicController::isLight(const LogicNode* node) const
{
    const int nodeKind = node->controller->kind;
    return nodeKind == NodeKindPaint || nodeKind == NodeKindGold || nodeKind == NodeKindBossBodyToken ||
           nodeKind == NodeKindFriend;
}
