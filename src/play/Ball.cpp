/*
 * Creates the sprite for a board cell and runs its motions, effects and timers. initWithLogicNode
 * links cell and ball both ways and takes the effect and mask layers from the field, and the
 * addNewBall and changeBall methods put the result on that field with an entry animation. Effect
 * requests go on to those layers at the cell's window position and do nothing when the layer is
 * absent. Shakes and bounces share one action tag so that a new one replaces the old, and balls
 * that leave stop their gold timers first.
 */
#include "play/Ball.h"

#include <cstdio>
#include <string>

#include "board/GameRandom.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/GameConstants.h"
#include "play/GameBallLayer.h"
#include "play/GameEffectsLayer.h"
#include "play/HudView.h"

namespace {

// Times are in seconds; the scale values are factors of the ball's full size.
constexpr float kGrowSeconds = 0.4f;
constexpr float kAddedStartScale = 0.3f;
constexpr float kFadeInSeconds = 0.4f;
constexpr float kGlintInterval = 3.5f;
constexpr float kGlintFrameSeconds = 0.1f;
constexpr int kGlintFrames = 8;
// A glint starts when a draw reaches this: about one call in ten.
constexpr float kGlintChance = 0.9f;
// The gold timer ticks about every 5 s, so the fade moves in steps: roughly full opacity at 10 s,
// 172 at 15 s, and the cell is cleared at 20 s.
constexpr float kGoldTimerInterval = 5.0f;
constexpr float kGoldFadeFrom = 10.0f;
constexpr float kGoldLifetime = 20.0f;
// Opacity lost per second after the fade begins.
constexpr float kGoldFadePerSecond = 16.5f;
// The bounce rises 10 units of a 480-unit window, and falls back slower.
constexpr float kBounceHeight = 10.0f;
constexpr float kBounceUpSeconds = 0.15f;
constexpr float kBounceDownSeconds = 0.3f;
// A dropped ball falls 100 units in 0.5 s and up to a second more.
constexpr float kDropDistance = 100.0f;
constexpr float kDropBaseSeconds = 0.5f;
constexpr float kDropFadeSeconds = 0.5f;
constexpr float kGreyTintSeconds = 0.1f;
constexpr std::uint8_t kGrey = 150;
constexpr float kWinReportDelay = 2.0f;

// A cell without a controller counts as empty, so it is not a boss cell and its ball still tries
// to load a picture.
bool isBossCell(const LogicNode* node)
{
    const int kind = node->controller ? node->controller->kind : NodeKindEmpty;
    return kind == NodeKindBossAnchor || kind == NodeKindBossBody;
}

engine::Animation* glintAnimation()
{
    engine::Vector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int frame = 0; frame < kGlintFrames; ++frame) {
        char name[16];
        std::snprintf(name, sizeof name, "Mo%d.png", frame);
        // A frame missing from the cache is skipped, which shortens the glint instead of putting a
        // null in the list. With all eight present it lasts 0.8 s.
        if (engine::SpriteFrame* spriteFrame = cache->getSpriteFrameByName(name)) {
            frames.pushBack(spriteFrame);
        }
    }
    return engine::Animation::createWithSpriteFrames(frames, kGlintFrameSeconds, 1);
}

}  // namespace

// The caller owns the reference made by new and has to release it once the field holds the ball.
// Boss cells, and cells whose picture fails to load, get a plain sprite without one, so that every
// cell still has a ball to carry its effects and actions.
Ball* Ball::initWithLogicNode(LogicNode* node, GameBallLayer* layer)
{
    auto* ball = new Ball();
    const bool hasPicture = !isBossCell(node) && ball->initWithSpriteFrameName(node->name + ".png");
    if (!hasPicture) {
        ball->init();
    }
    if (node->doubleTexture) {
        // The overlay's frame name has no extension: a cell named Mo0 would use Mo0.png for the
        // ball and Mo0x for the overlay. It is centred on the ball and starts hidden.
        ball->overlaySprite = engine::Sprite::createWithSpriteFrameName(node->name + "x");
        if (ball->overlaySprite) {
            const engine::Size size = ball->getContentSize();
            ball->overlaySprite->setPosition(size.width / 2.0f, size.height / 2.0f);
            ball->overlaySprite->setVisible(false);
            ball->addChild(ball->overlaySprite);
        }
    }
    ball->logicNode = node;
    ball->ballLayer = layer;
    if (layer) {
        ball->effectsLayer = layer->effectsLayer;
        ball->maskLayer = layer->maskLayer;
    }
    node->ball = ball;
    // Only this picture glints. The timer is the ball's own and runs until blind is unscheduled or
    // the ball is cleaned up.
    if (node->name == "Mo0") {
        ball->schedule(&Ball::blind, kGlintInterval);
    }
    return ball;
}

