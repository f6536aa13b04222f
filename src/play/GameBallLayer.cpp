/*
 * Builds the board's balls, reveals them as rows scroll in, converts between window, layer, grid
 * and cell positions, and ends the level. startWithScene creates the board and draws it hidden;
 * updateScreen then shows rows and refreshes the aim preview. Scrolling, the boss, the friend and
 * the shot tests are handed to helper objects that work on this layer. An end runs in two stages:
 * endPlay stops timers and input at once, and cbFail or ballLayerWin later empties the layer and
 * tells the scene.
 */
#include "play/GameBallLayer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/CellData.h"
#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"
#include "foundation/WinResolutionUtil.h"
#include "play/Ball.h"
#include "play/GameBackgroundLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameEffectsLayer.h"
#include "play/GoldBalls.h"
#include "play/HudView.h"
#include "overlays/GameMaskLayer.h"
#include "play/GameScene.h"

namespace {

constexpr float kRevealInterval = 1.0f;
constexpr float kComboDecayInterval = 3.5f;
// The reveal reaches this many rows above the one under the window's top.
constexpr int kRowsRevealedAboveTop = 3;
// Cell balls have z orders up to about the cell count, so this margin keeps the border in front of
// them.
constexpr int kBorderZAboveCells = 10;
constexpr float kScrollInterval = 0.03f;
// The rows grey 0.11 s apart; those not grey by the report vanish with it.
constexpr float kFailRowSeconds = 0.11f;
constexpr float kFailReportDelay = 1.5f;
constexpr int kWonPercent = 100;
constexpr double kHalfRootThree = 0.8660254037844386;

const ConfigUtility& config()
{
    return *ConfigUtility::getInstence();
}

engine::Size windowSize()
{
    return engine::Director::getInstance()->getWinSize();
}

// Plain division rounds toward zero, which would put column -1 into column 0. Here -1 gives (-1 -
// 1) / 2 = -1, so points left of the board stay outside it.
int floorHalf(int value)
{
    return value >= 0 ? value / 2 : (value - 1) / 2;
}

// Comparing with 0 rather than 1 also works for negative rows, where -1 % 2 is -1.
bool isOddRow(int row)
{
    return row % 2 != 0;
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
    return engine::createAndInit<GameBallLayer>();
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

// The order matters. The board must exist before the border and the balls are laid out, and the
// layer must be in place and the scene stored before drawBalls, whose first reveal converts window
// points and looks up the launcher.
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
        if (GoldBalls::areDue(*logicMap, lowestRow)) {
            GoldBalls::convert(*this, lowestRow);
        }
        GoldBalls::startTimers(*logicMap, lowestRow);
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
    // Rows are 3 row units apart, so this is the height of the whole stack. Adding half the
    // sprite's height puts the border's lower edge on that line.
    const float boardTop = static_cast<float>(logicMap->rows) * 3.0f * config().rowUnit;
    borderSprite->setPosition(windowSize().width / 2.0f, boardTop + borderSprite->getContentSize().height / 2.0f);
    addChild(borderSprite, logicMap->rows * logicMap->cols + kBorderZAboveCells);
}

// Serves both as z order and as the tag by which revealRows finds a drawn ball. A higher index
// lies further back: with 100 cells, index 3 gets 97. cellCount must be set first.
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
        // Balls start hidden, and revealRows shows them when their row comes near the window.
        ball->setVisible(false);
        ball->homePosition = home;
        const int order = zOrderOf(cell->coordinate);
        addChild(ball, order, order);
        const int kind = cell->controller->kind;
        if (kind == NodeKindFriend) {
            friendLoop.setUp(ball, order);
        }
        cell->controller->ballInit(cell);
        // The layer holds the ball as its child from addChild on, so the reference from its
        // creation is given up here.
        ball->release();
        if (kind == NodeKindBossAnchor) {
            bossCoordinate = cell->coordinate;
            bossNode = cell;
            boss.setUp();
        }
    }
    // Row 0 as the last revealed top lets the updateScreen call below get past its early return as
    // soon as the window's top is above row 0.
    revealedTop = makeMapCoordinate(0, 0);
    revealedBottom = makeMapCoordinate(0, 0);
    updateScreen(0.01f);
}

void GameBallLayer::updateScreen(float)
{
    const engine::Size window = windowSize();
    const MapCoordinate top = getCoordinateOfWindowPoint(engine::Vec2(window.width / 2.0f, window.height));
    const MapCoordinate bottom = getCoordinateOfWindowPoint(engine::Vec2(window.width / 2.0f, 0.0f));
    // Goes on only when the window's top has reached a higher row than at the last reveal. After a
    // lift the top row is lower, and nothing needs showing again.
    if (top.y <= revealedTop.y) {
        return;
    }
    revealedTop = top;
    revealedBottom = bottom;
    // toRow is exclusive: with the window's top in row 12, rows up to 14 are shown. The clamps
    // keep the loop on the board when the window reaches below or above it.
    revealRows(std::max(bottom.y, 0), std::min(top.y + kRowsRevealedAboveTop, logicMap->rows));
    boss.startWhenInView(top);
    GameBulletLayer* launcher = gameScene ? gameScene->bulletLayer : nullptr;
    if (launcher) {
        // The field has moved since the aim line was traced, so it is traced and drawn again; both
        // calls do nothing while the preview weapon is off.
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
            // The friend is not shown by tag like the other balls; its own loop takes care of what
            // is visible.
            if (cell->controller->kind == NodeKindFriend) {
                friendLoop.showWhenRevealed();
                continue;
            }
            engine::Node* ball = getChildByTag(zOrderOf(coordinate));
            // The lookup can come back empty, because balls added during play carry no tag.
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
        // The cast cuts the fraction: 80 balls at the start and 27 left give 66.25, stored as 66.
        // More balls than at the start give a negative percent.
        CounterUtility::getInstance()->clearPercent = static_cast<int>((initial - left) / initial * 100.0f);
    }
    if (backgroundLayer) {
        backgroundLayer->update();
    }
    if (lowestNode) {
        GoldBalls::startTimers(*logicMap, lowestNode->coordinate.y);
    }
}

