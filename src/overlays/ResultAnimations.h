#pragma once

#include <vector>

#include "engine/Vec2.h"

class AAObject;

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

// The result screens' animations, owned: the win screen's back, stars,
// star effects, flower and win effect, loaded with the layer, and the fail
// screen's, loaded with that screen. Each shows on the stage it is given,
// the overlay layer, which also owns the actions that play them.
class ResultAnimations {
public:
    explicit ResultAnimations(engine::Node& stage) : stage(stage) {}
    ~ResultAnimations();
    ResultAnimations(const ResultAnimations&) = delete;
    ResultAnimations& operator=(const ResultAnimations&) = delete;

    void loadWin();
    void discardAll();

    void showBack(const engine::Vec2& position);
    // Stars from..to (1 to 3) one after the other, each followed by its wait.
    // After a purchase the third star's sound plays at once instead.
    engine::FiniteTimeAction* starSequence(int fromStar, int toStar, bool soundsThirdAtOnce);
    engine::FiniteTimeAction* starEffects(int fromStar, int toStar);
    // The stars a purchase adds to the shownStars already there.
    engine::FiniteTimeAction* boughtStars(int shownStars);
    void showFlower();
    void showWinEffect();

    // Hidden on the stage until playFail.
    void addFail();
    void playFail();

private:
    void showWinAnimation(int index, const engine::Vec2& position);
    void showStar(int star, bool withSound);
    void showStarEffect(int star);

    engine::Node& stage;
    // 0 back, 1-3 stars, 4-6 star effects, 7 flower, 8 win effect.
    std::vector<AAObject*> winAnimations;
    std::vector<AAObject*> failAnimations;
};
