/*
 * Runs the launcher: it keeps a loaded shot and a next shot, turns touches into aim, swap and
 * launch, and draws the aim preview. cbStart makes the first shot and prime loads it; after a
 * launch the shot flies on its own until bulletRebornTo turns it into a field ball and clears
 * currentBullet, which leaves the gun empty until prime runs again. aimPoint carries the target
 * from touch to launch, with the zero point meaning no aim. Input stays shut until useNewGuide
 * opens it and is removed for good when the level ends.
 */
#include "play/GameBulletLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/ListenToTouches.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "foundation/CellData.h"
#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/WinResolutionUtil.h"
#include "play/Ball.h"
#include "play/Bullet.h"
#include "play/DottedLine.h"
#include "play/GameBallLayer.h"
#include "play/GameScene.h"
#include "play/HudView.h"

namespace {

constexpr float kNextShotScale = 0.77f;
constexpr float kToGunSeconds = 0.5f;
// Angles are in degrees at the gun, counted from the right horizontal toward the left, so 90 is
// straight up.
constexpr float kMinAimAngle = 24.5f;
constexpr float kMaxAimAngle = 155.0f;
// The launch directions of the two clamped angles.
const engine::Vec2 kRightmostLaunch(0.909f, 0.416f);
// Both vectors have a length of about 1 (0.909² + 0.416² = 0.999), so a clamped shot flies as fast
// as one along a computed direction.
const engine::Vec2 kLeftmostLaunch(-0.909f, 0.416f);
// A touch this far above the next ball or higher may aim.
constexpr float kAimAboveNextShot = 20.0f;
// The shot reappears out of the gunner's throw.
constexpr float kThrowShowSeconds = 0.09f;
constexpr int kCurrentShotPictureTag = 10001;
// The tags pick the picture nodes inside the swap animations. The pointer animation has only this
// one in use, and it shows the shot being thrown.
constexpr int kNextShotPictureTag = 10000;
constexpr int kDotZ = -1;

const char* const kLaunchSound = "gunner_throwBall.mp3";

engine::Vec2 bottomAnchored(float layoutX, float layoutY)
{
    return WinResolutionUtil::getPositionWithRelative(
        WinResolutionUtil::getPositionFromWin(engine::Vec2(layoutX, layoutY)), WinResolutionUtil::kAnchorBottom);
}

// G: the gun, where the loaded shot stands and every launch starts.
engine::Vec2 gunPoint()
{
    return bottomAnchored(384.0f, ConfigUtility::getInstence()->bottomPadding);
}

engine::Vec2 nextShotPoint()
{
    return gunPoint() + engine::Vec2(-71.36f, 19.48f);
}

engine::Vec2 swapArrowPoint()
{
    return gunPoint() + engine::Vec2(-41.36f, 15.0f);
}

engine::Vec2 birdPoint()
{
    return bottomAnchored(597.75f, 146.5f);
}

engine::Vec2 windowCentre()
{
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(window.width / 2.0f, window.height / 2.0f);
}

// Lets callers treat an animation that is missing and one without a root in the same way.
engine::Node* rootOf(const AAObject* animation)
{
    return animation ? animation->getRootNode() : nullptr;
}

void placeAnimation(const AAObject* animation, const engine::Vec2& position)
{
    if (engine::Node* root = rootOf(animation)) {
        root->setPosition(position);
    }
}

// An animation's node shows a shot's picture.
void showShotIn(AAObject* animation, int tag, const Bullet* shot)
{
    auto* picture = animation ? dynamic_cast<engine::Sprite*>(animation->getNodeByTag(tag)) : nullptr;
    // If the animation has no such picture, or there is no shot with a frame, the picture keeps
    // what it showed before.
    if (!picture || !shot || !shot->getSpriteFrame()) {
        return;
    }
    picture->setSpriteFrame(shot->getSpriteFrame());
}

void playSound(const char* file)
{
    engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

GameBulletLayer::~GameBulletLayer()
{
    // The animations belong to this object whether or not their nodes are in the scene at the
    // time.
    for (AAObject** animation : {&birdAnimation, &cheerAnimation, &pedestalAnimation, &pointerAnimation,
                                 &changeBallAnimation1, &changeBallAnimation2, &changeBallPigAnimation}) {
        ScreenAnimation::discard(*animation);
    }
}

GameBulletLayer* GameBulletLayer::create()
{
    return engine::createAndInit<GameBulletLayer>();
}

bool GameBulletLayer::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Vec2 gun = gunPoint();
    const auto addAnimation = [this](const char* file, const engine::Vec2& position, int z) {
        AAObject* animation = ScreenAnimation::loadOrEmpty(file);
        placeAnimation(animation, position);
        if (engine::Node* root = rootOf(animation)) {
            addChild(root, z);
        }
        return animation;
    };
    pedestalAnimation = addAnimation("gunner_pedestal.json", gun, 1);
    pointerAnimation = addAnimation("gunner_pointer.json", gun, 1);
    if (engine::Node* launched = pointerAnimation->getNodeByTag(kNextShotPictureTag)) {
        // Stays hidden until launchToward shows a thrown shot in it.
        launched->setVisible(false);
    }
    birdAnimation = addAnimation("gunner_bird.json", birdPoint(), 0);
    // Loaded but not added to the layer; showGunnerCheer adds it in place of the bird.
    cheerAnimation = ScreenAnimation::loadOrEmpty("gunner_cheer.json");
    placeAnimation(cheerAnimation, birdPoint());
    changeBallPigAnimation = addAnimation("gunner_changeballpig.json", gun, 0);
    changeBallAnimation1 = addAnimation("gunner_changeball1.json", gun, 0);
    changeBallAnimation2 = addAnimation("gunner_changeball2.json", gun, 0);
    for (AAObject* change : {changeBallAnimation1, changeBallAnimation2}) {
        if (engine::Node* root = rootOf(change)) {
            // Each swap animation is seen only while it plays: swapShots shows it and its finish
            // handler hides it again.
            root->setVisible(false);
        }
    }
    changeBallAnimation1->setFinishHandler([this](AAObject*) { changeBallCallBack1(); });
    changeBallAnimation2->setFinishHandler([this](AAObject*) { changeBallCallBack2(); });

    swapArrow = engine::Sprite::createWithSpriteFrameName("exchange.png");
    if (swapArrow) {
        swapArrow->setPosition(swapArrowPoint());
        addChild(swapArrow, 0);
        engine::Sprite* arrow = swapArrow;
        auto* turn = engine::Sequence::create(engine::RotateTo::create(0.45f, 90.0f), engine::RotateTo::create(0.45f, 179.0f),
                                              engine::CallFunc::create([arrow] { arrow->setRotation(0.0f); }));
        auto* pulse = engine::Sequence::create(engine::CallFunc::create([arrow] { arrow->setOpacity(25); }),
                                               engine::FadeTo::create(0.45f, 255), engine::FadeTo::create(0.45f, 70));
        // Turn and pulse both last 0.9 s, so they restart together, and each round begins at angle
        // 0 and opacity 25 whatever the last one ended on.
        swapArrow->runAction(engine::RepeatForever::create(engine::Spawn::create(turn, pulse)));
    }
    return true;
}

// The opening runs on parallel timers. The first picture is gone after 0.83 s, cbStart makes the
// shots and the closed touch listener at 1.0 s, and the second picture shows from 1.5 s to 2.2 s
// and then calls useNewGuide. cbStart has to come before useNewGuide, which can only enable a
// listener that exists.
void GameBulletLayer::startWithBallLayer(GameBallLayer* layer)
{
    ballLayer = layer;
    mockLineCountLabel = engine::Label::createWithBMFont("buyprices.fnt", "0", engine::TextHAlignment::LEFT, 0);
    if (mockLineCountLabel) {
        mockLineCountLabel->setPosition(bottomAnchored(500.0f, ConfigUtility::getInstence()->bottomPadding));
        mockLineCountLabel->setVisible(false);
        addChild(mockLineCountLabel, 0);
    }
    const engine::Vec2 centre = windowCentre();
    if (engine::Sprite* ready = engine::Sprite::create("ready.png")) {
        ready->setPosition(centre);
        addChild(ready, 0);
        ready->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.03f),
            engine::Spawn::create(engine::MoveTo::create(0.8f, centre - engine::Vec2(0.0f, 18.0f)),
                                  engine::FadeOut::create(0.8f)),
            engine::CallFuncN::create([this](engine::Node* node) { clear(node); }, this)));
    }
    if (engine::Sprite* go = engine::Sprite::create("go.png")) {
        go->setPosition(centre);
        go->setOpacity(0);
        go->setScale(1.5f);
        addChild(go, 0);
        go->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.5f),
            engine::Spawn::create(engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.3f, 1.0f)),
            engine::FadeOut::create(0.4f), engine::CallFuncN::create([this](engine::Node* node) {
                clear(node);
                useNewGuide();
            }, this)));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] { cbStart(); }, this)));
}

