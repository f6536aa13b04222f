#pragma once

#include "board/BoardView.h"
#include "board/MapCoordinate.h"
#include "engine/Layer.h"
#include "engine/Vec2.h"
#include "play/FieldBoss.h"
#include "play/FieldFriend.h"
#include "play/FieldScroll.h"
#include "play/ShotContacts.h"

class AAObject;
class Ball;
class Bullet;
class GameBackgroundLayer;
class GameEffectsLayer;
class GameScene;
class HudView;
class LogicMap;
class LogicNode;

namespace engine {
class Sprite;
}

// The bubble field of a level: it owns the level's board and shows it, one
// Ball per occupied cell, revealed row by row as the field scrolls into
// view. It defines the play scene's three spaces: window (the screen), layer
// (a window point minus the field's y; the field only moves vertically) and
// grid (layer x measured from the board's left edge).
class GameBallLayer : public engine::Layer, public BoardView {
public:
    static GameBallLayer* create();
    bool init() override;

    // Makes the board of the running level, draws it and starts its timers.
    void startWithScene(GameScene* scene, GameEffectsLayer* effects, HudView* mask, GameBackgroundLayer* background);
    void drawBalls();
    // Every 1 s: shows the rows that have come into view.
    void updateScreen(float dt);
    void updateDeadNode() override;
    // Places a ball made after the first drawing and adds it, untagged.
    void addNewBall(Ball* ball);

    engine::Vec2 getLayerPositionOf(MapCoordinate cell) const;
    engine::Vec2 getWindowPositionOf(MapCoordinate cell) const;
    engine::Vec2 convertToLayerSpaceFromWindowSpace(const engine::Vec2& point) const;
    engine::Vec2 convertToWindowSpaceFromLayerSpace(const engine::Vec2& point) const;
    engine::Vec2 convertToGirdSpaceFromLayerSpace(const engine::Vec2& point) const;
    // The cell whose hexagon holds a grid point; it may lie outside the grid.
    MapCoordinate getCoordinateOfPointInGridSpace(const engine::Vec2& point) const;

    // The flying shot's tests.
    void hitCheckerWith(Bullet* shot);
    engine::Vec2 mockHitCheckerWith(Bullet* shot);

    // Scrolling and the end of the level.
    void mapStartMove();
    void mapMove(float dt);
    void mapUp() override;
    void mapDown();
    // Every 3.5 s: the combo level falls by one.
    void comboMinus(float dt);
    void fail();
    void cbFail();
    void ballLayerPreWin();
    void ballLayerPreFail();
    void ballLayerWin();
    void playHeartSound(float dt);

    // The boss.
    bool updateBossBlood();
    void updateBoss(float dt);
    void bossThrowBall(MapCoordinate cell, float delay);
    void runBossThrowBallsAni();

    // What the board logic asks of the field.
    MapCoordinate getBossCoordinate() const override { return bossCoordinate; }
    LogicNode* getBossNode() const override { return bossNode; }
    LogicNode* getLowestNode() const override { return lowestNode; }
    bool runBossHitAni(MapCoordinate hit, float duration, float distance, float delay) override;
    void runBossShakeAni(MapCoordinate hit, float duration, float distance, float delay) override;
    MapCoordinate getCoordinateOfWindowPoint(const engine::Vec2& windowPoint) const override;
    void addNewBallAt(LogicNode* cell) override;

    // The only reference to the level's board.
    LogicMap* logicMap = nullptr;
    // The first occupied cell in list order; null on an empty board.
    LogicNode* lowestNode = nullptr;
    engine::Sprite* borderSprite = nullptr;
    engine::Sprite* bossBloodBar = nullptr;
    // The boss's and the friend's animations; owned.
    AAObject* progressBubbleAni = nullptr;
    AAObject* progressHeadAni = nullptr;
    AAObject* bossWaitAni = nullptr;
    AAObject* bossSufferBeatingAni = nullptr;
    AAObject* exchangeBallAni = nullptr;
    AAObject* bossThrowAni = nullptr;
    AAObject* bossOverAni = nullptr;
    AAObject* friendFlounceAni = nullptr;
    // A child of the layer, not owned.
    Ball* friendBall = nullptr;
    MapCoordinate bossCoordinate{0, 0};
    LogicNode* bossNode = nullptr;
    GameScene* gameScene = nullptr;
    GameEffectsLayer* effectsLayer = nullptr;
    HudView* maskLayer = nullptr;
    GameBackgroundLayer* backgroundLayer = nullptr;
    float normalSpeed = 0.0f;
    float slowSpeed = 0.0f;
    // A scroll speed that holds for speedOverrideTime seconds; 0 for none.
    float speedOverride = 0.0f;
    float speedOverrideTime = 0.0f;
    bool isDanger = false;
    // Set by the pre-win or pre-fail: the level has ended.
    bool hasLevelEnded = false;
    int cellCount = 0;
    int totalBossBlood = 0;
    int currentBossBlood = 0;
    float bossBloodFullWidth = 0.0f;
    // The cells under the window's top and bottom centre at the last reveal.
    MapCoordinate revealedTop{0, 0};
    MapCoordinate revealedBottom{0, 0};
    engine::Vec2 bossBarHome;
    engine::Vec2 bossAniHome;

    GameBallLayer() = default;

protected:
    ~GameBallLayer() override;

private:
    void placeLayer();
    // The fail's grey-out, row by row from the lowest ball up.
    void greyRowsFromLowest();
    // The pre-win's and pre-fail's common steps.
    void endPlay();
    void addBorder();
    void revealRows(int fromRow, int toRow);
    int zOrderOf(MapCoordinate cell) const;

    FieldScroll scroll{*this};
    FieldBoss boss{*this};
    FieldFriend friendLoop{*this};
    ShotContacts shotContacts{*this};
};
