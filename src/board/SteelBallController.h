#pragma once

#include "board/NodeKindController.h"

// The steel shot ploughs through balls: it turns at the walls only, earns no
// rebound bonus, counts its range from the first cell it enters, clears the
// two cells above it at each contact, and ends when its range is spent or at
// the top.
class SteelBallController : public NodeKindController {
public:
    void bulletNeedRebound(LogicNode* shot, LogicNode* touched) const override;
    void bulletCoordinateChange(LogicNode* shot) const override;
    void bulletStopBy(LogicNode* shot, LogicNode* touched) const override;
};