void GameBulletLayer::useNewGuide()
{
    // A level lost before its opening ended keeps its input shut.
    if (ballLayer && ballLayer->hasLevelEnded) {
        return;
    }
    if (auto* scene = dynamic_cast<GameScene*>(getParent())) {
        scene->useNewGuide();
    }
    // There is no listener if cbStart has not run or the level's end has removed it.
    if (touchListener) {
        touchListener->setEnabled(true);
    }
    if (HudView* hud = ballLayer ? ballLayer->maskLayer : nullptr) {
        hud->setPauseButton(true);
        hud->setWeaponButton(true);
    }
}

// The layer becomes the shot's holder through addChild, and the creating reference is then
// released. The returned pointer is therefore good only while the shot remains a child of this
// layer. The node stays the caller's business: use this for a node that another shot or reference
// still holds.
Bullet* GameBulletLayer::makeShot(LogicNode* node, const engine::Vec2& position, bool isVisible, float scale)
{
    Bullet* shot = Bullet::initBulletWithLogicNode(node, this);
    shot->ballLayer = ballLayer;
    shot->effectsLayer = ballLayer ? ballLayer->effectsLayer : nullptr;
    shot->setPosition(position);
    shot->setVisible(isVisible);
    shot->setScale(scale);
    addChild(shot, 0);
    shot->release();
    return shot;
}

