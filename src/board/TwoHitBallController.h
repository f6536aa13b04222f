#pragma once

#include "board/NodeKindController.h"

// A two-hit ball: the first clear only marks it, the second takes it away,
// and neither scores.
class TwoHitBallController : public NodeKindController {
public:
    void ballClearHit(LogicNode* cell, LogicNode* source, int index) const override;
};
