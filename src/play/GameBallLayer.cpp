#include "play/GameBallLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <optional>
#include <vector>

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "board/GameRandom.h"
#include "board/HexGrid.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "board/NodeKindController.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/GameConstants.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/CellData.h"
#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"
#include "foundation/WinResolutionUtil.h"
#include "play/Ball.h"
#include "play/Bullet.h"
#include "play/GameBackgroundLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameEffectsLayer.h"
#include "play/HudView.h"
#include "overlays/GameMaskLayer.h"
#include "play/GameScene.h"

namespace {

constexpr float kRevealInterval = 1.0f;
constexpr float kComboDecayInterval = 3.5f;
// The reveal reaches this many rows above the one under the window's top.
constexpr int kRowsRevealedAboveTop = 3;
// Gold balls and their timers live in the six rows from the lowest ball up.
constexpr int kGoldBandRows = 5;
constexpr int kGoldBallsPerLevel = 3;
// Levels up to this one have no gold balls.
constexpr int kLastLevelWithoutGold = 7;
constexpr int kBorderZAboveCells = 10;
// The lift of a clear is 0.5 s of this many units per 480 of window height a
// second, by combo level.
constexpr float kLiftSeconds = 0.5f;
constexpr float kScrollInterval = 0.03f;
// Zone speeds in units per second per 480 units of window height.
constexpr double kEntryZoneTop = 0.77;
constexpr float kEntrySpeed = 70.0f;
constexpr float kFastSpeed = 16.0f;
constexpr float kPullDownRadii = 9.0f;
constexpr float kPullDownSeconds = 0.3f;
constexpr float kHeartSoundInterval = 3.0f;
constexpr int kPhaseDanger = 1;
constexpr int kPhaseNoColourLeft = 3;
// The rows grey 0.11 s apart; those not grey by the report vanish with it.
constexpr float kFailRowSeconds = 0.11f;
constexpr float kFailReportDelay = 1.5f;
constexpr int kWonPercent = 100;
constexpr float kFriendScale = 0.83f;
constexpr float kFriendRestSeconds = 6.0f;
constexpr float kBossScale = 1.1f;
const char* const kBossPictureName = "BubblesBoss_Bubbles.png";
// The node showing the boss colour in the hit and colour-change animations,
// and the range of them in the defeat.
constexpr int kColourNodeTag = 2;
constexpr int kFirstDefeatColourTag = 2;
constexpr int kLastDefeatColourTag = 11;
// On level 7, while it is the newest, the boss starts in colour 0 for its guide.
constexpr int kGuideBossLevel = 7;
// The depletion sprite's share of the cover's width.
constexpr float kBarShare = 0.9375f;
constexpr int kDepletionTag = 1;
constexpr float kBloodBarSeconds = 0.5f;
constexpr int kBloodPerStrike = 100;
constexpr int kFlinchTag = 101;
constexpr float kBossThrowInterval = 20.0f;
constexpr int kBallsPerThrow = 6;
constexpr float kThrowSpacingSeconds = 0.08f;
constexpr float kWinReportDelay = 2.0f;
constexpr double kHalfRootThree = 0.8660254037844386;
// A flying shot meets balls only above and beside it.
constexpr std::array<NeighborType, 4> kUpperAndSideTypes{NeighborUpperLeft, NeighborUpperRight, NeighborLeft,
                                                         NeighborRight};

const ConfigUtility& config()
{
    return *ConfigUtility::getInstence();
}

engine::Size windowSize()
{
    return engine::Director::getInstance()->getWinSize();
}

int floorHalf(int value)
{
    return value >= 0 ? value / 2 : (value - 1) / 2;
}

bool isOddRow(int row)
{
    return row % 2 != 0;
}

// 0 when the combo level gives no lift.
float liftSpeedOf(int comboLevel)
{
    if (comboLevel <= 2) {
        return -8.0f;
    }
    switch (comboLevel) {
    case 3:
        return -10.0f;
    case 4:
        return -12.0f;
    case 5:
        return -15.0f;
    default:
        return 0.0f;
    }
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

GameBallLayer::~GameBallLayer()
{
    if (logicMap) {
        logicMap->release();
    }
    for (AAObject** animation : {&progressBubbleAni, &progressHeadAni, &bossWaitAni, &bossSufferBeatingAni,
                                 &exchangeBallAni, &bossThrowAni, &bossOverAni, &friendFlounceAni}) {
        ScreenAnimation::discard(*animation);
    }
}

GameBallLayer* GameBallLayer::create()
{
    auto* layer = new GameBallLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameBallLayer::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    revealedTop = makeMapCoordinate(0, 0);
    revealedBottom = makeMapCoordinate(0, 0);
    logicMap = nullptr;
    const CellData* record = CounterUtility::getInstance()->currentRoundInfo;
    totalBossBlood = record ? record->bossBlood : 0;
    currentBossBlood = totalBossBlood;
    return true;
}

void GameBallLayer::startWithScene(GameScene* scene, GameEffectsLayer* effects, HudView* mask,
                                   GameBackgroundLayer* background)
{
    logicMap = new LogicMap();
    placeLayer();
    gameScene = scene;
    effectsLayer = effects;
    maskLayer = mask;
    backgroundLayer = background;
    addBorder();
    drawBalls();
    schedule(&GameBallLayer::updateScreen, kRevealInterval);
    lowestNode = logicMap->getLowestNode();
    if (lowestNode) {
        const int lowestRow = lowestNode->coordinate.y;
        const CellData* record = CounterUtility::getInstance()->currentRoundInfo;
        const bool hasBand = !logicMap->getNodeSetBetweenLine(lowestRow, lowestRow + kGoldBandRows).empty();
        if (hasBand && record && record->levelNum > kLastLevelWithoutGold) {
            convertGoldBalls();
        }
        startGoldTimers();
    }
    normalSpeed = config().normalAreaSpeed;
    slowSpeed = config().slowAreaSpeed;
    speedOverride = 0.0f;
    isDanger = false;
    schedule(&GameBallLayer::comboMinus, kComboDecayInterval);
}

void GameBallLayer::placeLayer()
{
    setPosition(0.0f, 0.0f);
    const engine::Vec2 gunLine = WinResolutionUtil::getPositionWithRelative(
        WinResolutionUtil::getPositionFromWin(engine::Vec2(0.0f, config().bottomPadding)),
        WinResolutionUtil::kAnchorBottom);
    setPosition(0.0f, gunLine.y);
}

void GameBallLayer::addBorder()
{
    borderSprite = engine::Sprite::createWithSpriteFrameName("border.png");
    if (!borderSprite) {
        return;
    }
    const float boardTop = static_cast<float>(logicMap->rows) * 3.0f * config().rowUnit;
    borderSprite->setPosition(windowSize().width / 2.0f, boardTop + borderSprite->getContentSize().height / 2.0f);
    addChild(borderSprite, logicMap->rows * logicMap->cols + kBorderZAboveCells);
}

int GameBallLayer::zOrderOf(MapCoordinate cell) const
{
    return cellCount - logicMap->getIndexOf(cell);
}

void GameBallLayer::drawBalls()
{
    cellCount = logicMap->rows * logicMap->cols;
    for (LogicNode* cell : logicMap->cells) {
        if (logicMap->isEmptyCell(cell)) {
            continue;
        }
        Ball* ball = Ball::initWithLogicNode(cell, this);
        const engine::Vec2 home = getLayerPositionOf(cell->coordinate);
        ball->setPosition(home);
        ball->setVisible(false);
        ball->homePosition = home;
        const int order = zOrderOf(cell->coordinate);
        addChild(ball, order, order);
        const int kind = cell->controller->kind;
        if (kind == NodeKindFriend) {
            setUpFriend(ball, order);
        }
        cell->controller->ballInit(cell);
        ball->release();
        if (kind == NodeKindBossAnchor) {
            bossCoordinate = cell->coordinate;
            bossNode = cell;
            setUpBoss();
        }
    }
    revealedTop = makeMapCoordinate(0, 0);
    revealedBottom = makeMapCoordinate(0, 0);
    updateScreen(0.01f);
}

void GameBallLayer::updateScreen(float)
{
    const engine::Size window = windowSize();
    const MapCoordinate top = getCoordinateOfWindowPoint(engine::Vec2(window.width / 2.0f, window.height));
    const MapCoordinate bottom = getCoordinateOfWindowPoint(engine::Vec2(window.width / 2.0f, 0.0f));
    if (top.y <= revealedTop.y) {
        return;
    }
    revealedTop = top;
    revealedBottom = bottom;
    revealRows(std::max(bottom.y, 0), std::min(top.y + kRowsRevealedAboveTop, logicMap->rows));
    startBossWhenInView(top);
    GameBulletLayer* launcher = gameScene ? gameScene->bulletLayer : nullptr;
    if (launcher) {
        launcher->mockLine();
        launcher->drowMockLine();
    }
}

void GameBallLayer::revealRows(int fromRow, int toRow)
{
    for (int row = fromRow; row < toRow; ++row) {
        for (int column = 0; column < logicMap->cols; ++column) {
            const MapCoordinate coordinate = makeMapCoordinate(column, row);
            const LogicNode* cell = logicMap->getNodeAt(coordinate);
            if (logicMap->isEmptyCell(cell)) {
                continue;
            }
            if (cell->controller->kind == NodeKindFriend) {
                engine::Node* flounce = friendFlounceAni ? friendFlounceAni->getRootNode() : nullptr;
                if (flounce && !flounce->isVisible() && friendBall && !friendBall->isVisible()) {
                    flounce->setVisible(true);
                    friendFlounceAni->runDefaultAction();
                }
                continue;
            }
            engine::Node* ball = getChildByTag(zOrderOf(coordinate));
            if (ball && !ball->isVisible()) {
                ball->setVisible(true);
            }
        }
    }
}

void GameBallLayer::updateDeadNode()
{
    lowestNode = logicMap->getLowestNode();
    // A board that started empty has no share to clear.
    if (logicMap->initialBallCount != 0) {
        const auto initial = static_cast<float>(logicMap->initialBallCount);
        const auto left = static_cast<float>(logicMap->getCurrentBallNum());
        CounterUtility::getInstance()->clearPercent = static_cast<int>((initial - left) / initial * 100.0f);
    }
    if (backgroundLayer) {
        backgroundLayer->update();
    }
    if (lowestNode) {
        startGoldTimers();
    }
}

void GameBallLayer::startGoldTimers()
{
    const int lowestRow = lowestNode->coordinate.y;
    for (LogicNode* cell : logicMap->getNodeSetBetweenLine(lowestRow, lowestRow + kGoldBandRows)) {
        if (cell->controller->kind == NodeKindGold) {
            cell->controller->ballEnterScreen(cell, cell->coordinate.y - lowestRow);
        }
    }
}

void GameBallLayer::convertGoldBalls()
{
    // Every plain ball from the lowest ball's row up may turn; when fewer
    // than three are there, all of them do.
    const std::size_t base = static_cast<std::size_t>(lowestNode->coordinate.y * logicMap->cols);
    std::vector<LogicNode*> candidates;
    for (std::size_t index = base; index < logicMap->cells.size(); ++index) {
        LogicNode* cell = logicMap->cells.at(index);
        if (cell->controller->kind == NodeKindPlain) {
            candidates.push_back(cell);
        }
    }
    const std::size_t count = std::min<std::size_t>(kGoldBallsPerLevel, candidates.size());
    for (std::size_t converted = 0; converted < count; ++converted) {
        // A draw that rounds to 1 takes the last candidate.
        const auto drawn = static_cast<std::size_t>(GameRandom::draw() * static_cast<float>(candidates.size()));
        const auto chosen = candidates.begin() + static_cast<std::ptrdiff_t>(std::min(drawn, candidates.size() - 1));
        LogicNode* cell = *chosen;
        candidates.erase(chosen);
        auto* oldBall = dynamic_cast<Ball*>(cell->ball);
        LogicNode* gold = LogicNode::nodeWithTexture("Mo", 0, logicMap);
        logicMap->makeNodeAt(cell->coordinate, gold);
        gold->release();
        Ball* ball = Ball::initWithLogicNode(cell, this);
        addNewBall(ball);
        ball->release();
        if (oldBall) {
            oldBall->removeFromParentAndCleanup(true);
        }
    }
}

void GameBallLayer::addNewBall(Ball* ball)
{
    const MapCoordinate cell = ball->logicNode->coordinate;
    const engine::Vec2 home = getLayerPositionOf(cell);
    ball->setPosition(home);
    ball->homePosition = home;
    addChild(ball, zOrderOf(cell));
}

void GameBallLayer::addNewBallAt(LogicNode* cell)
{
    Ball::addNewBall(cell, this);
}

engine::Vec2 GameBallLayer::getLayerPositionOf(MapCoordinate cell) const
{
    const float radius = config().ballRadius;
    const float rowUnit = config().rowUnit;
    const int middle = (logicMap->cols - 1) / 2;
    const float fromMiddle = static_cast<float>(cell.x - middle) * 2.0f * radius;
    const float shift = isOddRow(cell.y) ? radius / 2.0f : -radius / 2.0f;
    return engine::Vec2(windowSize().width / 2.0f + fromMiddle + shift,
                        2.0f * rowUnit + 3.0f * rowUnit * static_cast<float>(cell.y));
}

engine::Vec2 GameBallLayer::getWindowPositionOf(MapCoordinate cell) const
{
    return convertToWindowSpaceFromLayerSpace(getLayerPositionOf(cell));
}

engine::Vec2 GameBallLayer::convertToLayerSpaceFromWindowSpace(const engine::Vec2& point) const
{
    return engine::Vec2(point.x, point.y - getPositionY());
}

engine::Vec2 GameBallLayer::convertToWindowSpaceFromLayerSpace(const engine::Vec2& point) const
{
    return engine::Vec2(point.x, point.y + getPositionY());
}

engine::Vec2 GameBallLayer::convertToGirdSpaceFromLayerSpace(const engine::Vec2& point) const
{
    const float radius = config().ballRadius;
    const int middle = (logicMap->cols - 1) / 2;
    const float boardLeft = windowSize().width / 2.0f - static_cast<float>(middle) * 2.0f * radius - 1.5f * radius;
    return engine::Vec2(point.x - boardLeft, point.y);
}

MapCoordinate GameBallLayer::getCoordinateOfPointInGridSpace(const engine::Vec2& point) const
{
    const float radius = config().ballRadius;
    const float rowUnit = config().rowUnit;
    int column = static_cast<int>(point.x / radius);
    int row = static_cast<int>(point.y / (3.0f * rowUnit));
    const bool isOdd = isOddRow(row);
    if (isOdd) {
        column -= 1;
    }
    column = floorHalf(column);
    const float centreX = (isOdd ? 2.0f * radius : radius) + 2.0f * radius * static_cast<float>(column);
    const float offsetX = point.x - centreX;
    const double offsetY = point.y - (2.0f * rowUnit + 3.0f * rowUnit * static_cast<float>(row));
    // The lower edges of the hexagon rise 1 in sqrt(3) from its lower vertex.
    const double edge = offsetX * kHalfRootThree * 2.0 / 3.0;
    const double lowerVertex = 2.0 * rowUnit;
    if (-edge - lowerVertex < offsetY && offsetY < edge - lowerVertex) {
        return makeMapCoordinate(isOdd ? column + 1 : column, row - 1);
    }
    if (edge - lowerVertex < offsetY && offsetY < -edge - lowerVertex) {
        return makeMapCoordinate(isOdd ? column : column - 1, row - 1);
    }
    return makeMapCoordinate(column, row);
}

MapCoordinate GameBallLayer::getCoordinateOfWindowPoint(const engine::Vec2& windowPoint) const
{
    return getCoordinateOfPointInGridSpace(convertToGirdSpaceFromLayerSpace(convertToLayerSpaceFromWindowSpace(windowPoint)));
}

void GameBallLayer::mapUp()
{
    if (speedOverrideTime != 0.0f) {
        return;
    }
    const float speed = liftSpeedOf(CounterUtility::getInstance()->comboLevel);
    if (speed == 0.0f) {
        return;
    }
    speedOverride = windowSize().height / kDesignHeight * speed;
    speedOverrideTime = kLiftSeconds;
}

void GameBallLayer::comboMinus(float)
{
    CounterUtility* counters = CounterUtility::getInstance();
    if (counters->comboLevel > 0) {
        --counters->comboLevel;
    }
}

engine::Vec2 GameBallLayer::windowToGrid(const engine::Vec2& windowPoint) const
{
    return convertToGirdSpaceFromLayerSpace(convertToLayerSpaceFromWindowSpace(windowPoint));
}

bool GameBallLayer::isAtSideWall(const Bullet* shot) const
{
    // Only the wall the shot moves toward.
    if (shot->velocity.x < 0.0f) {
        return windowToGrid(shot->leftProbe).x <= 0.0f;
    }
    const float rightWall = 2.0f * config().ballRadius * static_cast<float>(logicMap->cols) + config().ballRadius;
    return windowToGrid(shot->rightProbe).x >= rightWall;
}

bool GameBallLayer::isPastTop(const Bullet* shot) const
{
    const float rowUnit = config().rowUnit;
    return windowToGrid(shot->topProbe).y > static_cast<float>(logicMap->rows) * 3.0f * rowUnit + 2.0f * rowUnit;
}

bool GameBallLayer::followShotCell(Bullet* shot) const
{
    LogicNode* node = shot->logicNode;
    const MapCoordinate under = getCoordinateOfWindowPoint(shot->getPosition());
    const LogicNode* cell = logicMap->getNodeAt(under);
    if (cell && logicMap->isEmptyCell(cell)) {
        node->coordinate = under;
        return true;
    }
    // Beside the board the shot takes the edge cell of its row, but only an
    // empty one: it must never be placed over a ball.
    const int column = under.x < 0 ? under.x + 1 : under.x >= logicMap->cols ? under.x - 1 : under.x;
    const LogicNode* edge = column != under.x ? logicMap->getNodeAt(makeMapCoordinate(column, under.y)) : nullptr;
    if (edge && logicMap->isEmptyCell(edge)) {
        node->coordinate = edge->coordinate;
    }
    return false;
}

LogicNode* GameBallLayer::ballTouchedAt(const Bullet* shot, NeighborType type) const
{
    LogicNode* neighbor = logicMap->getNeighborOf(shot->logicNode->coordinate, type);
    if (!neighbor || logicMap->isEmptyCell(neighbor)) {
        return nullptr;
    }
    const float distance =
        pointDistance(getLayerPositionOf(neighbor->coordinate), convertToLayerSpaceFromWindowSpace(shot->getPosition()));
    return distance <= 2.0f * config().ballRadius ? neighbor : nullptr;
}

void GameBallLayer::hitCheckerWith(Bullet* shot)
{
    if (!shot || !logicMap) {
        return;
    }
    LogicNode* node = shot->logicNode;
    if (isAtSideWall(shot)) {
        node->controller->bulletNeedRebound(node, nullptr);
    }
    if (isPastTop(shot)) {
        node->controller->bulletStopBy(node, nullptr);
        return;
    }
    if (followShotCell(shot)) {
        node->controller->bulletCoordinateChange(node);
    }
    for (const NeighborType type : kUpperAndSideTypes) {
        LogicNode* touched = ballTouchedAt(shot, type);
        if (!touched) {
            continue;
        }
        // A gold ball or a boss body part lets the tests go on.
        const bool isPassedOn = touched->name == "Ai0" || touched->name == "Mo0";
        touched->controller->ballWillHit(touched, type, node);
        if (!isPassedOn || logicMap->hasLevelEnded) {
            return;
        }
    }
}

engine::Vec2 GameBallLayer::mockHitCheckerWith(Bullet* shot)
{
    if (!shot || !logicMap) {
        return engine::Vec2();
    }
    // The preview calls no reaction but the cell change: a wall only turns
    // it, and it records where.
    if (isAtSideWall(shot)) {
        shot->bulletRebound();
        if (shot->bulletLayer) {
            shot->bulletLayer->mockLinePoints.push_back(shot->getPosition());
        }
    }
    if (isPastTop(shot)) {
        return shot->getPosition();
    }
    LogicNode* node = shot->logicNode;
    if (followShotCell(shot)) {
        node->controller->bulletCoordinateChange(node);
    }
    for (const NeighborType type : kUpperAndSideTypes) {
        if (const LogicNode* touched = ballTouchedAt(shot, type)) {
            // The preview follows the board's side slide, and no other rule.
            return NodeKindController::slidesPast(touched, type, node) ? engine::Vec2() : shot->getPosition();
        }
    }
    return engine::Vec2();
}

void GameBallLayer::mapStartMove()
{
    schedule(&GameBallLayer::mapMove, kScrollInterval);
}

std::optional<float> GameBallLayer::zoneSpeedAt(float yLow) const
{
    const float height = windowSize().height;
    const float scale = height / kDesignHeight;
    if (static_cast<double>(yLow) >= kEntryZoneTop * static_cast<double>(height)) {
        return kEntrySpeed * scale;
    }
    if (yLow >= height * (1.0f - config().normalLine)) {
        return kFastSpeed * scale;
    }
    if (yLow >= height * (1.0f - config().slowLine)) {
        return normalSpeed * scale;
    }
    if (yLow >= height * (1.0f - config().deadLine)) {
        return slowSpeed * scale;
    }
    return std::nullopt;
}

void GameBallLayer::mapMove(float dt)
{
    if (speedOverrideTime != 0.0f) {
        speedOverrideTime -= dt;
    }
    if (speedOverrideTime <= 0.0f) {
        speedOverrideTime = 0.0f;
        speedOverride = 0.0f;
    }
    if (!lowestNode) {
        return;
    }
    const float yLow = getWindowPositionOf(lowestNode->coordinate).y;
    float speed = speedOverride;
    if (speedOverride == 0.0f || CounterUtility::getInstance()->roundPhase == kPhaseNoColourLeft) {
        const std::optional<float> zoneSpeed = zoneSpeedAt(yLow);
        if (!zoneSpeed) {
            unschedule(&GameBallLayer::mapMove);
            fail();
            return;
        }
        speed = *zoneSpeed;
    }
    setPositionY(getPositionY() - speed * dt);
    updateDanger(yLow);
}

void GameBallLayer::updateDanger(float yLow)
{
    const auto dangerLine = static_cast<float>(static_cast<int>(windowSize().height * (1.0f - config().slowLine)));
    if (yLow < dangerLine && !isDanger) {
        enterDanger();
    } else if (yLow > dangerLine && isDanger) {
        leaveDanger();
    }
}

void GameBallLayer::enterDanger()
{
    if (maskLayer) {
        if (maskLayer->isRemindArmed()) {
            maskLayer->updateRemindWeapon(1.0f);
            maskLayer->scheduleRemindWeapon(true);
        }
        if (AAObject* line = maskLayer->getDangerLineAnimation()) {
            line->getRootNode()->setVisible(true);
            line->runDefaultAction();
        }
    }
    schedule(&GameBallLayer::playHeartSound, kHeartSoundInterval);
    isDanger = true;
    CounterUtility* counters = CounterUtility::getInstance();
    if (counters->roundPhase != kPhaseNoColourLeft) {
        counters->roundPhase = kPhaseDanger;
    }
}

void GameBallLayer::leaveDanger()
{
    unschedule(&GameBallLayer::playHeartSound);
    if (maskLayer && maskLayer->isRemindArmed()) {
        maskLayer->scheduleRemindWeapon(false);
    }
    isDanger = false;
    if (AAObject* line = maskLayer ? maskLayer->getDangerLineAnimation() : nullptr) {
        line->stopDefaultAction();
        line->getRootNode()->setVisible(false);
        line->runDefaultAction();
    }
}

void GameBallLayer::mapDown()
{
    if (speedOverrideTime != 0.0f) {
        return;
    }
    speedOverride = kPullDownRadii * config().ballRadius;
    speedOverrideTime = kPullDownSeconds;
}

void GameBallLayer::fail()
{
    if (hasLevelEnded) {
        return;
    }
    if (isDanger) {
        unschedule(&GameBallLayer::playHeartSound);
    }
    greyRowsFromLowest();
    ballLayerPreFail();
    runAction(engine::Sequence::create(engine::DelayTime::create(kFailReportDelay),
                                       engine::CallFunc::create([this] { cbFail(); }, this)));
}

void GameBallLayer::greyRowsFromLowest()
{
    const std::vector<LogicNode*> cells(logicMap->cells.begin(), logicMap->cells.end());
    int firstRow = -1;
    for (LogicNode* cell : cells) {
        // The trapped friend keeps its look.
        if (logicMap->isEmptyCell(cell) || cell->name == "Ky0") {
            continue;
        }
        if (firstRow < 0) {
            firstRow = cell->coordinate.y;
        }
        auto* ball = dynamic_cast<Ball*>(cell->ball);
        if (!ball) {
            continue;
        }
        const float delay = static_cast<float>(cell->coordinate.y - firstRow) * kFailRowSeconds;
        if (delay < kFailReportDelay) {
            ball->failDrop(delay);
        } else {
            ball->destroy(kFailReportDelay);
        }
    }
}

void GameBallLayer::cbFail()
{
    removeAllChildrenWithCleanup(true);
    friendBall = nullptr;
    if (gameScene) {
        gameScene->gameFail();
    }
}

void GameBallLayer::ballLayerPreWin()
{
    endPlay();
}

void GameBallLayer::ballLayerPreFail()
{
    endPlay();
}

void GameBallLayer::endPlay()
{
    hasLevelEnded = true;
    if (logicMap) {
        logicMap->hasLevelEnded = true;
    }
    if (gameScene) {
        const std::array<engine::Node*, 5> layers = {gameScene->backgroundLayer, this, gameScene->bulletLayer,
                                                     gameScene->effectsLayer, gameScene->maskLayer};
        for (engine::Node* layer : layers) {
            if (layer) {
                layer->unscheduleAllCallbacks();
            }
        }
        if (gameScene->bulletLayer) {
            gameScene->bulletLayer->bulletLayerDoGameWinOrFail();
        }
    } else {
        unscheduleAllCallbacks();
    }
    if (maskLayer) {
        maskLayer->setPauseButtonEnabled(false);
        maskLayer->setWeaponButton(false);
    }
}

void GameBallLayer::ballLayerWin()
{
    if (isDanger) {
        unschedule(&GameBallLayer::playHeartSound);
    }
    removeAllChildrenWithCleanup(true);
    friendBall = nullptr;
    CounterUtility::getInstance()->clearPercent = kWonPercent;
    if (backgroundLayer) {
        backgroundLayer->update();
    }
    if (gameScene) {
        gameScene->gameWin();
    }
}

// The heartbeat of the danger zone has no sound in this game.
void GameBallLayer::playHeartSound(float) {}

void GameBallLayer::setUpFriend(Ball* ball, int order)
{
    friendBall = ball;
    friendFlounceAni = ScreenAnimation::load("friendFlounce.json");
    if (!friendFlounceAni) {
        return;
    }
    engine::Node* root = friendFlounceAni->getRootNode();
    root->setPosition(ball->getPosition());
    root->setScale(kFriendScale);
    root->setVisible(false);
    friendFlounceAni->setFinishHandler([this](AAObject* animation) { onFriendFlounceFinished(animation); });
    addChild(root, order, order);
}

void GameBallLayer::onFriendFlounceFinished(AAObject* animation)
{
    animation->getRootNode()->setVisible(false);
    if (friendBall) {
        friendBall->setVisible(true);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kFriendRestSeconds),
                                       engine::CallFunc::create([this] { replayFriendFlounce(); }, this)));
}