// For a node just obtained, whose reference the caller would otherwise have to drop. The release
// must follow makeShot, so that the shot is built while the node is surely alive.
Bullet* GameBulletLayer::makeShotOfNew(LogicNode* node, const engine::Vec2& position, bool isVisible, float scale)
{
    Bullet* shot = makeShot(node, position, isVisible, scale);
    node->release();
    return shot;
}

void GameBulletLayer::cbStart()
{
    touchListener = engine::listenToTouches(
        this, engine::SwallowTouches::No,
        {&GameBulletLayer::onTouchBegan, &GameBulletLayer::onTouchMoved, &GameBulletLayer::onTouchEnded});
    // The listener exists from here on but stays silent until useNewGuide enables it, so a touch
    // during the opening cannot fire.
    touchListener->setEnabled(false);

    LogicMap* map = ballLayer->logicMap;
    const int newest = CounterUtility::getInstance()->getMaxUnlockLevel();
    const CellData* record = CounterUtility::getInstance()->currentRoundInfo;
    const int level = record ? record->levelNum : 0;
    // The guide levels start with the colours their guides show.
    const bool isGuideSevenStart = newest == 7 && level == 7;
    LogicNode* first = nullptr;
    if (newest == 1 || isGuideSevenStart) {
        first = LogicNode::nodeWithTexture("No", 1, map);
    } else if (newest == 6 && level == 6) {
        first = LogicNode::nodeWithTexture("No", 2, map);
    } else {
        first = map->getNextBullet();
    }
    // The first shot is made as the next one, so that prime can load it like any later shot.
    nextBullet = makeShotOfNew(first, nextShotPoint(), true, kNextShotScale);
    ballLayer->mapStartMove();
    prime();
    if (isGuideSevenStart && nextBullet) {
        // prime has just drawn a next shot from the board; in this guide it is swapped for a fixed
        // colour. It is made hidden, and cbAddNext shows it once the loaded shot reaches the gun.
        nextBullet->removeFromParentAndCleanup(true);
        nextBullet = makeShotOfNew(LogicNode::nodeWithTexture("No", 0, map), nextShotPoint(), false, kNextShotScale);
    }
    showShotIn(pointerAnimation, kNextShotPictureTag, currentBullet);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
        showShotIn(changeBallAnimation1, kCurrentShotPictureTag, currentBullet);
        showShotIn(changeBallAnimation1, kNextShotPictureTag, nextBullet);
    }, this)));
}

