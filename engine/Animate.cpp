#include "engine/Animate.h"

#include <cmath>

#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

// Summed frame times land a hair short of a frame boundary (6 × 1/60 s is not
// exactly 0.1 s in floats); a thousandth of a frame is within that slack.
constexpr float kFrameSlack = 1e-3f;

}  // namespace

Animate* Animate::create(Animation* animation)
{
    return createAndInit<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    if (animation == nullptr) {
        log("Animate: no animation");
        return false;
    }
    animation->retain();
    animation_ = animation;
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Animate::~Animate()
{
    if (animation_ != nullptr) {
        animation_->release();
    }
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    shownFrame_ = -1;
    sprite_ = dynamic_cast<Sprite*>(target);
    if (sprite_ == nullptr) {
        logAssertion("Animate: the target (tag %d) is not a sprite; no frame will show", target->getTag());
    }
}

// A stopped run no longer holds its node, so it must not reach the sprite.
void Animate::stop()
{
    ActionInterval::stop();
    sprite_ = nullptr;
}

void Animate::update(float progress)
{
    const auto count = static_cast<int>(animation_->getFrames().size());
    if (sprite_ == nullptr || count == 0) {
        return;
    }
    int index = count - 1;
    if (progress < 1.0f) {
        const float framesIn = progress * static_cast<float>(animation_->getLoops()) * static_cast<float>(count);
        index = static_cast<int>(std::floor(framesIn + kFrameSlack)) % count;
    }
    if (index != shownFrame_) {
        shownFrame_ = index;
        sprite_->setSpriteFrame(animation_->getFrames().at(static_cast<std::size_t>(index)));
    }
}

Animate* Animate::clone() const
{
    return create(animation_->clone());
}

Animate* Animate::reverse() const
{
    Vector<SpriteFrame*> reversed;
    const Vector<SpriteFrame*>& frames = animation_->getFrames();
    for (std::size_t k = frames.size(); k > 0; --k) {
        reversed.pushBack(frames.at(k - 1));
    }
    return create(Animation::createWithSpriteFrames(reversed, animation_->getDelayPerUnit(), animation_->getLoops()));
}

}  // namespace engine