void GameBallLayer::replayFriendFlounce()
{
    if (!friendFlounceAni) {
        return;
    }
    friendFlounceAni->getRootNode()->setVisible(true);
    friendFlounceAni->runDefaultAction();
    if (friendBall) {
        friendBall->setVisible(false);
    }
}

AAObject* GameBallLayer::addBossAnimation(const char* file, const engine::Vec2& position, bool isShown)
{
    AAObject* animation = ScreenAnimation::load(file);
    if (!animation) {
        return nullptr;
    }
    engine::Node* root = animation->getRootNode();
    root->setPosition(position);
    root->setScale(kBossScale);
    root->setVisible(isShown);
    addChild(root, 0);
    return animation;
}

void GameBallLayer::setUpBoss()
{
    const engine::Vec2 anchor = getLayerPositionOf(bossCoordinate);
    bossWaitAni = addBossAnimation("bossWait.json", anchor, true);
    reseedFromClockTwice();
    const CellData* record = CounterUtility::getInstance()->currentRoundInfo;
    const bool isGuideBoss = CounterUtility::getInstance()->getMaxUnlockLevel() == kGuideBossLevel && record &&
                             record->levelNum == kGuideBossLevel;
    bossNode->color = isGuideBoss ? 0 : GameRandom::drawColour();
    showBossColour(bossWaitAni, kBossPictureName, bossNode->color);
    if (bossWaitAni) {
        bossWaitAni->runDefaultAction();
    }
    bossAniHome = anchor;
    bossSufferBeatingAni = addBossAnimation("bossSufferBeating.json", anchor, false);
    if (bossSufferBeatingAni) {
        bossSufferBeatingAni->setFinishHandler([this](AAObject* animation) { onBossSufferBeatingFinished(animation); });
    }
    exchangeBallAni = addBossAnimation("exchangeBall.json", anchor, false);
    if (exchangeBallAni) {
        exchangeBallAni->setFinishHandler([this](AAObject* animation) { onExchangeBallFinished(animation); });
    }
    bossOverAni = addBossAnimation("bossover.json", anchor, false);
    addBossBloodBar(anchor);
}