// Loads the gun: the next shot becomes the current one, and a new next shot is drawn from the
// board. Without a next shot or a field it changes nothing, not even the shot count.
void GameBulletLayer::prime()
{
    if (!nextBullet || !ballLayer) {
        return;
    }
    CounterUtility* counters = CounterUtility::getInstance();
    counters->hitInfoClear();
    ++counters->roundBullet;
    // The loaded shot is a new object on the same node, starting where the next shot stood. It
    // must be built before the old shot is removed, since that shot still holds the node.
    currentBullet = makeShot(nextBullet->logicNode, nextBullet->getPosition(), true, 1.0f);
    nextBullet->removeFromParentAndCleanup(true);
    nextBullet = nullptr;
    engine::Action* toGun = engine::Sequence::create(engine::MoveTo::create(kToGunSeconds, gunPoint()),
                                                     engine::CallFunc::create([this] { cbAddNext(); }, this));
    // The tag lets settleAtGun find this move and cut it short.
    toGun->setTag(kToGunTag);
    currentBullet->runAction(toGun);
    LogicNode* loaded = currentBullet->logicNode;
    loaded->controller->ballInit(loaded);
    // Hidden until cbAddNext, so that the place of the next shot looks empty while the loaded one
    // is on its way to the gun.
    nextBullet = makeShotOfNew(ballLayer->logicMap->getNextBullet(), nextShotPoint(), false, kNextShotScale);
    showShotsInChangeAnimations();
    canSwap = true;
    if (changeBallPigAnimation) {
        changeBallPigAnimation->runDefaultAction();
    }
    if (isGuideLaunchPending_) {
        // Cleared before the call, because onTouchEnded may set it again. It comes last, when both
        // shots are in place and the launch has something to fire.
        isGuideLaunchPending_ = false;
        onTouchEnded(nullptr, nullptr);
    }
}

void GameBulletLayer::cbAddNext()
{
    if (nextBullet) {
        nextBullet->setVisible(true);
    }
}

// Both animations are refreshed, since either may be the one the next swap plays.
void GameBulletLayer::showShotsInChangeAnimations()
{
    for (AAObject* change : {changeBallAnimation1, changeBallAnimation2}) {
        showShotIn(change, kCurrentShotPictureTag, currentBullet);
        showShotIn(change, kNextShotPictureTag, nextBullet);
    }
}

// Gives a vector of length 1. A point on the gun itself divides 0 by 0; getAngle then answers 0,
// and the clamping in launchToward and mockLine replaces the useless direction.
engine::Vec2 GameBulletLayer::computDirection(const engine::Vec2& point) const
{
    const engine::Vec2 offset = point - gunPoint();
    const float length = offset.length();
    return engine::Vec2(offset.x / length, offset.y / length);
}

