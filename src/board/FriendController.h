#pragma once

#include "board/NodeKindController.h"

// The trapped friend: the shot that reaches it, a ball placed beside it, its
// own clear or its fall frees it and wins the level.
class FriendController : public NodeKindController {
public:
    void ballWillHit(LogicNode* touched, NeighborType type, LogicNode* shot) const override;
    void ballDirectHit(LogicNode* cell, NeighborType type, LogicNode* placed) const override;
    void ballClearHit(LogicNode* cell, LogicNode* source, int index) const override;
    // A friend that lost its hold is freed rather than lost: a board without
    // it could never be won.
    void ballHang(LogicNode* cell, LogicNode* source, int lastRow, int index) const override;

private:
    static void freeFriend(LogicNode* friendCell);
};