void GameBallLayer::addBossBloodBar(const engine::Vec2& anchor)
{
    bossBloodBar = engine::Sprite::createWithSpriteFrameName("boss_loading1.png");
    engine::Sprite* cover = engine::Sprite::createWithSpriteFrameName("boss_loading3.png");
    engine::Sprite* depletion = engine::Sprite::createWithSpriteFrameName("boss_loading2_2.png");
    if (!bossBloodBar || !cover || !depletion) {
        engine::log("boss %d,%d: a picture of the health bar is missing; the boss shows none", bossCoordinate.x,
                    bossCoordinate.y);
        bossBloodBar = nullptr;
        return;
    }
    const float coverWidth = cover->getContentSize().width;
    bossBloodFullWidth = coverWidth * kBarShare;
    engine::Node* bossPicture = bossWaitAni ? bossWaitAni->getNodeByName(kBossPictureName) : nullptr;
    const float bossHeight = bossPicture ? bossPicture->getContentSize().height : 0.0f;
    bossBarHome = engine::Vec2(anchor.x, anchor.y - bossHeight * 3.0f / 8.0f);
    bossBloodBar->setPosition(bossBarHome);
    const engine::Size bar = bossBloodBar->getContentSize();
    const engine::Vec2 middle(bar.width / 2.0f, bar.height / 2.0f);
    progressBubbleAni = ScreenAnimation::load("progressBubble.json");
    if (progressBubbleAni) {
        progressBubbleAni->getRootNode()->setPosition(middle);
        progressBubbleAni->runDefaultAction();
        bossBloodBar->addChild(progressBubbleAni->getRootNode());
    }
    depletion->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    depletion->setPosition(middle.x + coverWidth / 2.0f * kBarShare, middle.y);
    depletion->setTag(kDepletionTag);
    depletion->setVisible(false);
    bossBloodBar->addChild(depletion);
    progressHeadAni = ScreenAnimation::load("progressHead.json");
    if (progressHeadAni) {
        progressHeadAni->getRootNode()->setPosition(bar.width, middle.y);
        progressHeadAni->getRootNode()->setVisible(false);
        progressHeadAni->runDefaultAction();
        bossBloodBar->addChild(progressHeadAni->getRootNode());
    }
    cover->setPosition(middle);
    bossBloodBar->addChild(cover);
    addChild(bossBloodBar, 1);
}

