/*
 * Checks rectangle, vector and affine transform arithmetic on plain values, so no engine fixture
 * is needed. Angles are in degrees, y points up, and a product of transforms applies its
 * right-hand factor first. Exact comparison is kept for results without rounding; the others allow
 * a small tolerance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(EngineRect, ContainsPoint_EdgesCountAsInside)
{
    const Rect rect(10.0f, 20.0f, 30.0f, 40.0f);
    struct Case {
        Vec2 point;
        bool inside;
    };
    // The rectangle spans 10 to 40 in x and 20 to 60 in y. The first row holds the middle and
    // points on the border; the second misses one side at a time by 0.01.
    const std::vector<Case> cases = {
        {{25.0f, 40.0f}, true},  {{10.0f, 20.0f}, true},  {{40.0f, 60.0f}, true},  {{10.0f, 60.0f}, true},
        {{9.99f, 40.0f}, false}, {{40.01f, 40.0f}, false}, {{25.0f, 19.99f}, false}, {{25.0f, 60.01f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST(EngineRect, MidAndEdges_FollowOriginAndSize)
{
    // A negative origin shows that edges are origin plus size: the middle is -10 + 15 = 5 and the
    // right edge -10 + 30 = 20.
    const Rect rect(-10.0f, 4.0f, 30.0f, 8.0f);
    EXPECT_FLOAT_EQ(rect.getMinX(), -10.0f);
    EXPECT_FLOAT_EQ(rect.getMidX(), 5.0f);
    EXPECT_FLOAT_EQ(rect.getMaxX(), 20.0f);
    EXPECT_FLOAT_EQ(rect.getMinY(), 4.0f);
    EXPECT_FLOAT_EQ(rect.getMidY(), 8.0f);
    EXPECT_FLOAT_EQ(rect.getMaxY(), 12.0f);
}

TEST(EngineRect, IntersectsAndUnion)
{
    const Rect a(0.0f, 0.0f, 10.0f, 10.0f);
    EXPECT_TRUE(a.intersectsRect(Rect(5.0f, 5.0f, 10.0f, 10.0f)));
    EXPECT_TRUE(a.intersectsRect(Rect(10.0f, 0.0f, 5.0f, 5.0f)));  // touching edges
    EXPECT_FALSE(a.intersectsRect(Rect(10.5f, 0.0f, 5.0f, 5.0f)));
    // The union covers the gap as well: x from 0 to 25 and y from -5 to 10, hence a height of 15.
    EXPECT_EQ(a.unionWithRect(Rect(20.0f, -5.0f, 5.0f, 5.0f)), Rect(0.0f, -5.0f, 25.0f, 15.0f));
}

TEST(EngineVec2, FuzzyEquals_BoundsIncluded)
{
    struct Case {
        Vec2 a;
        Vec2 b;
        float variance;
        bool equal;
    };
    // One axis differs at a time. The numbers are exact in binary, so a difference of 0.5 meets
    // the bound exactly and 0.75 exceeds it.
    const std::vector<Case> cases = {
        {{1.5f, 3.0f}, {2.0f, 3.0f}, 0.5f, true},
        {{1.5f, 3.0f}, {2.25f, 3.0f}, 0.5f, false},
        {{1.5f, 3.0f}, {1.5f, 2.5f}, 0.5f, true},
        {{1.5f, 3.0f}, {1.5f, 3.75f}, 0.5f, false},
        {{0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.fuzzyEquals(c.b, c.variance), c.equal);
        EXPECT_EQ(c.b.fuzzyEquals(c.a, c.variance), c.equal);
    }
}

TEST(EngineVec2, Normalized_ZeroStaysZero)
{
    // A zero vector has no length to divide by, so it comes back unchanged.
    EXPECT_EQ(Vec2(0.0f, 0.0f).getNormalized(), Vec2::ZERO);
    const Vec2 unit = Vec2(3.0f, -4.0f).getNormalized();
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.y, -0.8f);
    EXPECT_FLOAT_EQ(Vec2(1.0f, 1.0f).distance(Vec2(4.0f, 5.0f)), 5.0f);
}

TEST(EngineAffineTransform, ClockwiseRotation_TurnsXAxisDown)
{
    // The tolerance is needed because the cosine of 90 degrees is not exactly zero in floating
    // point.
    const Vec2 turned = AffineTransform::clockwiseRotation(90.0f).applyToPoint(Vec2(1.0f, 0.0f));
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, -1.0f, 1e-6f);
}

TEST(EngineAffineTransform, InverseUndoesComposite)
{
    // Read from the right: skew, scale, turn, then move. Neither scale is zero, so the transform
    // can be inverted.
    const AffineTransform transform = AffineTransform::translation(30.0f, -7.0f) *
                                      AffineTransform::clockwiseRotation(33.0f) *
                                      AffineTransform::scaling(2.0f, 0.5f) * AffineTransform::skewing(10.0f, 5.0f);
    const Vec2 point(12.5f, -3.25f);
    const Vec2 back = transform.getInverse().applyToPoint(transform.applyToPoint(point));
    EXPECT_NEAR(back.x, point.x, 1e-4f);
    EXPECT_NEAR(back.y, point.y, 1e-4f);
}

TEST(EngineAffineTransform, ProductAppliesInnerFirst)
{
    // Scale then move: (1, 1) -> (2, 2) -> (12, 2).
    const AffineTransform moveAfterScale = AffineTransform::translation(10.0f, 0.0f) * AffineTransform::scaling(2.0f, 2.0f);
    // The other order would move first and give (22, 2).
    EXPECT_EQ(moveAfterScale.applyToPoint(Vec2(1.0f, 1.0f)), Vec2(12.0f, 2.0f));
}

TEST(EngineAffineTransform, FlatTransformInvertsToIdentity)
{
    // A zero x scale flattens the plane onto a line, which cannot be undone, so the identity is
    // returned in place of an inverse.
    EXPECT_EQ(AffineTransform::scaling(0.0f, 1.0f).getInverse(), AffineTransform::IDENTITY);
}
