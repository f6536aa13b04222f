/*
 * Gives each test a fresh engine with an offscreen renderer, and turns drawn frames into pixel
 * checks. A frame goes from the director's main loop into the renderer and is read back as an
 * image. Tests name points with y up while image rows count from the top, so lookups by design
 * point pass through one conversion.
 */
#include "RenderFixture.h"

#include <cstdlib>

#include "engine/BMFontConfiguration.h"
#include "engine/Director.h"
#include "engine/MainThread.h"
#include "engine/PngCodec.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

const engine::Color4B RenderFixture::kBackground{10, 20, 30, 255};

// The order matters: leftovers of earlier tests go first, the GL context exists before the
// renderer that needs it, and the director has its renderer before the scene runs. A failed ASSERT
// returns early, leaving later members null.
void RenderFixture::SetUp()
{
    resetEngine();
    resources_ = std::make_unique<ResourceFolder>();
    engine::Director& director = *engine::Director::getInstance();
    director.setFrameSize(engine::Size(kWidth, kHeight));
    director.setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::FixedWidth);
    std::string error;
    context_ = engine::OffscreenContext::create(error);
    ASSERT_NE(context_, nullptr) << error;
    renderer_ = engine::GLRenderer::create(kWidth, kHeight, error);
    ASSERT_NE(renderer_, nullptr) << error;
    renderer_->setClearColor(kBackground);
    director.setRenderer(renderer_.get());
    scene_ = engine::Scene::create();
    director.runWithScene(scene_);
    director.mainLoop(0.0f);
}

// Runs even when SetUp() stopped early, and resetting an empty pointer does nothing. The engine's
// caches and then the renderer go while the GL context still exists.
void RenderFixture::TearDown()
{
    resetEngine();
    renderer_.reset();
    context_.reset();
    resources_.reset();
}

void RenderFixture::resetEngine()
{
    engine::MainThread::clear();
    engine::Director::getInstance()->reset();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::BMFontConfiguration::purgeCachedData();
}

engine::Image RenderFixture::drawFrame()
{
    // A step of zero seconds draws the scene without moving animations on.
    engine::Director::getInstance()->mainLoop(0.0f);
    return renderer_->readPixels();
}

void RenderFixture::expectPixels(const std::vector<Probe>& probes)
{
    // One frame serves all probes, so they describe the same moment.
    const engine::Image frame = drawFrame();
    for (const Probe& probe : probes) {
        EXPECT_TRUE(isNear(pixelAt(frame, probe.x, probe.y), probe.expected)) << "at " << probe.x << ", " << probe.y;
    }
}

engine::Color4B RenderFixture::pixelAt(float x, float y)
{
    return pixelAt(drawFrame(), x, y);
}

engine::Color4B RenderFixture::pixelAt(const engine::Image& frame, float x, float y)
{
    // Flips y: in a frame 480 high, y = 0 is row 479 and y = 479 is row 0. Fractions are cut off,
    // and y must stay below the height.
    return frame.pixelAt(static_cast<int>(x), frame.getHeight() - 1 - static_cast<int>(y));
}

void RenderFixture::writeSolidPicture(const std::string& name, int width, int height,
                                      const engine::Color4B& color) const
{
    writePicture(name, width, height, [&color](int, int) { return color; });
}

void RenderFixture::savePicture(const std::string& name, const engine::Image& image) const
{
    std::string error;
    // A failed ASSERT leaves only this function; the calling test records the failure and carries
    // on.
    ASSERT_TRUE(engine::PngCodec::write(image, resources_->path() + name, error)) << error;
}

::testing::AssertionResult isNear(const engine::Color4B& actual, const engine::Color4B& expected, int tolerance)
{
    // The channels are widened to int so that a difference may be negative: 10 against 12 gives
    // -2, a distance of 2.
    const int channels[4][2] = {
        {actual.r, expected.r}, {actual.g, expected.g}, {actual.b, expected.b}, {actual.a, expected.a}};
    for (const auto& channel : channels) {
        if (std::abs(channel[0] - channel[1]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "(" << int{actual.r} << ", " << int{actual.g} << ", " << int{actual.b} << ", " << int{actual.a}
                   << ") is not near (" << int{expected.r} << ", " << int{expected.g} << ", " << int{expected.b}
                   << ", " << int{expected.a} << ")";
        }
    }
    return ::testing::AssertionSuccess();
}