void Ball::addNewBall(LogicNode* node, GameBallLayer* layer)
{
    Ball* ball = initWithLogicNode(node, layer);
    layer->addNewBall(ball);
    ball->setScale(kAddedStartScale);
    ball->runAction(engine::ScaleTo::create(kGrowSeconds, 1.0f));
    // Gives up the reference from initWithLogicNode, leaving the ball to the field. The layer is
    // used unchecked here, so it must not be null.
    ball->release();
}

void Ball::addNewBall(LogicNode* node, GameBallLayer* layer, float delay)
{
    Ball* ball = initWithLogicNode(node, layer);
    layer->addNewBall(ball);
    // Scale zero keeps the ball unseen during the delay; the overload without a delay starts at
    // 0.3 because it grows at once.
    ball->setScale(0.0f);
    ball->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::ScaleTo::create(kGrowSeconds, 1.0f)));
    ball->release();
}

void Ball::changeBall(Ball* old, LogicNode* node)
{
    // Kept until the end: the caller may be old itself.
    const engine::RefPtr<Ball> keepOld(old);
    GameBallLayer* layer = old->ballLayer;
    // Sets node->ball to the new ball while the old one is still on the field, so the two overlap
    // until the removal at the end.
    Ball* ball = initWithLogicNode(node, layer);
    if (layer) {
        layer->addNewBall(ball);
    }
    ball->setOpacity(0);
    ball->runAction(engine::FadeIn::create(kFadeInSeconds));
    ball->release();
    old->removeFromParentAndCleanup(true);
}

BoardView* Ball::getBallLayer() const
{
    return ballLayer;
}

// On a field the position comes from the cell's coordinate, not from the sprite, so a ball that is
// shaking or falling still places its effects at its cell.
engine::Vec2 Ball::windowPosition() const
{
    return ballLayer ? ballLayer->getWindowPositionOf(logicNode->coordinate) : getPosition();
}

// The wait is an action of the ball itself, so removing the ball with cleanup before the delay
// ends also cancels the call.
void Ball::runAfter(float delay, const std::function<void()>& call)
{
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(call)));
}

void Ball::createScore(const char* text, float delay)
{
    if (effectsLayer) {
        effectsLayer->displayScore(text, windowPosition(), delay);
    }
}

void Ball::createClearBoom(float delay, int colour)
{
    if (colour < 0 || !effectsLayer) {
        return;
    }
    runAfter(delay, [this, colour] {
        const LogicNode* boss = ballLayer ? ballLayer->bossNode : nullptr;
        // The boss is looked up when the delay ends, not when the effect is requested. A colourful
        // ball takes the boss's colour if there is a boss; other colours are shown as given.
        const int shown = colour == kColorfulBallColor && boss ? boss->color : colour;
        effectsLayer->displayClearEffect(windowPosition(), shown, false);
    });
}

void Ball::createFloatLabel(int score, float delay)
{
    if (effectsLayer) {
        effectsLayer->displayFloatLabel(score, windowPosition(), delay);
    }
}

void Ball::createComboDelay(float delay)
{
    if (effectsLayer) {
        effectsLayer->displayCombo(windowPosition(), delay);
    }
}

void Ball::createGoldEffect(float delay)
{
    if (!maskLayer) {
        return;
    }
    runAfter(delay, [this] { maskLayer->goldEffects(windowPosition()); });
}

void Ball::createDpEffect()
{
    if (effectsLayer) {
        effectsLayer->dpEffect(windowPosition());
    }
}

void Ball::createBoom()
{
    if (effectsLayer) {
        effectsLayer->boomEffect(windowPosition());
    }
}

void Ball::createDye()
{
    if (effectsLayer) {
        effectsLayer->dyeEffect(windowPosition());
    }
}

void Ball::updateScore()
{
    if (maskLayer) {
        maskLayer->updateScore();
    }
}

// The flag limits this to balls whose gold countdown has begun; the glint timer of others is left
// running. Without the stop, a countdown could clear the cell while its ball waits out the delay
// of its removal.
void Ball::stopGoldTimers()
{
    if (goldTimerStarted) {
        unschedule(&Ball::autodestroy);
        unschedule(&Ball::blind);
    }
}

void Ball::destroy(float delay)
{
    stopGoldTimers();
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::RemoveSelf::create(true)));
}

void Ball::drop(float delay)
{
    stopGoldTimers();
    // Reseeded by the second: balls dropped together fall for the same time.
    GameRandom::seedWithClock();
    const float extraSeconds = GameRandom::draw();
    // Taken from the position at the time of the call, before the delay. The fade lasts 0.5 s and
    // the fall at least as long, so the ball is already invisible when it is removed.
    const engine::Vec2 target = getPosition() - engine::Vec2(0.0f, kDropDistance);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::MoveTo::create(kDropBaseSeconds + extraSeconds, target),
                              engine::FadeOut::create(kDropFadeSeconds)),
        engine::RemoveSelf::create(true)));
    if (overlaySprite) {
        overlaySprite->runAction(engine::FadeOut::create(kDropFadeSeconds));
    }
}