float GameBulletLayer::getAngle(const engine::Vec2& point) const
{
    const engine::Vec2 direction = computDirection(point);
    constexpr float kDegreesPerRadian = 180.0f / 3.14159265358979f;
    if (direction.x >= 0.0f && direction.y >= 0.0f) {
        // atan covers only -90 to 90 degrees, and straight up is answered apart to avoid dividing
        // by 0. A point 100 right and 100 up gives 45.
        return direction.x == 0.0f ? 90.0f : std::atan(direction.y / direction.x) * kDegreesPerRadian;
    }
    if (direction.x < 0.0f && direction.y > 0.0f) {
        // On the left atan is negative, and the half turn corrects it: 100 left and 100 up gives
        // -45 + 180 = 135.
        return std::atan(direction.y / direction.x) * kDegreesPerRadian + 180.0f;
    }
    // Below the gun, level with it on the left, or a target on the gun itself.
    return direction.x < 0.0f ? 180.0f : 0.0f;
}

float GameBulletLayer::clampAngle(float angle)
{
    return std::clamp(angle, kMinAimAngle, kMaxAimAngle);
}

void GameBulletLayer::pointTo(float angle)
{
    if (engine::Node* pointer = rootOf(pointerAnimation)) {
        // Node rotation runs clockwise from upright, the aim angle the other way from the right
        // horizontal: 90 gives 0, and 24.5 gives 65.5, leaning right.
        pointer->setRotation(90.0f - angle);
    }
}

bool GameBulletLayer::isShotFlying() const
{
    return currentBullet && currentBullet->isMoving;
}

bool GameBulletLayer::isTouchOnSwap(const engine::Vec2& location) const
{
    return (nextBullet && nextBullet->getBoundingBox().containsPoint(location)) ||
           (swapArrow && swapArrow->getBoundingBox().containsPoint(location));
}

// Ends the loading move early. The stopped sequence will not reach its callback, so cbAddNext has
// to be called here, or the next shot would stay hidden. If no such move is running, nothing
// happens.
void GameBulletLayer::settleAtGun()
{
    if (currentBullet && currentBullet->getActionByTag(kToGunTag)) {
        currentBullet->stopActionByTag(kToGunTag);
        currentBullet->setPosition(gunPoint());
        cbAddNext();
    }
}

bool GameBulletLayer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    drowMockLine();
    const engine::Vec2 location = touch->getLocation();
    // canSwap holds from prime until the launch, the time in which both shots exist and neither
    // flies.
    if (canSwap && isTouchOnSwap(location)) {
        swapShots();
        // False declines the touch, so no move or end follows and a tap on the swap does not also
        // fire.
        return false;
    }
    // Aiming needs both shots, a touch high enough and no shot in flight. If the next shot stands
    // at y 100, touches below 120 are declined.
    if (!currentBullet || !nextBullet || location.y < nextBullet->getPositionY() + kAimAboveNextShot ||
        isShotFlying()) {
        return false;
    }
    aimPoint = location;
    // The shot goes to the gun at once, so a quick release does not catch it halfway.
    settleAtGun();
    return true;
}

// The two animations take turns. The one that plays already holds the pictures from before the
// swap; the idle one gets the pictures from after it, ready for the next swap, and changeBallIndex
// changes over.
void GameBulletLayer::swapShots()
{
    AAObject* playing = changeBallIndex == 0 ? changeBallAnimation1 : changeBallAnimation2;
    AAObject* idle = changeBallIndex == 0 ? changeBallAnimation2 : changeBallAnimation1;
    if (engine::Node* root = rootOf(playing)) {
        root->setVisible(true);
    }
    idle->stopDefaultAction();
    if (engine::Node* root = rootOf(idle)) {
        root->setVisible(false);
    }
    // Removing the loaded shot may drop the last other reference to its node, so this one keeps
    // the node alive until the new next shot has it.
    const engine::RefPtr<LogicNode> wasLoaded(currentBullet->logicNode);
    currentBullet->removeFromParentAndCleanup(true);
    // Both new shots are hidden while the animation shows their pictures; its finish handler makes
    // them visible. A shot still moving to the gun is removed along with its move.
    currentBullet = makeShot(nextBullet->logicNode, gunPoint(), false, 1.0f);
    nextBullet->removeFromParentAndCleanup(true);
    nextBullet = makeShot(wasLoaded.get(), nextShotPoint(), false, kNextShotScale);
    playing->runDefaultAction();
    showShotIn(idle, kCurrentShotPictureTag, currentBullet);
    showShotIn(idle, kNextShotPictureTag, nextBullet);
    changeBallIndex = changeBallIndex == 0 ? 1 : 0;
    if (changeBallPigAnimation) {
        changeBallPigAnimation->runDefaultAction();
    }
}

