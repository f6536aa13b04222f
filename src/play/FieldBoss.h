#pragma once

#include "board/MapCoordinate.h"
#include "play/BossBloodBar.h"
#include "engine/Vec2.h"

class AAObject;
class GameBallLayer;

namespace engine {
class Node;
}

// The boss of a boss level: its animations, colour and health bar, its
// reactions to strikes and shakes, its throws and its defeat. Its state is
// the field's boss fields, which the board logic and the HUD read; this
// class holds only the behaviour, and lives as long as the field.
class FieldBoss {
public:
    explicit FieldBoss(GameBallLayer& field) : field(field), bloodBar(field) {}

    // Makes the boss on the field's anchor cell, once the field is drawn.
    void setUp();
    // Once the anchor's row reaches the window's top, the boss throws every 20 s.
    void startWhenInView(MapCoordinate top);
    void throwBalls();
    void throwBall(MapCoordinate cell, float delay);
    void runThrowBallsAnimation();
    // False once the strike took the last of the health.
    bool loseBlood() { return bloodBar.lose(); }
    bool runHitAnimation(MapCoordinate hit, float duration, float distance, float delay);
    void runShakeAnimation(MapCoordinate hit, float duration, float distance, float delay);

private:
    AAObject* addAnimation(const char* file, const engine::Vec2& position, bool isShown);
    void onSufferBeatingFinished(AAObject* animation);
    void onExchangeBallFinished(AAObject* animation);
    void onThrowBallsFinished(AAObject* animation);
    void flinch(engine::Node* boss, MapCoordinate hit, float duration, float distance, float delay);
    void defeat();

    GameBallLayer& field;
    BossBloodBar bloodBar;
};