void GameBallLayer::startBossWhenInView(MapCoordinate top)
{
    if (!bossWaitAni || top.y < bossCoordinate.y || bossThrowAni) {
        return;
    }
    bossThrowAni = addBossAnimation("bossComplementObstacle.json", bossWaitAni->getRootNode()->getPosition(), false);
    if (bossThrowAni) {
        bossThrowAni->setFinishHandler([this](AAObject* animation) { onBossThrowBallsFinished(animation); });
    }
    schedule(&GameBallLayer::updateBoss, kBossThrowInterval);
}

void GameBallLayer::onBossSufferBeatingFinished(AAObject* animation)
{
    animation->stopDefaultAction();
    animation->getRootNode()->setVisible(false);
    if (exchangeBallAni) {
        exchangeBallAni->getRootNode()->setVisible(true);
        exchangeBallAni->runDefaultAction();
    }
}

void GameBallLayer::onExchangeBallFinished(AAObject* animation)
{
    animation->stopDefaultAction();
    animation->getRootNode()->setVisible(false);
    setRootVisible(bossWaitAni, true);
}

void GameBallLayer::onBossThrowBallsFinished(AAObject* animation)
{
    animation->stopDefaultAction();
    animation->getRootNode()->setVisible(false);
    setRootVisible(bossWaitAni, true);
    playEffect("boss_happy.mp3");
}

