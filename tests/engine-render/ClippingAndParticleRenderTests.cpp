/*
 * Checks clipping nodes, a scroll view and a particle system by drawing them offscreen and probing
 * pixels at design points. The clipping tests share one scene, built by a helper, and differ in
 * threshold and inversion. The particle test also advances the engine's clock and compares the
 * renderer's quad count with the number of living particles.
 */
#include "RenderFixture.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

using engine::Color4B;

namespace {

const Color4B kRed{255, 0, 0, 255};
const Color4B kGreen{0, 255, 0, 255};

class ClippingRender : public RenderFixture {
protected:
    // A clipping node at (100, 100) whose stencil is a 40 x 40 picture, opaque
    // on its left half and a quarter opaque on its right half.
    engine::ClippingNode* addClipper()
    {
        // Centred on (100, 100), the stencil covers 80 to 120 on both axes: opaque for x below
        // 100, alpha 64/255, about 0.25, from there on.
        writePicture("mask.png", 40, 40, [](int x, int) { return x < 20 ? Color4B(255, 255, 255, 255) : Color4B(64, 64, 64, 64); });
        engine::Sprite* stencil = engine::Sprite::create("mask.png");
        engine::ClippingNode* clipper = engine::ClippingNode::create(stencil);
        clipper->setPosition(100, 100);
        clipper->addChild(engine::LayerColor::create(kRed, 200, 200), 0);
        // The shift makes the red layer cover 0 to 200 on both axes of the scene, far more than
        // the stencil, so the stencil alone decides what is hidden around it.
        clipper->getChildren().at(0)->setPosition(-100, -100);
        scene().addChild(clipper);
        return clipper;
    }
};

// At x = 90 alpha 1 passes the threshold of 0.5; at x = 110 alpha 0.25 does not; x = 150 lies
// outside the stencil.
TEST_F(ClippingRender, Clipping_ShowsItsChildrenOnlyWhereTheStencilIsAboveTheThreshold)
{
    engine::ClippingNode* clipper = addClipper();
    clipper->setAlphaThreshold(0.5f);
    expectPixels({
        {90, 100, kRed},
        {110, 100, kBackground},
        {150, 100, kBackground},
    });
}

// Inversion swaps the result: x = 90 is hidden, while the faint half and the area outside the
// stencil, such as (60, 60), show red.
TEST_F(ClippingRender, InvertedClipping_WithThresholdHalfHidesOnlyTheOpaquePart)
{
    engine::ClippingNode* clipper = addClipper();
    clipper->setInverted(true);
    clipper->setAlphaThreshold(0.5f);
    expectPixels({
        {90, 100, kBackground},
        {110, 100, kRed},
        {150, 100, kRed},
        {60, 60, kRed},
    });
    // A threshold of 1 takes the stencil's whole rectangle.
    clipper->setAlphaThreshold(1.0f);
    // Still inverted, so the faint half, now part of the stencil, is hidden. pixelAt() draws a new
    // frame, which picks up the changed threshold.
    EXPECT_TRUE(isNear(pixelAt(110, 100), kBackground));
}

// The view covers 50 to 150 on both axes and its content is 300 high. The outer probes lie 10
// units above and 10 below the view.
TEST_F(ClippingRender, ScrollView_ShowsItsContainerOnlyInsideItsRectangle)
{
    engine::ScrollView* view = engine::ScrollView::create();
    view->setContentSize(engine::Size(100, 100));
    view->setInnerContainerSize(engine::Size(100, 300));
    view->setPosition(50, 50);
    engine::LayerColor* content = engine::LayerColor::create(kGreen, 100, 300);
    view->addChild(content);
    scene().addChild(view);
    expectPixels({
        {100, 100, kGreen},
        {100, 160, kBackground},
        {100, 40, kBackground},
    });
}

TEST_F(ClippingRender, Particles_EmitAndDrawWithTheirTextureWhileOnStage)
{
    writeSolidPicture("spark.png", 8, 8, Color4B(255, 255, 255, 255));
    resources().writeText("sparks.plist",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<plist version=\"1.0\"><dict>\n"
                          "<key>maxParticles</key><integer>30</integer>\n"
                          "<key>duration</key><real>-1</real>\n"
                          "<key>particleLifespan</key><real>1</real>\n"
                          "<key>angle</key><real>90</real><key>angleVariance</key><real>30</real>\n"
                          "<key>speed</key><real>60</real>\n"
                          "<key>startParticleSize</key><real>10</real><key>finishParticleSize</key><real>4</real>\n"
                          "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>\n"
                          "<key>startColorAlpha</key><real>1</real><key>finishColorAlpha</key><real>1</real>\n"
                          "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.5</real>\n"
                          "<key>blendFuncSource</key><integer>1</integer>\n"
                          "<key>blendFuncDestination</key><integer>1</integer>\n"
                          "<key>textureFileName</key><string>spark.png</string>\n"
                          "</dict></plist>\n");
    engine::ParticleSystem* particles = engine::ParticleSystem::create("sparks.plist");
    ASSERT_NE(particles, nullptr);
    particles->setPosition(160, 100);
    scene().addChild(particles);
    // This frame advances time by zero, so no particle has been emitted and no quad is drawn.
    EXPECT_EQ(drawFrame().getWidth(), kWidth);
    EXPECT_EQ(renderer().getQuadsOfLastFrame(), 0u);
    // Thirty steps make half a second. Spreading 30 particles over their life of 1 second gives
    // about 15 by then, well inside the bounds below.
    for (int frame = 0; frame < 30; ++frame) {
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    // The count stays valid for the next frame, because drawFrame() adds no time.
    const std::size_t alive = particles->getParticles().size();
    EXPECT_GT(alive, 10u);
    EXPECT_LE(alive, 30u);
    const engine::Image frame = drawFrame();
    EXPECT_EQ(renderer().getQuadsOfLastFrame(), alive);
    // They rise from the emitter: something orange above it, nothing below.
    int orange = 0;
    // At speed 60 a particle climbs at most 30 units in half a second. The background's red is 10,
    // so values above 200 come from particles.
    for (int y = 100; y < 140; ++y) {
        orange += pixelAt(frame, 160, static_cast<float>(y)).r > 200 ? 1 : 0;
    }
    EXPECT_GT(orange, 5);
    // The largest particle is 10 wide and starts at y = 100, so it reaches down to about 95, clear
    // of this probe.
    EXPECT_TRUE(isNear(pixelAt(frame, 160, 80), kBackground));
}

}  // namespace
