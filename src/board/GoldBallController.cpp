#include "board/GoldBallController.h"

#include "board/LogicController.h"
#include "board/LogicNode.h"

void GoldBallController::ballWillHit(LogicNode* touched, NeighborType, LogicNode* shot) const
{
    // Negative index: collected, not scored (the steel shot scores it itself).
    touched->controller->ballClearHit(touched, shot, -1);
    dropLooseCells(touched, touched->coordinate.y);
}
