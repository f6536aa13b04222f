#pragma once

#include "board/NodeKindController.h"

// A gold ball does not stop a shot: the shot collects it on its way, what hung
// from it falls, and the flight goes on. A placed ball beside it collects it
// the same way. Near the bottom of the screen it starts a timer that clears
// it, with what hangs from it, for nothing.
class GoldBallController : public NodeKindController {
public:
    void ballWillHit(LogicNode* touched, NeighborType type, LogicNode* shot) const override;
    void ballDirectHit(LogicNode* cell, NeighborType type, LogicNode* placed) const override;
    void ballEnterScreen(LogicNode* cell, int rowsAboveLowest) const override;
    void ballAutoClear(LogicNode* cell) const override;

private:
    static void collect(LogicNode* cell, LogicNode* collector);
};
