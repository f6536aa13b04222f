/*
 * Measures how long the engine takes to draw a frame offscreen, once for a scene mixing atlases,
 * labels and blend functions and once for the same number of quads from a single atlas.
 * RenderStage writes its own pictures and font to a temporary folder, then sets up the director,
 * GL context and renderer. The scene builders need a live stage, because they load those files by
 * name. BM_RenderFrame ties this together: stage first, then the scene, one untimed frame, and the
 * timed loop. Comparing the two results shows what the extra batches cost.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "engine/ActionComposite.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/OffscreenContext.h"
#include "engine/PngCodec.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

namespace {

// Twice the 320 x 480 design size set below, so a design unit covers two frame pixels. With
// content scale 2, an unscaled sprite then maps one atlas pixel to one frame pixel.
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 960;
// A 512-pixel atlas holds 8 x 8 frames of 64 pixels (32 design units at content scale 2).
constexpr int kAtlasSide = 512;
constexpr int kFrameSide = 64;

// A folder of pictures and a font like the game's: three sprite atlases, a
// digit font page, and an offscreen context with a renderer of the game's frame.
class RenderStage {
public:
    RenderStage() : folder_(0)
    {
        // Set before the files are used, so the bare names passed later to the texture cache and
        // the label resolve in this folder.
        engine::FileUtils::getInstance()->setResourceRoot(folder_.path());
        for (int atlas = 0; atlas < 3; ++atlas) {
            writeAtlas("atlas" + std::to_string(atlas) + ".png", atlas);
        }
        writeFont();
        engine::Director& director = *engine::Director::getInstance();
        // The director is a singleton that outlives a stage, so it starts from a reset state
        // before the sizes are set.
        director.reset();
        director.setFrameSize(engine::Size(kFrameWidth, kFrameHeight));
        director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::FixedWidth);
        director.setContentScaleFactor(2.0f);
        std::string error;
        // The renderer needs the context's GL, so it is created second and skipped when there is
        // no context. Either failure leaves renderer_ null and its reason in error_.
        context_ = engine::OffscreenContext::create(error);
        renderer_ = context_ ? engine::GLRenderer::create(kFrameWidth, kFrameHeight, error) : nullptr;
        error_ = error;
        if (renderer_) {
            director.setRenderer(renderer_.get());
        }
    }

    // The order matters: the director and texture cache outlive the stage, so they let go of their
    // GL-backed objects while the context still exists. The context itself goes last.
    ~RenderStage()
    {
        engine::Director::getInstance()->reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        renderer_.reset();
        context_.reset();
    }

    bool isReady() const { return renderer_ != nullptr; }
    const std::string& getError() const { return error_; }
    engine::GLRenderer& renderer() { return *renderer_; }

    // Cuts a 64-pixel cell out of the atlas, wrapping after 64 cells. Index 75 gives column 3 and
    // row 9 % 8 = 1, so the rectangle starts at (192, 64).
    static engine::SpriteFrame* frameOf(int atlas, int index)
    {
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("atlas" + std::to_string(atlas) + ".png");
        const int column = index % 8;
        const int row = index / 8 % 8;
        return engine::SpriteFrame::createWithTexture(
            texture, engine::Rect(static_cast<float>(column * kFrameSide), static_cast<float>(row * kFrameSide), kFrameSide, kFrameSide),
            false, engine::Vec2::ZERO, engine::Size(kFrameSide, kFrameSide));
    }

private:
    void writeAtlas(const std::string& name, int tone) const
    {
        engine::Image image(kAtlasSide, kAtlasSide);
        for (int y = 0; y < kAtlasSide; ++y) {
            for (int x = 0; x < kAtlasSide; ++x) {
                // A disc in each cell, transparent around it.
                const int dx = x % kFrameSide - kFrameSide / 2;
                const int dy = y % kFrameSide - kFrameSide / 2;
                // The radius is 32 - 2 = 30 pixels, which leaves a transparent margin so
                // neighbouring cells do not bleed into each other when sampled.
                const bool inside = dx * dx + dy * dy < (kFrameSide / 2 - 2) * (kFrameSide / 2 - 2);
                // Red tells the atlases apart: 60, 140 and 220 for tones 0 to 2. Halving x and y
                // keeps green and blue within a byte, since 511 / 2 is 255.
                image.setPixel(x, y, inside ? engine::Color4B(static_cast<std::uint8_t>(80 * tone + 60),
                                                              static_cast<std::uint8_t>(x / 2), static_cast<std::uint8_t>(y / 2), 255)
                                            : engine::Color4B(0, 0, 0, 0));
            }
        }
        std::string error;
        engine::PngCodec::write(image, folder_.path() + name, error);
    }

    // Writes a BMFont text description and its page. Glyphs sit 14 pixels apart, so the digit 9
    // starts at 126 and ends at 138, inside the 256-pixel page. The page is solid white, so digits
    // draw as filled boxes; the quads are the same as for real glyphs.
    void writeFont() const
    {
        std::string text = "info face=\"Digits\" size=20\ncommon lineHeight=24 base=20 scaleW=256 scaleH=32 pages=1\n"
                           "page id=0 file=\"digits.png\"\n";
        for (int digit = 0; digit < 10; ++digit) {
            text += "char id=" + std::to_string('0' + digit) + " x=" + std::to_string(digit * 14) +
                    " y=0 width=12 height=20 xoffset=0 yoffset=4 xadvance=14 page=0\n";
        }
        std::FILE* file = std::fopen((folder_.path() + "digits.fnt").c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        engine::Image page(256, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 256; ++x) {
                page.setPixel(x, y, engine::Color4B(255, 255, 255, 255));
            }
        }
        std::string error;
        engine::PngCodec::write(page, folder_.path() + "digits.png", error);
    }

    BenchFolder folder_;
    std::string error_;
    // Declared before renderer_, so that destruction in reverse order also removes the renderer
    // first.
    std::unique_ptr<engine::OffscreenContext> context_;
    std::unique_ptr<engine::GLRenderer> renderer_;
};

engine::Sprite* addSprite(engine::Node& parent, int atlas, int index)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(RenderStage::frameOf(atlas, index));
    // Spreads the sprites without random numbers, so runs are repeatable: x stays within 10 to 309
    // and y within 10 to 469. Index 10 lands at (80, 80).
    sprite->setPosition(static_cast<float>(index * 37 % 300 + 10), static_cast<float>(index * 53 % 460 + 10));
    parent.addChild(sprite);
    return sprite;
}

// A play screen's worth: a board of 300 bubbles from one atlas, 70 interface
// pictures from a second, 30 effect pictures from a third, 30 score labels
// and 2 additive animations.
engine::Scene* buildPlayScene()
{
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* board = engine::Layer::create();
    engine::Layer* interface = engine::Layer::create();
    engine::Layer* effects = engine::Layer::create();
    scene->addChild(board);
    scene->addChild(effects);
    scene->addChild(interface);
    for (int index = 0; index < 300; ++index) {
        addSprite(*board, 0, index);
    }
    for (int index = 0; index < 70; ++index) {
        addSprite(*interface, 1, index);
    }
    for (int index = 0; index < 30; ++index) {
        addSprite(*effects, 2, index);
    }
    for (int index = 0; index < 30; ++index) {
        // The values run from 1000 to 2073, so each label has four digits and thus four quads. The
        // one-batch scene relies on this count.
        engine::Label* label = engine::Label::createWithBMFont("digits.fnt", std::to_string(1000 + index * 37));
        label->setPosition(static_cast<float>(index % 5 * 60 + 30), static_cast<float>(index / 5 * 70 + 40));
        interface->addChild(label);
    }
    for (int glow = 0; glow < 2; ++glow) {
        engine::Vector<engine::SpriteFrame*> frames;
        // Eight frames of 0.05 s make a 0.4 s loop; at 1/60 s per step a picture stays for about
        // three frames.
        for (int index = 0; index < 8; ++index) {
            frames.pushBack(RenderStage::frameOf(2, index));
        }
        engine::Sprite* sprite = addSprite(*effects, 2, glow);
        // These sprites share the effects atlas, but a different blend function keeps them out of
        // the batch of the ordinary effect pictures.
        sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
        sprite->setScale(3.0f);
        sprite->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.05f))));
    }
    return scene;
}

// The same number of quads from one atlas with one blend function: one batch.
engine::Scene* buildOneBatchScene()
{
    engine::Scene* scene = engine::Scene::create();
    // Comes to 522: 400 pictures, 120 label digits and 2 animations. Change it together with
    // buildPlayScene, or the two timings stop being comparable.
    for (int index = 0; index < 300 + 70 + 30 + 30 * 4 + 2; ++index) {
        addSprite(*scene, 0, index);
    }
    return scene;
}

template <engine::Scene* (*build)()>
void BM_RenderFrame(benchmark::State& state)
{
    // Built anew whenever the library calls this function, and declared before the scene is made
    // because the builders load its files.
    RenderStage stage;
    if (!stage.isReady()) {
        state.SkipWithError(stage.getError().c_str());
        return;
    }
    engine::Director& director = *engine::Director::getInstance();
    director.runWithScene(build());
    // One frame with no time step before the loop keeps first-frame work, such as entering the
    // scene, out of the timing.
    director.mainLoop(0.0f);
    for (auto _ : state) {
        // A fixed step rather than the real elapsed time, so the animations advance alike on slow
        // and fast machines.
        director.mainLoop(1.0f / 60.0f);
        // Waits for the rasteriser: the frame is done when its pixels can be read.
        benchmark::DoNotOptimize(stage.renderer().readPixels().pixelAt(0, 0));
    }
    // Taken from the last frame drawn, not summed over the iterations, so the counters do not
    // depend on how many ran.
    state.counters["draw_calls"] = static_cast<double>(stage.renderer().getDrawCallsOfLastFrame());
    state.counters["quads"] = static_cast<double>(stage.renderer().getQuadsOfLastFrame());
}
BENCHMARK_TEMPLATE(BM_RenderFrame, buildPlayScene)->Name("BM_RenderFrame_PlayScene640x960")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RenderFrame, buildOneBatchScene)->Name("BM_RenderFrame_SameQuadsOneBatch")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
