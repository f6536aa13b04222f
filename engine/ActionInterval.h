#pragma once

#include <cstdint>

#include "engine/Action.h"
#include "engine/Color.h"
#include "engine/Vec2.h"

namespace engine {

// An action spread over its duration. Each frame adds the frame time and sets
// the node to the state at that point; a duration of 0 reaches the end on its
// first step.
class ActionInterval : public FiniteTimeAction {
public:
    // Frame times are summed in double precision; the end counts as reached
    // within a microsecond, so 30 frames of 1/60 s finish a 0.5 s action.
    static constexpr double kTimeTolerance = 1e-6;

    bool initWithDuration(float duration);

    // Final, so that composites stepping their parts call them directly.
    bool isDone() const final { return elapsed_ + kTimeTolerance >= duration_; }
    void startWithTarget(Node* target) override;
    // Inline: a repeat steps its inner action through it every frame.
    bool step(float dt) final
    {
        elapsed_ += dt;
        const bool finished = isDone() || duration_ <= 0.0f;
        update(finished ? 1.0f : static_cast<float>(elapsed_ / duration_));
        return isDone();
    }
    double getElapsed() const { return elapsed_; }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

protected:
    double elapsed_ = 0.0;
};

// Moves by a distance; moves made to the node meanwhile add to it.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    std::string getDumpName() const override { return "MoveBy"; }

protected:
    Vec2 delta_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// Moves to a point from wherever the node is when it starts.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;
    std::string getDumpName() const override { return "MoveTo"; }

private:
    Vec2 endPosition_;
};

// The two control points and the end of a cubic Bézier curve, in the parent's space.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Moves along a cubic Bézier curve from wherever the node is when it starts.
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    BezierTo* clone() const override;
    std::string getDumpName() const override { return "BezierTo"; }

private:
    BezierConfig config_;
    // The curve relative to the start point.
    BezierConfig relative_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    ScaleTo* clone() const override;
    std::string getDumpName() const override { return "ScaleTo"; }

private:
    float endScaleX_ = 1.0f;
    float endScaleY_ = 1.0f;
    float startScaleX_ = 1.0f;
    float startScaleY_ = 1.0f;
};

// Turns to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateTo* clone() const override;
    std::string getDumpName() const override { return "RotateTo"; }

private:
    float endAngle_ = 0.0f;
    float startAngle_ = 0.0f;
    float turn_ = 0.0f;
};

// Turns by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    std::string getDumpName() const override { return "RotateBy"; }

private:
    float turn_ = 0.0f;
    float startAngle_ = 0.0f;
};

// Fades from the node's opacity at start to the given one.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    FadeTo* clone() const override;
    std::string getDumpName() const override { return "FadeTo"; }

protected:
    std::uint8_t endOpacity_ = 255;
    std::uint8_t startOpacity_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }

    FadeIn* clone() const override;
    FadeTo* reverse() const override;
    std::string getDumpName() const override { return "FadeIn"; }
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }

    FadeOut* clone() const override;
    FadeTo* reverse() const override;
    std::string getDumpName() const override { return "FadeOut"; }
};

// Tints from the node's colour at start to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    TintTo* clone() const override;
    std::string getDumpName() const override { return "TintTo"; }

private:
    Color3B endColor_;
    Color3B startColor_;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    std::string getDumpName() const override { return "DelayTime"; }
};

// The camera's orbit about the node, headless: only the turn about the
// vertical axis shows, as the node's camera angle (a card flip). Radius and
// the angle about x take no part in a flat picture.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    bool init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
              float deltaAngleX);

    void update(float progress) override;
    OrbitCamera* clone() const override;
    std::string getDumpName() const override { return "OrbitCamera"; }

private:
    float radius_ = 0.0f;
    float deltaRadius_ = 0.0f;
    float angleZ_ = 0.0f;
    float deltaAngleZ_ = 0.0f;
    float angleX_ = 0.0f;
    float deltaAngleX_ = 0.0f;
};

}  // namespace engine
