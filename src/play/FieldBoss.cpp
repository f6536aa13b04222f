/*
 * Runs the boss as a set of animations stacked on one anchor, of which the code shows the one that
 * fits the moment. setUp() comes first and leaves the waiting animation visible; startWhenInView()
 * then starts the regular throws. A strike goes through runHitAnimation(), which takes health from
 * the bar and either plays the beating, the colour exchange and the waiting animation in turn, or
 * goes to defeat(). The animations, colour, health and resting places are kept in the field, and
 * an animation that failed to load is null there, so its uses are guarded.
 */
#include "play/FieldBoss.h"

#include <cstdlib>
#include <string>

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "board/GameRandom.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "board/NodeKindController.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/ScreenAnimation.h"
#include "play/Ball.h"
#include "play/Bullet.h"
#include "play/GameBallLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameScene.h"

namespace {

constexpr float kBossScale = 1.1f;
const char* const kBossPictureName = "BubblesBoss_Bubbles.png";
// The node showing the boss colour in the hit and colour-change animations,
// and the range of them in the defeat.
constexpr int kColourNodeTag = 2;
constexpr int kFirstDefeatColourTag = 2;
constexpr int kLastDefeatColourTag = 11;
// On level 7, while it is the newest, the boss starts in colour 0 for its guide.
constexpr int kGuideBossLevel = 7;
constexpr int kFlinchTag = 101;
constexpr float kBossThrowInterval = 20.0f;
constexpr int kBallsPerThrow = 6;
constexpr float kThrowSpacingSeconds = 0.08f;
constexpr float kWinReportDelay = 2.0f;

bool isOddRow(int row)
{
    return row % 2 != 0;
}

void setRootVisible(AAObject* animation, bool isVisible)
{
    if (animation) {
        animation->getRootNode()->setVisible(isVisible);
    }
}

// The colour c shows as the picture "boss_ball_c.png"; a node the
// animation lacks is logged and skipped.
void paintBossColour(engine::Node* node, int colour, const std::string& which)
{
    // A null node and a node that is not a sprite both come out of the cast as null, so one check
    // covers them.
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) {
        engine::log("boss: the animation has no sprite %s to show colour %d", which.c_str(), colour);
        return;
    }
    sprite->setSpriteFrame("boss_ball_" + std::to_string(colour) + ".png");
}

void showBossColour(AAObject* animation, const char* nodeName, int colour)
{
    if (animation) {
        paintBossColour(animation->getNodeByName(nodeName), colour, nodeName);
    }
}

void showBossColour(AAObject* animation, int nodeTag, int colour)
{
    if (animation) {
        paintBossColour(animation->getNodeByTag(nodeTag), colour, "tagged " + std::to_string(nodeTag));
    }
}

// The boss's draws start from the clock twice over.
void reseedFromClockTwice()
{
    GameRandom::seedWithClock();
    GameRandom::seed(lrand48());
}

void playEffect(const char* effect)
{
    engine::AudioEngine::getInstance()->playEffect(effect);
}

}  // namespace

// Gives null when the file does not load, and the caller stores that null as it is. A loaded
// animation is placed and scaled like the others, so that switching visibility is enough to swap
// one for another.
AAObject* FieldBoss::addAnimation(const char* file, const engine::Vec2& position, bool isShown)
{
    AAObject* animation = ScreenAnimation::load(file);
    if (!animation) {
        return nullptr;
    }
    engine::Node* root = animation->getRootNode();
    root->setPosition(position);
    root->setScale(kBossScale);
    root->setVisible(isShown);
    field.addChild(root, 0);
    return animation;
}

