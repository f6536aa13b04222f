/*
 * Checks the generated bitmap fonts against the manifest that lists them. For each font entry the
 * test loads the font file, then the page picture which that file names, and compares the two:
 * page size, glyph set, and each glyph's rectangle and pixels. A failed load ends the test at
 * once, since the later checks would have nothing to read.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AssetManifest.h"
#include "AssetPaths.h"
#include "BitmapFont.h"
#include "PngPicture.h"

namespace {

AssetManifest loadManifest()
{
    AssetManifest manifest;
    std::string error;
    EXPECT_TRUE(manifest.load(assetSource("manifest.txt"), error)) << error;
    return manifest;
}

}  // namespace

TEST(AssetBitmapFonts, PagesHoldEveryGlyphOfTheirSet)
{
    const AssetManifest manifest = loadManifest();
    ASSERT_FALSE(manifest.fonts().empty());
    for (const AssetManifest::Font& entry : manifest.fonts()) {
        const std::string folder = generatedTree() + "/" + entry.folder + "/";
        BitmapFont font;
        std::string error;
        ASSERT_TRUE(font.load(folder + entry.name, error)) << error;
        PngPicture page;
        ASSERT_TRUE(page.load(folder + font.pageFile(), error)) << error;
        EXPECT_EQ(page.width(), font.scaleWidth()) << entry.name;
        EXPECT_EQ(page.height(), font.scaleHeight()) << entry.name;
        EXPECT_EQ(font.missingOf(entry.glyphs), "") << entry.name;
        for (const auto& [id, glyph] : font.glyphs()) {
            // alphaAt does no range check, so a rectangle that leaves the page must end the test
            // before the pixel loop below.
            ASSERT_TRUE(glyph.x >= 0 && glyph.y >= 0 && glyph.width > 0 && glyph.height > 0 &&
                        glyph.x + glyph.width <= page.width() && glyph.y + glyph.height <= page.height())
                << entry.name << " glyph " << id << " lies outside its page";
            EXPECT_GT(glyph.advance, 0) << entry.name << " glyph " << id;
            bool inked = false;
            // Both loops stop at the first pixel that is not fully transparent.
            for (int y = glyph.y; y < glyph.y + glyph.height && !inked; ++y) {
                for (int x = glyph.x; x < glyph.x + glyph.width && !inked; ++x) {
                    inked = page.alphaAt(x, y) > 0;
                }
            }
            EXPECT_TRUE(inked) << entry.name << " glyph " << id << " is blank";
        }
    }
}
