#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResourceFolder.h"
#include "engine/Color.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/OffscreenContext.h"
#include "engine/Scene.h"

// A 320 x 480 frame showing a 320 x 480 design window (one pixel a unit), an
// offscreen context and renderer, a resource folder of the test's own, a
// running scene and empty caches, all gone again after the test.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 480;
    static const engine::Color4B kBackground;

    void SetUp() override;
    void TearDown() override;

    // A design point (y up) and the colour expected there.
    struct Probe {
        float x;
        float y;
        engine::Color4B expected;
    };

    // The next frame, drawn.
    engine::Image drawFrame();
    // Every probe of a frame drawn now, each within the tolerance.
    void expectPixels(const std::vector<Probe>& probes);
    // The pixel at a design point (y up), of a frame drawn now.
    engine::Color4B pixelAt(float x, float y);
    static engine::Color4B pixelAt(const engine::Image& frame, float x, float y);
    // A picture in the resource folder, every pixel from the colour function of (x, y from the top).
    template <class ColorOf>
    void writePicture(const std::string& name, int width, int height, ColorOf colorOf) const
    {
        engine::Image image(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.setPixel(x, y, colorOf(x, y));
            }
        }
        savePicture(name, image);
    }
    void writeSolidPicture(const std::string& name, int width, int height, const engine::Color4B& color) const;

    engine::Scene& scene() { return *scene_; }
    engine::GLRenderer& renderer() { return *renderer_; }
    const ResourceFolder& resources() const { return *resources_; }

private:
    void savePicture(const std::string& name, const engine::Image& image) const;
    static void resetEngine();

    std::unique_ptr<ResourceFolder> resources_;
    std::unique_ptr<engine::OffscreenContext> context_;
    std::unique_ptr<engine::GLRenderer> renderer_;
    engine::Scene* scene_ = nullptr;
};

// Channels within a small tolerance: rasterisers round differently.
::testing::AssertionResult isNear(const engine::Color4B& actual, const engine::Color4B& expected, int tolerance = 3);