// The field's bossCoordinate and bossNode must be set before this runs: the first places
// everything, and the second is given its colour here.
void FieldBoss::setUp()
{
    const engine::Vec2 anchor = field.getLayerPositionOf(field.bossCoordinate);
    field.bossWaitAni = addAnimation("bossWait.json", anchor, true);
    reseedFromClockTwice();
    const CellData* record = CounterUtility::getInstance()->currentRoundInfo;
    // Both conditions have to hold: replaying level 7 with level 8 already unlocked draws a random
    // colour, as does a round without a record.
    const bool isGuideBoss = CounterUtility::getInstance()->getMaxUnlockLevel() == kGuideBossLevel && record &&
                             record->levelNum == kGuideBossLevel;
    field.bossNode->color = isGuideBoss ? 0 : GameRandom::drawColour();
    showBossColour(field.bossWaitAni, kBossPictureName, field.bossNode->color);
    if (field.bossWaitAni) {
        field.bossWaitAni->runDefaultAction();
    }
    // The resting place for flinches. It equals the position given to each animation here, so a
    // flinch that is cut can put back whichever one was moving.
    field.bossAniHome = anchor;
    field.bossSufferBeatingAni = addAnimation("bossSufferBeating.json", anchor, false);
    if (field.bossSufferBeatingAni) {
        field.bossSufferBeatingAni->setFinishHandler(
            [this](AAObject* animation) { onSufferBeatingFinished(animation); });
    }
    field.exchangeBallAni = addAnimation("exchangeBall.json", anchor, false);
    if (field.exchangeBallAni) {
        field.exchangeBallAni->setFinishHandler([this](AAObject* animation) { onExchangeBallFinished(animation); });
    }
    field.bossOverAni = addAnimation("bossover.json", anchor, false);
    // The bar is placed by the height of the boss picture, so it has to come after the waiting
    // animation is loaded. Without that picture the height is 0 and the bar sits on the anchor
    // itself.
    engine::Node* bossPicture = field.bossWaitAni ? field.bossWaitAni->getNodeByName(kBossPictureName) : nullptr;
    bloodBar.add(anchor, bossPicture ? bossPicture->getContentSize().height : 0.0f);
}

void FieldBoss::startWhenInView(MapCoordinate top)
{
    // The throw animation also marks that throwing has begun: once it is loaded, later calls
    // return here and the timer is not scheduled again.
    if (!field.bossWaitAni || top.y < field.bossCoordinate.y || field.bossThrowAni) {
        return;
    }
    const engine::Vec2 bossPlace = field.bossWaitAni->getRootNode()->getPosition();
    field.bossThrowAni = addAnimation("bossComplementObstacle.json", bossPlace, false);
    if (field.bossThrowAni) {
        field.bossThrowAni->setFinishHandler([this](AAObject* animation) { onThrowBallsFinished(animation); });
    }
    field.schedule(&GameBallLayer::updateBoss, kBossThrowInterval);
}

// First link of the chain after a strike: the beating gives way to the colour exchange, whose own
// finish handler brings the waiting animation back.
void FieldBoss::onSufferBeatingFinished(AAObject* animation)
{
    animation->stopDefaultAction();
    animation->getRootNode()->setVisible(false);
    if (field.exchangeBallAni) {
        field.exchangeBallAni->getRootNode()->setVisible(true);
        field.exchangeBallAni->runDefaultAction();
    }
}

void FieldBoss::onExchangeBallFinished(AAObject* animation)
{
    animation->stopDefaultAction();
    animation->getRootNode()->setVisible(false);
    setRootVisible(field.bossWaitAni, true);
}

void FieldBoss::onThrowBallsFinished(AAObject* animation)
{
    animation->stopDefaultAction();
    animation->getRootNode()->setVisible(false);
    setRootVisible(field.bossWaitAni, true);
    playEffect("boss_happy.mp3");
}

