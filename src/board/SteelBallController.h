#pragma once

#include "board/NodeKindController.h"

// The steel shot ploughs through balls: it turns at the walls only, earns no
// rebound bonus, and counts its range from the first cell it enters.
class SteelBallController : public NodeKindController {
public:
    void bulletNeedRebound(LogicNode* shot, LogicNode* touched) const override;
    void bulletCoordinateChange(LogicNode* shot) const override;
};