void GameBallLayer::updateBoss(float)
{
    reseedFromClockTwice();
    runBossThrowBallsAni();
    const GameBulletLayer* launcher = gameScene ? gameScene->bulletLayer : nullptr;
    const MapCoordinate shotCell = launcher && launcher->currentBullet
                                       ? getCoordinateOfWindowPoint(launcher->currentBullet->getPosition())
                                       : makeMapCoordinate(0, 0);
    int count = kBallsPerThrow;
    const auto throwInto = [this, &count, shotCell](MapCoordinate cell) {
        const LogicNode* node = logicMap->getNodeAt(cell);
        const bool isFree = node && node->controller->kind == NodeKindEmpty &&
                            !(cell.x == shotCell.x && cell.y == shotCell.y);
        if (isFree) {
            bossThrowBall(cell, static_cast<float>(kBallsPerThrow - count) * kThrowSpacingSeconds);
            --count;
        }
    };
    const int bx = bossCoordinate.x;
    const int by = bossCoordinate.y;
    const int leftColumn = isOddRow(by) ? bx - 1 : bx - 2;
    if (leftColumn >= 0) {
        throwInto(makeMapCoordinate(leftColumn, by - 1));
    }
    for (int column = bx - 1; column <= bx + 1; ++column) {
        throwInto(makeMapCoordinate(column, by - 2));
    }
    const int rightColumn = isOddRow(by) ? bx + 2 : bx + 1;
    if (rightColumn < logicMap->cols) {
        throwInto(makeMapCoordinate(rightColumn, by - 1));
    }
    const int middle = (logicMap->cols - 1) / 2;
    for (int row = by - 2; row >= 0 && count > 0; --row) {
        throwInto(makeMapCoordinate(middle, row));
        for (int step = 1; step < middle && count > 0; ++step) {
            throwInto(makeMapCoordinate(middle - step, row));
            if (count > 0) {
                throwInto(makeMapCoordinate(middle + step, row));
            }
        }
    }
    updateDeadNode();
    playEffect("boss_throwBalls.mp3");
}