void FieldBoss::throwBalls()
{
    reseedFromClockTwice();
    runThrowBallsAnimation();
    const GameBulletLayer* launcher = field.gameScene ? field.gameScene->bulletLayer : nullptr;
    // The cell under the current shot is kept free, so no ball appears on top of it. The shot's
    // position is a window position and is converted to a cell first. Without a launcher or a
    // shot, cell (0, 0) is the one passed over.
    const MapCoordinate shotCell = launcher && launcher->currentBullet
                                       ? field.getCoordinateOfWindowPoint(launcher->currentBullet->getPosition())
                                       : makeMapCoordinate(0, 0);
    // Balls still to throw. The lambda holds it by reference and lowers it for each free cell it
    // uses, so cells that are taken cost nothing.
    int count = kBallsPerThrow;
    const auto throwInto = [this, &count, shotCell](MapCoordinate cell) {
        const LogicNode* node = field.logicMap->getNodeAt(cell);
        const bool isFree = node && node->controller->kind == NodeKindEmpty &&
                            !(cell.x == shotCell.x && cell.y == shotCell.y);
        if (isFree) {
            // The delay grows with the balls already thrown: 0 for the first, 0.08 s for the
            // second and 0.4 s for the sixth.
            throwBall(cell, static_cast<float>(kBallsPerThrow - count) * kThrowSpacingSeconds);
            --count;
        }
    };
    const int bx = field.bossCoordinate.x;
    const int by = field.bossCoordinate.y;
    // The cells next to the boss are tried first, and their columns shift with the parity of its
    // row. A boss at (5, 11) takes columns 4 and 7 of row 10, one at (5, 10) columns 3 and 6 of
    // row 9; both take columns 4 to 6 of the row below that. These are five cells at most, so
    // count cannot run out before the sweep.
    const int leftColumn = isOddRow(by) ? bx - 1 : bx - 2;
    if (leftColumn >= 0) {
        throwInto(makeMapCoordinate(leftColumn, by - 1));
    }
    for (int column = bx - 1; column <= bx + 1; ++column) {
        throwInto(makeMapCoordinate(column, by - 2));
    }
    const int rightColumn = isOddRow(by) ? bx + 2 : bx + 1;
    if (rightColumn < field.logicMap->cols) {
        throwInto(makeMapCoordinate(rightColumn, by - 1));
    }
    // What is left goes into the rows from by - 2 down to row 0, from the middle outwards. With 11
    // columns the order is 5, 4, 6, 3, 7 and so on to 1 and 9; step stays below middle, so columns
    // 0 and 10 are not tried.
    const int middle = (field.logicMap->cols - 1) / 2;
    for (int row = by - 2; row >= 0 && count > 0; --row) {
        throwInto(makeMapCoordinate(middle, row));
        for (int step = 1; step < middle && count > 0; ++step) {
            throwInto(makeMapCoordinate(middle - step, row));
            // The left cell may have taken the last ball, so the count is checked again before the
            // right one.
            if (count > 0) {
                throwInto(makeMapCoordinate(middle + step, row));
            }
        }
    }
    field.updateDeadNode();
    playEffect("boss_throwBalls.mp3");
}

void FieldBoss::throwBall(MapCoordinate cell, float delay)
{
    LogicNode* node = LogicNode::nodeWithTexture("No", GameRandom::drawColour(), field.logicMap);
    LogicNode* filled = field.logicMap->makeNodeAt(cell, node);
    // Gives up the reference held since the node was made. From here on the sprite is built for
    // the node that makeNodeAt() returned, and a null there means no sprite.
    node->release();
    if (filled) {
        // The cell is filled on the board at once; only the sprite waits for the delay.
        Ball::addNewBall(filled, &field, delay);
    }
}

void FieldBoss::runThrowBallsAnimation()
{
    // Without the throw animation the other pictures stay as they are, and throwBalls() still
    // fills the cells.
    if (!field.bossThrowAni) {
        return;
    }
    setRootVisible(field.bossWaitAni, false);
    setRootVisible(field.bossSufferBeatingAni, false);
    setRootVisible(field.exchangeBallAni, false);
    showBossColour(field.bossThrowAni, kBossPictureName, field.bossNode->color);
    field.bossThrowAni->getRootNode()->setVisible(true);
    field.bossThrowAni->runDefaultAction();
}

// Returns true only when this strike beat the boss. Without the beating animation a strike takes
// no health and gives false.
bool FieldBoss::runHitAnimation(MapCoordinate hit, float duration, float distance, float delay)
{
    if (!field.bossSufferBeatingAni) {
        return false;
    }
    // A beaten boss takes no more strikes: a level ends once.
    if (field.hasLevelEnded) {
        return false;
    }
    setRootVisible(field.bossWaitAni, false);
    setRootVisible(field.bossThrowAni, false);
    // A strike may land while the last beating still plays; it is stopped so that it can start
    // over, or stay still for the defeat.
    field.bossSufferBeatingAni->stopDefaultAction();
    if (!bloodBar.lose()) {
        defeat();
        return true;
    }
    // The order matters: the beating shows the colour that was hit, then the new one is drawn, and
    // the exchange and waiting animations are painted with it before they are next shown.
    showBossColour(field.bossSufferBeatingAni, kColourNodeTag, field.bossNode->color);
    field.bossNode->color = GameRandom::drawColour();
    showBossColour(field.exchangeBallAni, kColourNodeTag, field.bossNode->color);
    field.bossSufferBeatingAni->runDefaultAction();
    field.bossSufferBeatingAni->getRootNode()->setVisible(true);
    flinch(field.bossSufferBeatingAni->getRootNode(), hit, duration, distance, delay);
    playEffect("boss_beat.mp3");
    showBossColour(field.bossWaitAni, kBossPictureName, field.bossNode->color);
    return false;
}

