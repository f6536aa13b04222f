#pragma once

#include "board/NodeKindController.h"

// A part of the boss. A shot from below, or a fast sideways one, strikes it;
// a strike with the boss colour, the colourful ball or a bomb takes health,
// any other flinches the boss and is then an ordinary contact.
class BossBodyController : public NodeKindController {
public:
    void ballWillHit(LogicNode* touched, NeighborType type, LogicNode* shot) const override;
};