// The ball's logicNode must already have its coordinate, from which both place and z order follow.
// Unlike the balls of drawBalls, it is not hidden first.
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

// Neighbours in a row are 2 radii apart, and odd rows sit one radius further right than even ones.
// With 11 columns the middle is 5, so cell (5, 0) lies half a radius left of the window's centre
// and (5, 1) half a radius right of it. Row centres are at 2, 5, 8 row units and so on.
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
    // This makes the centre of column 0 fall at grid x = 1 radius in even rows and 2 radii in odd
    // rows, which getCoordinateOfPointInGridSpace relies on.
    const float boardLeft = windowSize().width / 2.0f - static_cast<float>(middle) * 2.0f * radius - 1.5f * radius;
    return engine::Vec2(point.x - boardLeft, point.y);
}

// First takes the 2-radius by 3-unit box the point is in, then corrects for the box's two lower
// corners, which belong to hexagons of the row below. With radius 24 and row unit 14, point (66,
// 44) falls in the box of cell (0, 1), 18 right of and 26 below its centre. The edge there is 18 /
// sqrt(3) = 10.4, and -26 is below 10.4 - 28 = -17.6, so the answer is cell (1, 0).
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
    // Lower right corner. Odd rows are shifted right, so from an odd row the neighbour below right
    // is one column on, and from an even row it has the same column number.
    if (-edge - lowerVertex < offsetY && offsetY < edge - lowerVertex) {
        return makeMapCoordinate(isOdd ? column + 1 : column, row - 1);
    }
    // Lower left corner, the mirror case: the column stays the same from an odd row and drops by
    // one from an even row.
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
    scroll.lift();
}

void GameBallLayer::comboMinus(float)
{
    CounterUtility* counters = CounterUtility::getInstance();
    // Stops at 0, so a long pause between clears does not push the level below none.
    if (counters->comboLevel > 0) {
        --counters->comboLevel;
    }
}

void GameBallLayer::hitCheckerWith(Bullet* shot)
{
    shotContacts.check(shot);
}

engine::Vec2 GameBallLayer::mockHitCheckerWith(Bullet* shot)
{
    return shotContacts.preview(shot);
}

void GameBallLayer::mapStartMove()
{
    schedule(&GameBallLayer::mapMove, kScrollInterval);
}

void GameBallLayer::mapMove(float dt)
{
    scroll.move(dt);
}

void GameBallLayer::mapDown()
{
    scroll.pullDown();
}

// The first end of the level wins: once hasLevelEnded is set by a win or a fail, later calls
// return. The balls grey out during the 1.5 s before cbFail clears the layer.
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
    // The loop walks a copy, so a change to the board's own list during it cannot disturb the
    // iteration.
    const std::vector<LogicNode*> cells(logicMap->cells.begin(), logicMap->cells.end());
    int firstRow = -1;
    for (LogicNode* cell : cells) {
        // The trapped friend keeps its look.
        if (logicMap->isEmptyCell(cell) || cell->name == "Ky0") {
            continue;
        }
        // The first cell that counts sets the row from which the delays are measured, which makes
        // the wave start at the bottom only because the list begins with the lowest row.
        if (firstRow < 0) {
            firstRow = cell->coordinate.y;
        }
        auto* ball = dynamic_cast<Ball*>(cell->ball);
        if (!ball) {
            continue;
        }
        const float delay = static_cast<float>(cell->coordinate.y - firstRow) * kFailRowSeconds;
        // A ball 13 rows up greys after 1.43 s, just in time; at 14 rows the delay would be 1.54
        // s, so that ball is destroyed at 1.5 s instead.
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
    // The friend's ball was a child and has just been removed, so the pointer must not outlive it.
    // The scene is told last, once the layer is empty.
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

// Shared by win and fail. The flag is set on the board as well, so that logic without access to
// this layer can see it. Layers the scene does not have are skipped, and without a scene only this
// layer's timers stop.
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
    // Set outright rather than counted, so that a win reads 100 even if balls were left on the
    // board; the background is updated after it.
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

// The elapsed time is not used; a call means one round of throws.
void GameBallLayer::updateBoss(float)
{
    boss.throwBalls();
}

void GameBallLayer::bossThrowBall(MapCoordinate cell, float delay)
{
    boss.throwBall(cell, delay);
}

void GameBallLayer::runBossThrowBallsAni()
{
    boss.runThrowBallsAnimation();
}

bool GameBallLayer::updateBossBlood()
{
    return boss.loseBlood();
}

bool GameBallLayer::runBossHitAni(MapCoordinate hit, float duration, float distance, float delay)
{
    return boss.runHitAnimation(hit, duration, distance, delay);
}

void GameBallLayer::runBossShakeAni(MapCoordinate hit, float duration, float distance, float delay)
{
    boss.runShakeAnimation(hit, duration, distance, delay);
}