void GameBulletLayer::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    if (isShotFlying()) {
        return;
    }
    const float angle = clampAngle(getAngle(touch->getLocation()));
    // Must be set before mockLine, which traces toward aimPoint. The pointer follows the touch
    // even when the preview is off.
    aimPoint = touch->getLocation();
    mockLine();
    drowMockLine();
    pointTo(angle);
}

void GameBulletLayer::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    // The guide fires with no touch, and may do so before the gun is loaded.
    if (!touch && (!currentBullet || isShotFlying())) {
        // Remembered until prime has loaded the gun, which then repeats the call.
        isGuideLaunchPending_ = true;
        return;
    }
    if (!currentBullet || isShotFlying()) {
        return;
    }
    if (!touch) {
        // A launch without a touch skipped onTouchBegan, where the loading move is otherwise
        // ended.
        settleAtGun();
    }
    // After a normal touch aimPoint is the last position seen; the release point serves only when
    // no aim was recorded.
    const bool hasAim = !(aimPoint == engine::Vec2());
    launchToward(hasAim || !touch ? aimPoint : touch->getLocation());
}

// Needs a loaded shot. The order of the steps matters: direction and pictures are set before the
// flight starts, and the aim is cleared only at the end because mockLine still reads it.
void GameBulletLayer::launchToward(const engine::Vec2& target)
{
    currentBullet->velocity = computDirection(target);
    float angle = getAngle(target);
    // Outside the range both the pointer's angle and the flight direction are replaced, so that
    // the two agree.
    if (angle < kMinAimAngle) {
        angle = kMinAimAngle;
        currentBullet->velocity = kRightmostLaunch;
    } else if (angle > kMaxAimAngle) {
        angle = kMaxAimAngle;
        currentBullet->velocity = kLeftmostLaunch;
    }
    pointTo(angle);
    showShotIn(pointerAnimation, kNextShotPictureTag, currentBullet);
    if (engine::Node* launched = pointerAnimation ? pointerAnimation->getNodeByTag(kNextShotPictureTag) : nullptr) {
        launched->setVisible(true);
    }
    for (AAObject* throwing : {birdAnimation, pedestalAnimation, pointerAnimation}) {
        throwing->runDefaultAction();
    }
    // The throw animation shows the shot's picture for the first moment, while the real shot
    // already flies unseen.
    currentBullet->setVisible(false);
    currentBullet->setPosition(gunPoint());
    currentBullet->bulletMove();
    canSwap = false;
    mockLine();
    drowMockLine();
    runAction(engine::Sequence::create(engine::DelayTime::create(kThrowShowSeconds), engine::CallFunc::create([this] {
        // The shot may have landed or been removed within the 0.09 s.
        if (currentBullet) {
            currentBullet->setVisible(true);
        }
    }, this)));
    playSound(kLaunchSound);
    aimPoint = engine::Vec2();
    // The points are emptied and drawn before the countdown. Once the countdown switches the
    // preview off, drowMockLine returns at once and the old dots would stay on screen.
    mockLinePoints.clear();
    drowMockLine();
    countDownMockLine();
}

// Takes over the caller's reference to the node and needs a loaded shot. Settling first brings out
// the next shot, whose callback would otherwise be lost when the old shot is removed with its
// move.
void GameBulletLayer::replaceCurrentBullet(LogicNode* node)
{
    settleAtGun();
    currentBullet->removeFromParentAndCleanup(true);
    currentBullet = makeShotOfNew(node, gunPoint(), true, 1.0f);
    showShotsInChangeAnimations();
}