// Unlike drop, this neither moves nor removes the ball: after the delay it turns grey and stays
// where it is.
void Ball::failDrop(float delay)
{
    stopGoldTimers();
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::TintTo::create(kGreyTintSeconds, kGrey, kGrey, kGrey)));
}

// Puts the ball back before a new motion reads its start. Otherwise a shake cut halfway would
// leave its offset in the new start, and the ball would creep away from its cell with each
// interruption.
void Ball::cutShake()
{
    if (getActionByTag(kShakeTag)) {
        stopActionByTag(kShakeTag);
        setPosition(homePosition);
    }
}

void Ball::runShake(MapCoordinate source, float duration, float distance, float delay)
{
    cutShake();
    // The direction is scaled by distance, and a negative distance reverses it. From (100, 200)
    // with direction (1, 0) and distance 8, the shake goes to (108, 200) and back, the unshake to
    // (92, 200) and back. Each leg takes the full duration, so the whole motion lasts delay plus
    // twice the duration.
    const engine::Vec2 away = LogicMap::MapCoordinateToVertex(logicNode->coordinate, source);
    const engine::Vec2 start = getPosition();
    engine::Action* shake = engine::Sequence::create(engine::DelayTime::create(delay),
                                                     engine::MoveTo::create(duration, start + away * distance),
                                                     engine::MoveTo::create(duration, start));
    shake->setTag(kShakeTag);
    runAction(shake);
}

void Ball::shakeWithMapCoordinate(MapCoordinate source, float duration, float distance, float delay)
{
    runShake(source, duration, distance, delay);
}

void Ball::unshakeWithMapCoordinate(MapCoordinate source, float duration, float distance, float delay)
{
    runShake(source, duration, -distance, delay);
}

void Ball::reActionShake()
{
    cutShake();
    const float windowHeight = engine::Director::getInstance()->getWinSize().height;
    const engine::Vec2 start = getPosition();
    // Scales the height with the window, so the bounce covers the same share of the screen at any
    // size.
    const engine::Vec2 top = start + engine::Vec2(0.0f, kBounceHeight * windowHeight / kDesignHeight);
    engine::Action* bounce = engine::Sequence::create(engine::MoveTo::create(kBounceUpSeconds, top),
                                                      engine::MoveTo::create(kBounceDownSeconds, start));
    bounce->setTag(kShakeTag);
    runAction(bounce);
}

// Afterwards this ball is off the field and cell->ball is the replacement, so callers should fetch
// the ball from the cell again.
void Ball::changeBallTo(LogicNode* cell)
{
    changeBall(this, cell);
}

void Ball::gameWin()
{
    // A level ends once: a second win of it would report and unlock again.
    if (ballLayer && ballLayer->hasLevelEnded) {
        return;
    }
    if (effectsLayer) {
        effectsLayer->gameWinEffect(windowPosition());
    }
    // Hidden rather than removed here; the field gets its early notice at once and the win itself
    // after the delay.
    setVisible(false);
    if (!ballLayer) {
        return;
    }
    ballLayer->ballLayerPreWin();
    // On the field, which outlives this ball until the win itself.
    GameBallLayer* field = ballLayer;
    field->runAction(engine::Sequence::create(engine::DelayTime::create(kWinReportDelay),
                                              engine::CallFunc::create([field] { field->ballLayerWin(); }, field)));
}

void Ball::goldEnterScreen(float)
{
    // A repeated call must not start the countdown again. The flag also tells stopGoldTimers that
    // there is something to stop.
    if (goldTimerStarted) {
        return;
    }
    goldTimerStarted = true;
    schedule(&Ball::autodestroy, kGoldTimerInterval);
}

void Ball::autodestroy(float dt)
{
    goldSeconds += dt;
    if (goldSeconds >= kGoldLifetime) {
        // The timer stops before the clear so that it cannot fire again, and the method returns
        // straight after, since the clear may lead to this ball's removal.
        unschedule(&Ball::autodestroy);
        logicNode->controller->ballAutoClear(logicNode);
        return;
    }
    if (goldSeconds >= kGoldFadeFrom) {
        // Glints end as the fade begins. The opacity stays within a byte: below 20 s the loss is
        // less than 165, so the value stays above 90.
        unschedule(&Ball::blind);
        setOpacity(static_cast<std::uint8_t>(255.0f - (goldSeconds - kGoldFadeFrom) * kGoldFadePerSecond));
    }
}

void Ball::blind(float)
{
    // With a call every 3.5 s and about one in ten passing, a glint comes roughly every 35 s. The
    // tag check keeps a second glint from running over one still playing.
    if (GameRandom::draw() < kGlintChance || getActionByTag(kGlintTag)) {
        return;
    }
    engine::Action* glint = engine::Animate::create(glintAnimation());
    glint->setTag(kGlintTag);
    runAction(glint);
}
