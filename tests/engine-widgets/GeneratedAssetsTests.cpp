/*
 * Walks the built resource tree and loads its sprite sheets and bitmap fonts through the engine's
 * own caches, then compares frame and glyph boxes with the size of the picture they are cut from.
 * SetUp points the file lookup at that tree, filesEndingIn finds the candidates, and TearDown
 * empties the shared caches so nothing leaks into a later test. The assets must have been
 * generated before these tests run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/BMFontConfiguration.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace fs = std::filesystem;

namespace {

// The game's own resource tree, as the build generates it: every sprite sheet
// and bitmap font in it must read, and every frame and glyph must lie inside
// its picture as the PNG header gives it.
class EngineGeneratedAssets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so an unbuilt tree gives this one
        // message instead of a string of load errors.
        ASSERT_TRUE(fs::is_directory(root_)) << root_ << " is built by the qf_assets target";
        engine::FileUtils::getInstance()->setResourceRoot(root_);
        engine::FileUtils::getInstance()->setSearchPaths({});
    }

    void TearDown() override
    {
        // These caches are singletons that outlive the fixture.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::BMFontConfiguration::purgeCachedData();
    }

    std::vector<std::string> filesEndingIn(const std::string& extension) const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            // extension() includes the dot, so callers pass ".fnt", not "fnt". The regular-file
            // check leaves out a folder that happens to have such a name. The order of the results
            // is not defined.
            if (entry.is_regular_file() && entry.path().extension() == extension) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }

    const std::string root_ = std::string(QF_BUILD_DIR) + "/assets";
};

TEST_F(EngineGeneratedAssets, EverySpriteSheet_ReadsWithFramesInsideItsTexture)
{
    int sheets = 0;
    for (const std::string& path : filesEndingIn(".plist")) {
        if (engine::FileUtils::getInstance()->getValueMapFromFile(path).count("frames") == 0) {
            continue;  // a tuning or particle file
        }
        ++sheets;
        engine::SpriteFrameCache& cache = *engine::SpriteFrameCache::getInstance();
        // Emptying the cache before each sheet makes sure that a frame found by name comes from
        // this sheet, not from an earlier one with the same frame name.
        cache.removeSpriteFrames();
        ASSERT_TRUE(cache.addSpriteFramesWithFile(path)) << path;
        // The sheet is read again to learn which names it promises; each of them must then be in
        // the cache.
        const engine::ValueMap frames =
            engine::FileUtils::getInstance()->getValueMapFromFile(path).at("frames").asValueMap();
        for (const auto& named : frames) {
            const engine::SpriteFrame* frame = cache.getSpriteFrameByName(named.first);
            ASSERT_NE(frame, nullptr) << path << " " << named.first;
            const engine::Rect& rect = frame->getRectInPixels();
            const engine::Texture2D* texture = frame->getTexture();
            EXPECT_GE(rect.getMinX(), 0.0f) << named.first;
            EXPECT_GE(rect.getMinY(), 0.0f) << named.first;
            // Pixels are compared with pixels, not design units. A frame may touch the edge: x 90
            // and width 10 fit a picture 100 wide.
            EXPECT_LE(rect.getMaxX(), static_cast<float>(texture->getPixelsWide())) << path << " " << named.first;
            EXPECT_LE(rect.getMaxY(), static_cast<float>(texture->getPixelsHigh())) << path << " " << named.first;
        }
    }
    // Without this the test would pass on a tree that holds no sheets.
    EXPECT_GT(sheets, 0);
}

TEST_F(EngineGeneratedAssets, EveryBitmapFont_ReadsWithGlyphsInsideItsPage)
{
    const std::vector<std::string> fonts = filesEndingIn(".fnt");
    EXPECT_FALSE(fonts.empty());
    for (const std::string& path : fonts) {
        const auto font = engine::BMFontConfiguration::load(path);
        ASSERT_NE(font, nullptr) << path;
        EXPECT_GT(font->getGlyphCount(), 0u) << path;
        // A font names its pages relative to its own folder, so the folder goes in front of each
        // page file.
        const std::string folder = fs::path(path).parent_path().string() + "/";
        for (const auto& page : font->getPageFiles()) {
            engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage(folder + page.second);
            ASSERT_NE(picture, nullptr) << path << " page " << page.second;
            for (const auto& glyph : font->getGlyphs()) {
                // A glyph is measured only against its own page; the pictures of a font with
                // several pages may differ in size.
                if (glyph.second.page != page.first) {
                    continue;
                }
                // A glyph at x 98 and 12 wide needs a picture at least 110 pixels wide.
                EXPECT_LE(glyph.second.x + glyph.second.width, picture->getPixelsWide()) << path << " " << glyph.first;
                EXPECT_LE(glyph.second.y + glyph.second.height, picture->getPixelsHigh()) << path << " " << glyph.first;
            }
        }
    }
}

}  // namespace