void GameBallLayer::bossThrowBall(MapCoordinate cell, float delay)
{
    LogicNode* node = LogicNode::nodeWithTexture("No", GameRandom::drawColour(), logicMap);
    LogicNode* filled = logicMap->makeNodeAt(cell, node);
    node->release();
    if (filled) {
        Ball::addNewBall(filled, this, delay);
    }
}

void GameBallLayer::runBossThrowBallsAni()
{
    if (!bossThrowAni) {
        return;
    }
    setRootVisible(bossWaitAni, false);
    setRootVisible(bossSufferBeatingAni, false);
    setRootVisible(exchangeBallAni, false);
    showBossColour(bossThrowAni, kBossPictureName, bossNode->color);
    bossThrowAni->getRootNode()->setVisible(true);
    bossThrowAni->runDefaultAction();
}

bool GameBallLayer::updateBossBlood()
{
    currentBossBlood -= kBloodPerStrike;
    engine::Node* depletion = bossBloodBar ? bossBloodBar->getChildByTag(kDepletionTag) : nullptr;
    if (depletion) {
        depletion->setVisible(true);
    }
    setRootVisible(progressHeadAni, true);
    if (currentBossBlood < 0) {
        return false;
    }
    if (depletion && totalBossBlood > 0) {
        const float width = depletion->getContentSize().width;
        const float share = bossBloodFullWidth * static_cast<float>(totalBossBlood - currentBossBlood) /
                            static_cast<float>(totalBossBlood) / width;
        depletion->stopAllActions();
        depletion->runAction(engine::ScaleTo::create(kBloodBarSeconds, share, 1.0f));
        if (progressHeadAni) {
            engine::Node* head = progressHeadAni->getRootNode();
            head->stopAllActions();
            head->runAction(engine::MoveTo::create(
                kBloodBarSeconds, engine::Vec2(depletion->getPositionX() - width * share, depletion->getPositionY())));
        }
    }
    return currentBossBlood != 0;
}