// False means nothing changed: there is no shot, it is flying, or it is already of this kind. The
// node is drawn from the board only after these tests, so none is left unreleased.
bool GameBulletLayer::changeCurrentBulletToBoom()
{
    if (!currentBullet || isShotFlying() || currentBullet->logicNode->name == "Bm0") {
        return false;
    }
    replaceCurrentBullet(ballLayer->logicMap->getBoom());
    currentBullet->setAnchorPoint(engine::Vec2(0.33f, 0.38f));
    return true;
}

// Follows the same rules as changeCurrentBulletToBoom, tested against its own node name.
bool GameBulletLayer::changeCurrentBulletToColor()
{
    if (!currentBullet || isShotFlying() || currentBullet->logicNode->name == "No7") {
        return false;
    }
    replaceCurrentBullet(ballLayer->logicMap->getColor());
    return true;
}

// Ends a flight. With a node, a ball for it joins the field, which then holds it; a null node adds
// none. Either way only the pointer to the shot is dropped here: the shot is not taken off the
// layer.
void GameBulletLayer::bulletRebornTo(LogicNode* node)
{
    if (node && ballLayer) {
        Ball* ball = Ball::initWithLogicNode(node, ballLayer);
        ballLayer->addNewBall(ball);
        ball->release();
    }
    currentBullet = nullptr;
}

void GameBulletLayer::updateBallLayerDeadNode()
{
    if (ballLayer) {
        ballLayer->updateDeadNode();
    }
}

void GameBulletLayer::bulletLayerDoGameWinOrFail()
{
    if (isShotFlying()) {
        // The flight is stopped before the shot is removed and its pointer cleared.
        currentBullet->bulletStop();
    }
    for (Bullet** shot : {&currentBullet, &nextBullet}) {
        if (*shot) {
            (*shot)->removeFromParentAndCleanup(true);
            *shot = nullptr;
        }
    }
    // A launch still waiting for prime must not go off after the end.
    isGuideLaunchPending_ = false;
    if (touchListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
        // The cleared pointer keeps a later useNewGuide from enabling a listener that is gone.
        touchListener = nullptr;
    }
}

void GameBulletLayer::showGunnerCheer()
{
    engine::Node* cheer = rootOf(cheerAnimation);
    // The parent test makes a repeated call harmless to the cheer: it is neither added twice nor
    // restarted.
    if (cheer && !cheer->getParent()) {
        addChild(cheer, 0);
        cheerAnimation->runDefaultAction();
    }
    if (engine::Node* bird = rootOf(birdAnimation)) {
        birdAnimation->stopDefaultAction();
        // Only the node leaves the scene; the animation object stays until the destructor.
        bird->removeFromParentAndCleanup(true);
    }
    playSound("game_cheer.mp3");
}

// Completes a swap: both shots that swapShots made hidden appear as the animation's pictures
// vanish, so the change from picture to shot is not seen.
void GameBulletLayer::changeBallCallBack1()
{
    cbAddNext();
    if (currentBullet) {
        currentBullet->setVisible(true);
    }
    if (engine::Node* root = rootOf(changeBallAnimation1)) {
        root->setVisible(false);
    }
}

void GameBulletLayer::changeBallCallBack2()
{
    cbAddNext();
    if (currentBullet) {
        currentBullet->setVisible(true);
    }
    if (engine::Node* root = rootOf(changeBallAnimation2)) {
        root->setVisible(false);
    }
}

void GameBulletLayer::clear(engine::Node* node)
{
    node->removeFromParentAndCleanup(true);
}

void GameBulletLayer::hitChecker()
{
    if (ballLayer) {
        ballLayer->hitCheckerWith(currentBullet);
    }
}

