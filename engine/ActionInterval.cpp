/*
 * Changes a node's position, scale, rotation, opacity, colour or camera angle over a set duration.
 * In general init stores the goal, startWithTarget reads where the node stands, and update blends
 * between the two from the progress alone, so skipped frames do not alter the result. Starting
 * must therefore come before updating. Clones are made from the goal and duration and take their
 * own start values when they run.
 */
#include "engine/ActionInterval.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {

// The Bernstein form of the curve: t = 0 gives start and t = 1 gives end, while at t = 0.5 the
// four values weigh 1/8, 3/8, 3/8 and 1/8.
float cubicBezier(float start, float control1, float control2, float end, float t)
{
    const float rest = 1.0f - t;
    return rest * rest * rest * start + 3.0f * t * rest * rest * control1 + 3.0f * t * t * rest * control2 +
           t * t * t * end;
}

// The difference is taken as a signed int so that a falling channel does not wrap: 200 to 100 at
// 0.25 gives 175. Fractions are cut off, so 0 to 255 at 0.5 gives 127. Progress from 0 to 1 keeps
// the result within the channel.
std::uint8_t blendChannel(std::uint8_t from, std::uint8_t to, float progress)
{
    return static_cast<std::uint8_t>(static_cast<float>(from) +
                                     static_cast<float>(static_cast<int>(to) - static_cast<int>(from)) * progress);
}

}  // namespace

// Returns true so that an init can end with this call.
bool ActionInterval::initWithDuration(float duration)
{
    duration_ = duration;
    elapsed_ = 0.0;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    // Lets the same action run again from the beginning, as the repeating actions need.
    elapsed_ = 0.0;
}

ActionInterval* ActionInterval::reverse() const
{
    // Called for its log line only; the null is returned here in the narrower type.
    FiniteTimeAction::reverse();
    return nullptr;
}

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return createAndInit<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta)
{
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    previousPosition_ = startPosition_;
}

// Adds whatever moved the node since the last update to the start of the path. With a delta of
// 100, progress 0.5 puts the node at 50; if something then shifts it to 60, the start becomes 10
// and progress 0.6 gives 70. Two moves on one node therefore add up instead of overwriting each
// other.
void MoveBy::update(float progress)
{
    // Where the node was moved meanwhile (another move, the game), the path follows.
    startPosition_ += target_->getPosition() - previousPosition_;
    const Vec2 position = startPosition_ + delta_ * progress;
    target_->setPosition(position);
    // Must be the position just set, or the next update would take this action's own movement for
    // an outside one.
    previousPosition_ = position;
}

MoveBy* MoveBy::clone() const
{
    return create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const
{
    return create(duration_, -delta_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return createAndInit<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    endPosition_ = position;
    // The way to go depends on where the node is at the start, so the delta stays zero until then.
    return MoveBy::init(duration, Vec2::ZERO);
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // Worked out anew at each start: a second run from the end position has a delta of zero and
    // stays put.
    delta_ = endPosition_ - target->getPosition();
}

MoveTo* MoveTo::clone() const
{
    return create(duration_, endPosition_);
}

MoveTo* MoveTo::reverse() const
{
    // Where the node came from is not part of the action's settings, so there is nothing to go
    // back to; the base call logs this.
    FiniteTimeAction::reverse();
    return nullptr;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    return createAndInit<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config)
{
    config_ = config;
    return initWithDuration(duration);
}

// Turns the curve's absolute points into offsets from the node, which lets update shift the whole
// curve when the node is moved. From a start at x = 10, an end at x = 110 becomes an offset of
// 100. config_ itself stays absolute, for clones and later starts.
void BezierTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    previousPosition_ = startPosition_;
    relative_.controlPoint_1 = config_.controlPoint_1 - startPosition_;
    relative_.controlPoint_2 = config_.controlPoint_2 - startPosition_;
    relative_.endPosition = config_.endPosition - startPosition_;
}

void BezierTo::update(float progress)
{
    const Vec2 onCurve(
        cubicBezier(0.0f, relative_.controlPoint_1.x, relative_.controlPoint_2.x, relative_.endPosition.x, progress),
        cubicBezier(0.0f, relative_.controlPoint_1.y, relative_.controlPoint_2.y, relative_.endPosition.y, progress));
    // The same following of outside moves as in MoveBy.
    startPosition_ += target_->getPosition() - previousPosition_;
    const Vec2 position = startPosition_ + onCurve;
    target_->setPosition(position);
    previousPosition_ = position;
}

BezierTo* BezierTo::clone() const
{
    return create(duration_, config_);
}

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return createAndInit<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAndInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    endScaleX_ = scaleX;
    endScaleY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
}

