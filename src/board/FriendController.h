#pragma once

#include "board/NodeKindController.h"

// The trapped friend: the shot that reaches it frees it and wins the level.
class FriendController : public NodeKindController {
public:
    void ballWillHit(LogicNode* touched, NeighborType type, LogicNode* shot) const override;
};
