#pragma once

#include "board/BallView.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"

class GameBallLayer;
class GameEffectsLayer;
class HudView;
class LogicNode;

// The sprite of one bubble of the field. The board logic tells it what to
// show and how to move; it never decides anything about the board. A gold
// ball also runs its own glint and collection timer.
class Ball : public engine::Sprite, public BallView {
public:
    // Action tags: one glint and one shake or bounce at a time.
    static constexpr int kGlintTag = 158;
    static constexpr int kShakeTag = 159;

    // A sprite of the node's picture, not added anywhere, with one reference
    // for the caller; boss cells get an empty sprite.
    static Ball* initWithLogicNode(LogicNode* node, GameBallLayer* layer);
    // A ball for a cell just filled, placed on the field, growing from 0.3.
    static void addNewBall(LogicNode* node, GameBallLayer* layer);
    // The same growing from nothing once the delay has passed.
    static void addNewBall(LogicNode* node, GameBallLayer* layer, float delay);
    // A ball for the node fades in on old's field; old goes.
    static void changeBall(Ball* old, LogicNode* node);

    BoardView* getBallLayer() const override;

    void createScore(const char* text, float delay) override;
    void createClearBoom(float delay, int colour) override;
    void createFloatLabel(int score, float delay) override;
    void createComboDelay(float delay) override;
    void createGoldEffect(float delay) override;
    void createDye() override;
    void updateScore() override;
    // The node kind without a picture of its own shows nothing here.
    void createDpEffect();
    // The bomb's blast, on the shot's sprite.
    void createBoom();

    void destroy(float delay) override;
    void drop(float delay) override;
    // The bubble greys at the end of a lost level and stays.
    void failDrop(float delay);
    void shakeWithMapCoordinate(MapCoordinate source, float duration, float distance, float delay) override;
    void unshakeWithMapCoordinate(MapCoordinate source, float duration, float distance, float delay) override;
    void reActionShake() override;
    void changeBallTo(LogicNode* cell) override;

    void gameWin() override;
    // The argument plays no part: every gold ball lasts 20 s near the bottom.
    void goldEnterScreen(float value) override;
    // Every 5 s once near the bottom: fades from 10 s, cleared at 20 s.
    void autodestroy(float dt);
    // Every 3.5 s on a gold ball: about one call in ten glints.
    void blind(float dt);

    // The cell or shot shown; its `ball` (or `bullet`) points back here.
    LogicNode* logicNode = nullptr;
    // The bubble field whose cells place this sprite; not owned.
    GameBallLayer* ballLayer = nullptr;
    GameEffectsLayer* effectsLayer = nullptr;
    HudView* maskLayer = nullptr;
    // The cell's place on the field; a cut shake or bounce returns here.
    engine::Vec2 homePosition;
    // A second picture over the ball for double-texture nodes.
    engine::Sprite* overlaySprite = nullptr;
    bool goldTimerStarted = false;
    // Seconds the collection timer has counted.
    float goldSeconds = 0.0f;

    Ball() = default;

protected:
    ~Ball() override = default;

private:
    engine::Vec2 windowPosition() const;
    // The call once the delay has passed; lost if the ball goes first.
    void runAfter(float delay, const std::function<void()>& call);
    // A running shake or bounce is cut and the ball put back home.
    void cutShake();
    void runShake(MapCoordinate source, float duration, float distance, float delay);
    void stopGoldTimers();
};
