#pragma once

#include "board/NodeKindController.h"

// A paint ball touched by a placed ball turns plain and paints the plain
// balls around it in its colour; what is near moves away from it.
class PaintBallController : public NodeKindController {
public:
    void ballDirectHit(LogicNode* cell, NeighborType type, LogicNode* placed) const override;
};
