/*
 * Decides whether a shot that touches a boss part strikes it, makes it flinch or counts as an
 * ordinary contact. A strike stops the shot first, then takes the boss's health, and a beaten boss
 * ends in the sweep that wins the level.
 */
#include "board/BossBodyController.h"

#include <cmath>

#include "board/BoardView.h"
#include "board/BulletView.h"
#include "foundation/ConfigUtility.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "engine/Ref.h"

namespace {

constexpr float kFlinchSeconds = 0.2f;

// The type is where the boss part lies as seen from the shot. Beside or above the anchor's row a
// side contact needs more sideways than upward speed: (0.8, 0.6) strikes, (0.6, 0.8) does not.
bool isBossStruck(NeighborType type, const LogicNode* shot, MapCoordinate anchor, const engine::Vec2& velocity)
{
    if (type == NeighborUpperLeft || type == NeighborUpperRight) {
        return true;
    }
    if (shot->coordinate.y < anchor.y) {
        return true;
    }
    const bool isSideContact = type == NeighborLeft || type == NeighborRight;
    return isSideContact && std::fabs(velocity.x) > velocity.y;
}

bool takesBossHealth(const LogicNode* shot, const LogicNode* bossNode)
{
    return (bossNode && shot->color == bossNode->color) || shot->color == kColorfulBallColor ||
           shot->controller->kind == NodeKindBomb;
}

}  // namespace

void BossBodyController::ballWillHit(LogicNode* touched, NeighborType type, LogicNode* shot) const
{
    BoardView* field = shot->bullet ? shot->bullet->getBallLayer() : nullptr;
    if (!field || !isBossStruck(type, shot, field->getBossCoordinate(), shot->bullet->getVelocity())) {
        NodeKindController::ballWillHit(touched, type, shot);
        return;
    }
    const ConfigUtility* config = ConfigUtility::getInstence();
    const int distance = LogicMap::NodeLogicDistance(touched->coordinate, shot->coordinate);
    // An adjacent contact has distance 1, so no delay and the full range; at distance 2 the delay
    // is a tenth of the maximum and the range 3 less.
    const float delay = config->hitShakeMaxDelay * static_cast<float>(distance - 1) * 0.1f;
    const float range = config->hitShakeMaxRange - 3.0f * static_cast<float>(distance - 1);
    if (!takesBossHealth(shot, field->getBossNode())) {
        field->runBossShakeAni(touched->coordinate, kFlinchSeconds, range, delay);
        NodeKindController::ballWillHit(touched, type, shot);
        return;
    }
    // Stopping hands the shot back to the launcher, which may let it go.
    const engine::RefPtr<LogicNode> keepShot(shot);
    // Set before the stop so that the shot's rules can see the strike while they run, and taken
    // back once the boss has reacted.
    shot->controller->bossHit = true;
    shot->controller->bulletStopBy(shot, touched);
    if (field->runBossHitAni(touched->coordinate, kFlinchSeconds, range, delay)) {
        sweepBoardForWin(touched);
    }
    shot->controller->bossHit = false;
}