engine::Vec2 GameBulletLayer::mockHitChecker(Bullet* shot)
{
    // Without a field the preview ends where it stands.
    return ballLayer ? ballLayer->mockHitCheckerWith(shot) : shot->getPosition();
}

// Shows the preview at once, without waiting for a touch. isMockLineActive must be set before the
// call.
void GameBulletLayer::useMockLineWeapon()
{
    if (!isMockLineActive || !currentBullet) {
        return;
    }
    const engine::Node* pointer = rootOf(pointerAnimation);
    const float radians = (pointer ? pointer->getRotation() : 0.0f) * 3.14159265358979f / 180.0f;
    // Turns the pointer's rotation back into a target 10 units from the shot. As rotation is
    // measured from upright, x takes the sine and y the cosine: 30 degrees gives an offset of (5,
    // 8.66).
    aimPoint = currentBullet->getPosition() + engine::Vec2(10.0f * std::sin(radians), 10.0f * std::cos(radians));
    mockLine();
    drowMockLine();
}

void GameBulletLayer::mockLine()
{
    if (!isMockLineActive || aimPoint == engine::Vec2() || !ballLayer) {
        return;
    }
    const engine::Vec2 gun = gunPoint();
    // Never added to the scene: it only flies the path. It takes its node
    // with it when it goes.
    LogicNode* node = ballLayer->logicMap->getNextBullet();
    const engine::RefPtr<Bullet> preview(Bullet::initBulletWithLogicNode(node, this));
    // The RefPtr keeps the preview for the length of this method, so the creating references to
    // the shot and its node are both given up here.
    preview->release();
    node->release();
    preview->ballLayer = ballLayer;
    preview->effectsLayer = ballLayer->effectsLayer;
    preview->setPosition(gun);
    preview->updateUsefulPosition();
    preview->velocity = computDirection(aimPoint);
    float angle = getAngle(aimPoint);
    // The same limits as in launchToward, so that the line shows the path the shot will really
    // take.
    if (angle < kMinAimAngle) {
        angle = kMinAimAngle;
        preview->velocity = kRightmostLaunch;
    } else if (angle > kMaxAimAngle) {
        angle = kMaxAimAngle;
        preview->velocity = kLeftmostLaunch;
    }
    // The old path goes first; the new one starts at the gun and is closed with the point where
    // the trial flight ends.
    mockLinePoints.clear();
    mockLinePoints.push_back(gun);
    const engine::Vec2 end = preview->mockMoveStep();
    mockLinePoints.push_back(end);
    pointTo(angle);
}

// Without points, a loaded shot or a frame for its colour, it passes an empty list on to showDots.
// The dots match the loaded shot: colour 3 uses point3.png, and the frame's width goes into their
// spacing.
void GameBulletLayer::drowMockLine()
{
    if (!isMockLineActive) {
        return;
    }
    engine::SpriteFrame* frame = nullptr;
    std::vector<engine::Vec2> dots;
    if (!mockLinePoints.empty() && currentBullet) {
        const std::string name = "point" + std::to_string(currentBullet->logicNode->color) + ".png";
        frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    if (frame) {
        dots = DottedLine::dotsAlong(mockLinePoints, frame->getOriginalSize().width);
    }
    DottedLine::showDots(*this, kDotZ, frame, dots, mockLineDots);
}

// Called once per launch. With 3 shots left, the first two launches leave 2 and 1, and the third
// hides the label and switches the preview off, so exactly 3 launches have it.
void GameBulletLayer::countDownMockLine()
{
    if (!isMockLineActive) {
        return;
    }
    if (mockLineShotsLeft <= 1) {
        if (mockLineCountLabel) {
            mockLineCountLabel->setVisible(false);
        }
        isMockLineActive = false;
        mockLinePoints.clear();
        return;
    }
    --mockLineShotsLeft;
    if (mockLineCountLabel) {
        mockLineCountLabel->setString(std::to_string(mockLineShotsLeft));
    }
    engine::log("剩余次数：%d", mockLineShotsLeft);
}
