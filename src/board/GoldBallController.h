#pragma once

#include "board/NodeKindController.h"

// A gold ball does not stop a shot: the shot collects it on its way, what hung
// from it falls, and the flight goes on.
class GoldBallController : public NodeKindController {
public:
    void ballWillHit(LogicNode* touched, NeighborType type, LogicNode* shot) const override;
};