bool GameBallLayer::runBossHitAni(MapCoordinate hit, float duration, float distance, float delay)
{
    if (!bossSufferBeatingAni) {
        return false;
    }
    // A beaten boss takes no more strikes: a level ends once.
    if (hasLevelEnded) {
        return false;
    }
    setRootVisible(bossWaitAni, false);
    setRootVisible(bossThrowAni, false);
    bossSufferBeatingAni->stopDefaultAction();
    if (!updateBossBlood()) {
        defeatBoss();
        return true;
    }
    showBossColour(bossSufferBeatingAni, kColourNodeTag, bossNode->color);
    bossNode->color = GameRandom::drawColour();
    showBossColour(exchangeBallAni, kColourNodeTag, bossNode->color);
    bossSufferBeatingAni->runDefaultAction();
    bossSufferBeatingAni->getRootNode()->setVisible(true);
    flinch(bossSufferBeatingAni->getRootNode(), hit, duration, distance, delay);
    playEffect("boss_beat.mp3");
    showBossColour(bossWaitAni, kBossPictureName, bossNode->color);
    return false;
}

void GameBallLayer::runBossShakeAni(MapCoordinate hit, float duration, float distance, float delay)
{
    if (bossWaitAni) {
        flinch(bossWaitAni->getRootNode(), hit, duration, distance, delay);
    }
}

