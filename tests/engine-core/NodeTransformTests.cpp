/*
 * Checks where nodes end up once anchor, scale, rotation, skew and parent are combined. One test
 * compares bounding boxes with a table, two take points to world space and back, and the last
 * looks at a window-sized layer. Positive rotation is clockwise with y pointing up, and boxes are
 * in the parent's coordinates. The AR conversions measure from the anchor point, the plain ones
 * from the node's lower-left corner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Node.h"

#include "EngineFixture.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// The table fills this struct by position, so a field added or moved here means changing the rows
// too.
struct Placement {
    std::string name;
    Vec2 position;
    Vec2 anchor;
    float scaleX;
    float scaleY;
    float rotation;
    float skewX;
    float skewY;
    bool ignoreAnchorForPosition;
    float cameraAngleZ;
    Rect expectedBox;
};

// The row's name goes into the failure message, since all rows share one loop.
void expectRectNear(const Rect& actual, const Rect& expected, const std::string& name)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f) << name;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f) << name;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f) << name;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f) << name;
}

void expectPointNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

class EngineNodeTransform : public EngineFixture {};

// A 100 x 50 node; every box worked out by hand from its corners.
TEST_F(EngineNodeTransform, BoundingBox_MatchesHandComputedCorners)
{
    const float halfDiagonal45 = 75.0f * 0.70710678f;  // (50 + 25) * cos 45
    // With a centre anchor the box starts at 10 - 50 = -40 and 20 - 25 = -5. A clockwise quarter
    // turn takes (100, 0) to (0, -100), so width and height swap below the corner. An x skew of 45
    // shifts the top edge by its height, 100 + 50 = 150. When the anchor is ignored for position,
    // the corner is placed at 0 and the node then shrinks about (50, 25), giving 25 and 12.5. The
    // 60 degree card keeps its height and narrows to 100 * cos 60 = 50.
    const std::vector<Placement> cases = {
        {"corner anchor", {10, 20}, {0, 0}, 1, 1, 0, 0, 0, false, 0, {10, 20, 100, 50}},
        {"centre anchor", {10, 20}, {0.5f, 0.5f}, 1, 1, 0, 0, 0, false, 0, {-40, -5, 100, 50}},
        {"uniform scale about anchor", {0, 0}, {0.5f, 0.5f}, 2, 2, 0, 0, 0, false, 0, {-100, -50, 200, 100}},
        {"x/y scale", {5, 5}, {0, 0}, 2, 0.5f, 0, 0, 0, false, 0, {5, 5, 200, 25}},
        {"90 clockwise about corner", {0, 0}, {0, 0}, 1, 1, 90, 0, 0, false, 0, {0, -100, 50, 100}},
        {"90 counter-clockwise", {0, 0}, {0, 0}, 1, 1, -90, 0, 0, false, 0, {-50, 0, 50, 100}},
        {"90 about centre", {200, 100}, {0.5f, 0.5f}, 1, 1, 90, 0, 0, false, 0, {175, 50, 50, 100}},
        {"45 about centre",
         {0, 0},
         {0.5f, 0.5f},
         1,
         1,
         45,
         0,
         0,
         false,
         0,
         {-halfDiagonal45, -halfDiagonal45, 2 * halfDiagonal45, 2 * halfDiagonal45}},
        {"skew x 45", {0, 0}, {0, 0}, 1, 1, 0, 45, 0, false, 0, {0, 0, 150, 50}},
        {"skew y 45", {0, 0}, {0, 0}, 1, 1, 0, 0, 45, false, 0, {0, 0, 100, 150}},
        {"placed by corner, scaled about centre", {0, 0}, {0.5f, 0.5f}, 0.5f, 0.5f, 0, 0, 0, true, 0, {25, 12.5f, 50, 25}},
        {"card turned 60 degrees", {0, 0}, {0.5f, 0.5f}, 1, 1, 0, 0, 0, false, 60, {-25, -25, 50, 50}},
    };
    for (const Placement& c : cases) {
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setSkewX(c.skewX);
        node->setSkewY(c.skewY);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchorForPosition);
        node->setCameraAngleZ(c.cameraAngleZ);
        expectRectNear(node->getBoundingBox(), c.expectedBox, c.name);
    }
}

TEST_F(EngineNodeTransform, WorldAndNodeSpace_ThroughScaledTurnedParent)
{
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.0f);
    parent->setRotation(90.0f);
    Node* child = Node::create();
    child->setPosition(10, 0);
    child->setContentSize(Size(4, 6));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->addChild(child);

    // (10, 0) in the parent: scaled to (20, 0), turned clockwise to (0, -20), moved to (100, 80).
    expectPointNear(parent->convertToWorldSpace(Vec2(10, 0)), Vec2(100, 80));
    // The child's anchor sits at its position, (10, 0) in the parent, so it lands on the same
    // world point as above.
    expectPointNear(child->convertToWorldSpaceAR(Vec2::ZERO), Vec2(100, 80));
    // The child's lower-left corner sits 2, 3 below its anchor: in the world (-6, +4) after scale and turn.
    expectPointNear(child->convertToWorldSpace(Vec2::ZERO), Vec2(94, 84));
    // These undo the three conversions above, so an error in only one direction shows up here.
    expectPointNear(child->convertToNodeSpace(Vec2(94, 84)), Vec2::ZERO);
    expectPointNear(child->convertToNodeSpaceAR(Vec2(100, 80)), Vec2::ZERO);
    expectPointNear(parent->convertToNodeSpace(Vec2(100, 80)), Vec2(10, 0));
}

TEST_F(EngineNodeTransform, NodeSpaceRoundTrip_AnyPoint)
{
    Node* root = Node::create();
    root->setPosition(-30, 12);
    root->setRotation(17);
    root->setSkewX(8);
    Node* leaf = Node::create();
    leaf->setContentSize(Size(20, 10));
    leaf->setAnchorPoint(Vec2(0.25f, 0.75f));
    // Uneven scales with a negative y also mirror the leaf, a case that the turned and evenly
    // scaled parent above does not reach.
    leaf->setScale(1.5f, -0.5f);
    leaf->setPosition(7, -3);
    root->addChild(leaf);
    // The last two points lie outside the 20 x 10 leaf, as conversion is not limited to its box.
    // Both directions are tried because each has to undo the other.
    for (const Vec2& point : {Vec2(0, 0), Vec2(3.5f, -8), Vec2(-100, 250)}) {
        expectPointNear(leaf->convertToNodeSpace(leaf->convertToWorldSpace(point)), point);
        expectPointNear(leaf->convertToWorldSpace(leaf->convertToNodeSpace(point)), point);
    }
}

TEST_F(EngineNodeTransform, Layer_FillsWindowAndPopsInAboutItsCentre)
{
    // The window is set up before the layer is created, so the layer has its final size to take:
    // 320 x 568.889.
    director().setFrameSize(Size(720, 1280));
    director().setDesignResolutionSize(320, 480, engine::ResolutionPolicy::FixedWidth);
    engine::Layer* layer = engine::Layer::create();
    const Size window = director().getWinSize();
    EXPECT_EQ(layer->getContentSize(), window);
    EXPECT_EQ(layer->getPosition(), Vec2::ZERO);
    // The layer's position is zero, yet it shrinks about its centre: the box is 32 x 56.889 and
    // starts at (144, 256), not at the corner of the window.
    layer->setScale(0.1f);
    const Rect box = layer->getBoundingBox();
    EXPECT_NEAR(box.getMidX(), window.width / 2, 1e-3f);
    EXPECT_NEAR(box.getMidY(), window.height / 2, 1e-3f);
    EXPECT_NEAR(box.size.width, window.width * 0.1f, 1e-3f);
}
