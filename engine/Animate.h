#pragma once

#include "engine/ActionInterval.h"

namespace engine {

class Animation;
class Sprite;

// Plays an animation on a sprite: frame i of n shows from i × delayPerUnit
// into each loop; the last frame stays when the action ends.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Animate* clone() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;
    std::string getDumpName() const override { return "Animate"; }

    Animate() = default;

protected:
    ~Animate() override;

private:
    Animation* animation_ = nullptr;
    // The target as a sprite, found once per start; null when it is none.
    Sprite* sprite_ = nullptr;
    int shownFrame_ = -1;
};

}  // namespace engine