// A new flinch cuts the one still running and starts from the resting places.
void GameBallLayer::flinch(engine::Node* boss, MapCoordinate hit, float duration, float distance, float delay)
{
    if (boss->getActionByTag(kFlinchTag)) {
        boss->stopActionByTag(kFlinchTag);
        boss->setPosition(bossAniHome);
        if (bossBloodBar) {
            bossBloodBar->stopAllActions();
            bossBloodBar->setPosition(bossBarHome);
        }
    }
    const engine::Vec2 away = LogicMap::MapCoordinateToVertex(bossCoordinate, hit) * distance;
    const auto flinchOf = [duration, delay, away](const engine::Vec2& home) {
        return engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(duration, home + away),
                                        engine::MoveTo::create(duration, home));
    };
    engine::Action* bossFlinch = flinchOf(boss->getPosition());
    bossFlinch->setTag(kFlinchTag);
    boss->runAction(bossFlinch);
    if (bossBloodBar) {
        bossBloodBar->runAction(flinchOf(bossBloodBar->getPosition()));
    }
}

void GameBallLayer::defeatBoss()
{
    ScreenAnimation::discard(progressBubbleAni);
    ScreenAnimation::discard(progressHeadAni);
    if (bossBloodBar) {
        bossBloodBar->removeFromParentAndCleanup(true);
        bossBloodBar = nullptr;
    }
    for (AAObject* animation : {bossWaitAni, bossSufferBeatingAni, bossThrowAni}) {
        if (animation) {
            animation->getRootNode()->setVisible(false);
            animation->stopDefaultAction();
        }
    }
    if (bossOverAni) {
        for (int tag = kFirstDefeatColourTag; tag <= kLastDefeatColourTag; ++tag) {
            showBossColour(bossOverAni, tag, bossNode->color);
        }
        bossOverAni->getRootNode()->setVisible(true);
        bossOverAni->runDefaultAction();
    }
    if (gameScene && gameScene->bulletLayer) {
        gameScene->bulletLayer->showGunnerCheer();
    }
    playEffect("boss_over.mp3");
    ballLayerPreWin();
    runAction(engine::Sequence::create(engine::DelayTime::create(kWinReportDelay),
                                       engine::CallFunc::create([this] { ballLayerWin(); }, this)));
}