// Both axes run from their own start value: a scale going from 1 to 2 is 1.25 at progress 0.25.
void ScaleTo::update(float progress)
{
    target_->setScaleX(startScaleX_ + (endScaleX_ - startScaleX_) * progress);
    target_->setScaleY(startScaleY_ + (endScaleY_ - startScaleY_) * progress);
}

ScaleTo* ScaleTo::clone() const
{
    return create(duration_, endScaleX_, endScaleY_);
}

RotateTo* RotateTo::create(float duration, float degrees)
{
    return createAndInit<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees)
{
    endAngle_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The start folded into one turn, and the way to the end no longer than half a turn.
    startAngle_ = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the plain difference is -340, which becomes a turn of +20; the node ends at
    // 370, the same direction as 10. A start of 710 is first folded to 350.
    turn_ = endAngle_ - startAngle_;
    if (turn_ > 180.0f) {
        turn_ -= 360.0f;
    }
    if (turn_ < -180.0f) {
        turn_ += 360.0f;
    }
}

void RotateTo::update(float progress)
{
    target_->setRotation(startAngle_ + turn_ * progress);
}

RotateTo* RotateTo::clone() const
{
    return create(duration_, endAngle_);
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    return createAndInit<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees)
{
    turn_ = degrees;
    return initWithDuration(duration);
}

// Here neither the start nor the turn is folded, so a turn of 720 makes two full rounds.
void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startAngle_ = target->getRotation();
}

void RotateBy::update(float progress)
{
    target_->setRotation(startAngle_ + turn_ * progress);
}

RotateBy* RotateBy::clone() const
{
    return create(duration_, turn_);
}

RotateBy* RotateBy::reverse() const
{
    return create(duration_, -turn_);
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return createAndInit<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity)
{
    endOpacity_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startOpacity_ = target->getOpacity();
}

void FadeTo::update(float progress)
{
    // Blending from the stored start, not from the node's current opacity, keeps the cut-off
    // fractions from adding up over the frames.
    target_->setOpacity(blendChannel(startOpacity_, endOpacity_, progress));
}

FadeTo* FadeTo::clone() const
{
    return create(duration_, endOpacity_);
}

FadeIn* FadeIn::create(float duration)
{
    return createAndInit<FadeIn>(duration);
}

FadeIn* FadeIn::clone() const
{
    return create(duration_);
}

FadeTo* FadeIn::reverse() const
{
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration)
{
    return createAndInit<FadeOut>(duration);
}

FadeOut* FadeOut::clone() const
{
    return create(duration_);
}

FadeTo* FadeOut::reverse() const
{
    return FadeIn::create(duration_);
}

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color)
{
    return createAndInit<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color)
{
    endColor_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startColor_ = target->getColor();
}

// The three channels are blended apart from one another, each from its value at the start.
void TintTo::update(float progress)
{
    target_->setColor(Color3B(blendChannel(startColor_.r, endColor_.r, progress),
                              blendChannel(startColor_.g, endColor_.g, progress),
                              blendChannel(startColor_.b, endColor_.b, progress)));
}

TintTo* TintTo::clone() const
{
    return create(duration_, endColor_);
}

DelayTime* DelayTime::create(float duration)
{
    return createAndInit<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const
{
    return create(duration_);
}

// A pause is its own reverse. Giving a copy, not null, is what lets a sequence with pauses in it
// be reversed.
DelayTime* DelayTime::reverse() const
{
    return create(duration_);
}

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX)
{
    return createWith<OrbitCamera>([&](OrbitCamera* orbit) {
        return orbit->init(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    });
}

bool OrbitCamera::init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                       float angleX, float deltaAngleX)
{
    radius_ = radius;
    deltaRadius_ = deltaRadius;
    angleZ_ = angleZ;
    deltaAngleZ_ = deltaAngleZ;
    angleX_ = angleX;
    deltaAngleX_ = deltaAngleX;
    return initWithDuration(duration);
}

// Starts from the angle it was given, not from the node's own, so no start value is read: an angle
// of 0 with a change of 90 is set to 45 at progress 0.5.
void OrbitCamera::update(float progress)
{
    target_->setCameraAngleZ(angleZ_ + deltaAngleZ_ * progress);
}

OrbitCamera* OrbitCamera::clone() const
{
    return create(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

}  // namespace engine
