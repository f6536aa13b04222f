#pragma once

#include "board/NodeKindController.h"

// The bomb shot is never placed: where it stops it blasts the balls around
// it, boss parts excepted, and what then hangs loose falls.
class BombController : public NodeKindController {
public:
    void bulletStopBy(LogicNode* shot, LogicNode* touched) const override;
};