void FieldBoss::runShakeAnimation(MapCoordinate hit, float duration, float distance, float delay)
{
    if (field.bossWaitAni) {
        flinch(field.bossWaitAni->getRootNode(), hit, duration, distance, delay);
    }
}

// A new flinch cuts the one still running and starts from the resting places.
void FieldBoss::flinch(engine::Node* boss, MapCoordinate hit, float duration, float distance, float delay)
{
    // The tag on the boss stands for the bar's movement too, as both start together. Both go back
    // to rest before positions are read below; otherwise a half-finished offset would become the
    // new home and the boss would drift with each strike.
    if (boss->getActionByTag(kFlinchTag)) {
        boss->stopActionByTag(kFlinchTag);
        boss->setPosition(field.bossAniHome);
        if (field.bossBloodBar) {
            field.bossBloodBar->stopAllActions();
            field.bossBloodBar->setPosition(field.bossBarHome);
        }
    }
    const engine::Vec2 away = LogicMap::MapCoordinateToVertex(field.bossCoordinate, hit) * distance;
    // Builds a new sequence at each call, because the boss and the bar each need their own action.
    // With a delay of 0.1 and a duration of 0.2 it goes out and back in 0.5 s.
    const auto flinchOf = [duration, delay, away](const engine::Vec2& home) {
        return engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(duration, home + away),
                                        engine::MoveTo::create(duration, home));
    };
    engine::Action* bossFlinch = flinchOf(boss->getPosition());
    bossFlinch->setTag(kFlinchTag);
    boss->runAction(bossFlinch);
    // The bar makes the same move from its own place, so it keeps its distance from the boss.
    if (field.bossBloodBar) {
        field.bossBloodBar->runAction(flinchOf(field.bossBloodBar->getPosition()));
    }
}

void FieldBoss::defeat()
{
    // These two animations have their root nodes inside the bar, so they are discarded before the
    // bar is taken off.
    ScreenAnimation::discard(field.progressBubbleAni);
    ScreenAnimation::discard(field.progressHeadAni);
    if (field.bossBloodBar) {
        field.bossBloodBar->removeFromParentAndCleanup(true);
        // Cleared because flinch() and lose() test this pointer before they touch the bar.
        field.bossBloodBar = nullptr;
    }
    for (AAObject* animation : {field.bossWaitAni, field.bossSufferBeatingAni, field.bossThrowAni}) {
        if (animation) {
            animation->getRootNode()->setVisible(false);
            animation->stopDefaultAction();
        }
    }
    if (field.bossOverAni) {
        // Ten nodes, tagged 2 to 11, all take the colour the boss had when it was beaten.
        for (int tag = kFirstDefeatColourTag; tag <= kLastDefeatColourTag; ++tag) {
            showBossColour(field.bossOverAni, tag, field.bossNode->color);
        }
        field.bossOverAni->getRootNode()->setVisible(true);
        field.bossOverAni->runDefaultAction();
    }
    if (field.gameScene && field.gameScene->bulletLayer) {
        field.gameScene->bulletLayer->showGunnerCheer();
    }
    playEffect("boss_over.mp3");
    // The win comes in two parts: the preparation now, the win itself after 2 s. The wait is a
    // fixed delay and not the end of the defeat animation, so the win is also reported when that
    // animation is missing.
    field.ballLayerPreWin();
    field.runAction(engine::Sequence::create(engine::DelayTime::create(kWinReportDelay),
                                             engine::CallFunc::create([this] { field.ballLayerWin(); }, &field)));
}
