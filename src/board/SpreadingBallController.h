#pragma once

#include "board/NodeKindController.h"

// A spreading ball touched by a placed ball turns plain and fills the empty
// cells around it with balls of its colour; what is near moves toward it.
class SpreadingBallController : public NodeKindController {
public:
    void ballDirectHit(LogicNode* cell, NeighborType type, LogicNode* placed) const override;
};
