#pragma once

#include <vector>

#include "board/NodeKindController.h"

// A plain or colourful shot that stops becomes a board ball and clears what
// it completes. The wild colourful ball joins every group around it; with
// another colour tuned for it, it clears every ball on screen of the colour
// it touched.
class PlainBallController : public NodeKindController {
public:
    void bulletStopBy(LogicNode* shot, LogicNode* touched) const override;

private:
    // Each resolution below gives the highest row it cleared, or -1 when a
    // freed friend has ended the level.
    static int resolveOrdinary(LogicNode* placed, LogicNode* touched, const LogicNode* shot);
    static int resolveWild(LogicNode* placed, LogicNode* touched, const LogicNode* shot);
    static int resolveColourBomb(LogicNode* placed, LogicNode* touched, const LogicNode* shot);
    // The group of the placed ball with the indices 1, 2 ... or all 1; the
    // highest row reached, or -1 at a friend stop.
    static int clearGroup(const std::vector<LogicNode*>& group, LogicNode* placed, bool isCounting, int top);
    // After its group: the placed ball's own clear, the drop and the combo
    // rise; top passes through, a friend stop included.
    static int finishClear(LogicNode* placed, int top, DropScore drop);
    // No group: a boss part takes the ball, or it settles.
    static void missGroup(LogicNode* placed, const LogicNode* touched, const LogicNode* shot);
    // A boss part takes a ball of its colour that completes no group.
    static bool isTakenByBoss(const LogicNode* touched, const LogicNode* shot);
    // No group: the ball bounces and shakes what is around it.
    static void settle(LogicNode* placed);
    // Each of the four upper and side neighbours reacts; false once the
    // level has ended, by one of them or before.
    static bool letNeighborsReact(LogicNode* placed);
};
