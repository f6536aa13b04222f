/*
 * Checks the generated pictures by decoding them and looking at their pixels. The manifest says
 * which pictures, sheets and frames must exist and how large they are; the tests load each file
 * and compare sizes, positions, names and visible content. Others tie pictures to the way they are
 * used: the bubble size to the board width, the image lists to the files of the tree, the loading
 * backdrop to the bar beneath it, and the gate plate to the text on it. One resource tree is
 * shared by all of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <sstream>

#include <json/json.h>

#include "AssetManifest.h"
#include "AssetPaths.h"
#include "PngPicture.h"
#include "ResourceTree.h"
#include "SpriteSheet.h"

namespace {

AssetManifest loadManifest()
{
    AssetManifest manifest;
    std::string error;
    // A failed load is reported here, but the manifest is still returned; the tests that loop over
    // its pictures or sheets assert first that the list is not empty.
    EXPECT_TRUE(manifest.load(assetSource("manifest.txt"), error)) << error;
    return manifest;
}

// True at the first pixel that is not fully transparent. The rectangle must lie inside the
// picture, as alphaAt does not check it.
bool showsSomething(const PngPicture& picture, int left, int top, int width, int height)
{
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            if (picture.alphaAt(x, y) > 0) {
                return true;
            }
        }
    }
    return false;
}

const ResourceTree& tree()
{
    // Built on first use and kept for the rest of the run.
    static const ResourceTree instance(generatedTree());
    return instance;
}

}  // namespace

TEST(AssetPictures, EveryManifestPictureIsAPngOfItsSize)
{
    const AssetManifest manifest = loadManifest();
    ASSERT_FALSE(manifest.pictures().empty());
    for (const AssetManifest::Picture& entry : manifest.pictures()) {
        PngPicture png;
        std::string error;
        ASSERT_TRUE(png.load(tree().root() + "/" + entry.folder + "/" + entry.name, error)) << error;
        EXPECT_EQ(png.width(), entry.width) << entry.name;
        EXPECT_EQ(png.height(), entry.height) << entry.name;
        EXPECT_TRUE(showsSomething(png, 0, 0, png.width(), png.height())) << entry.name << " is blank";
    }
}

TEST(AssetSpriteSheets, EveryFrameHasItsSizeInsideItsAtlas)
{
    const AssetManifest manifest = loadManifest();
    ASSERT_FALSE(manifest.sheets().empty());
    for (const AssetManifest::Sheet& entry : manifest.sheets()) {
        const std::string folder = tree().root() + "/" + entry.folder + "/";
        SpriteSheet sheet;
        std::string error;
        ASSERT_TRUE(sheet.load(folder + entry.name, error)) << error;
        PngPicture atlas;
        ASSERT_TRUE(atlas.load(folder + sheet.textureFileName(), error)) << error;
        EXPECT_EQ(sheet.declaredWidth(), atlas.width()) << entry.name;
        EXPECT_EQ(sheet.declaredHeight(), atlas.height()) << entry.name;
        // Equal counts, with each manifest frame found below, leave no room for a frame the
        // manifest does not name, as long as it names each frame once.
        ASSERT_EQ(sheet.frames().size(), entry.frames.size()) << entry.name;
        for (const AssetManifest::Picture& frame : entry.frames) {
            const auto found = sheet.frames().find(frame.name);
            ASSERT_NE(found, sheet.frames().end()) << frame.name << " missing from " << entry.name;
            const SpriteSheet::Rect& r = found->second;
            EXPECT_EQ(r.width, frame.width) << frame.name;
            EXPECT_EQ(r.height, frame.height) << frame.name;
            // Asserted before the pixels are read, because a rectangle outside the atlas would
            // index past its data.
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= atlas.width() && r.y + r.height <= atlas.height())
                << frame.name << " lies outside " << sheet.textureFileName();
            EXPECT_TRUE(showsSomething(atlas, r.x, r.y, r.width, r.height)) << frame.name << " is blank";
        }
        for (auto a = sheet.frames().begin(); a != sheet.frames().end(); ++a) {
            // Starting after `a` compares each pair once and never a frame with itself.
            for (auto b = std::next(a); b != sheet.frames().end(); ++b) {
                const SpriteSheet::Rect &p = a->second, &q = b->second;
                // Two frames are apart when one ends before the other begins on either axis.
                // Touching edges are allowed: x 0 with width 10 and x 10 do not overlap.
                const bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y ||
                                   q.y + q.height <= p.y;
                EXPECT_TRUE(apart) << a->first << " overlaps " << b->first;
            }
        }
    }
}

TEST(AssetSpriteSheets, FrameNamesAreUniqueAcrossSheetsAndPictures)
{
    // The frame cache keeps one frame per name: a second one would win or lose by load order.
    const AssetManifest manifest = loadManifest();
    std::set<std::string> names;
    for (const AssetManifest::Picture& picture : manifest.pictures()) {
        EXPECT_TRUE(names.insert(picture.name).second) << picture.name;
    }
    for (const AssetManifest::Sheet& sheet : manifest.sheets()) {
        // Cuts the six characters of ".plist": "levelplist.plist" becomes "levelplist.png". The
        // atlas name goes into the same set, so it may not repeat a picture or a frame.
        const std::string atlas = sheet.name.substr(0, sheet.name.size() - 6) + ".png";
        EXPECT_TRUE(names.insert(atlas).second) << atlas << " (atlas of " << sheet.name << ")";
        for (const AssetManifest::Picture& frame : sheet.frames) {
            EXPECT_TRUE(names.insert(frame.name).second) << frame.name;
        }
    }
}

TEST(AssetBubblePictures, MatchTheExamplePictureThatSetsTheRadius)
{
    PngPicture example;
    std::string error;
    ASSERT_TRUE(example.load(tree().find("example.png"), error)) << error;
    // Content scale 2: R = (width / 2) x 0.78 / 2 design units; nine columns span 19 R.
    const double radius = example.width() / 2.0 * 0.78 / 2;
    EXPECT_LE(19 * radius, 320.0);
    EXPECT_GE(19 * radius, 300.0) << "a board much narrower than the screen wastes the width";

    const std::regex bubble("(No|Sp|Pr|St|Wd|Ga|Mo|Ky|Mt|Bm)[0-9]\\.png");
    int bubbles = 0;
    const AssetManifest manifest = loadManifest();
    for (const AssetManifest::Sheet& sheet : manifest.sheets()) {
        for (const AssetManifest::Picture& frame : sheet.frames) {
            if (std::regex_match(frame.name, bubble)) {
                ++bubbles;
                EXPECT_EQ(frame.width, example.width()) << frame.name;
                EXPECT_EQ(frame.height, example.height()) << frame.name;
            }
        }
    }
    // Without a match the loop would have compared nothing and still passed.
    EXPECT_GT(bubbles, 0);
}

TEST(AssetImageLists, NameOnlyPicturesOfTheTree)
{
    const std::vector<std::string> lists = tree().filesUnder("jsonFile");
    ASSERT_FALSE(lists.empty());
    int levelTextures = 0;
    for (const std::string& relative : lists) {
        std::string text;
        ASSERT_TRUE(ResourceTree::readText(tree().root() + "/" + relative, text));
        Json::Value root;
        Json::CharReaderBuilder builder;  // comments allowed, as the game reads them
        std::string errors;
        std::istringstream in(text);
        ASSERT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << relative << ": " << errors;
        // The type is tested first, since jsoncpp allows a lookup by key on an object but not on
        // an array or a string.
        ASSERT_TRUE(root.isObject() && root["fileName"].isArray()) << relative;
        for (const Json::Value& name : root["fileName"]) {
            ASSERT_TRUE(name.isString()) << relative;
            PngPicture png;
            std::string error;
            // Each listed name is looked up in the tree and decoded in full, so a file that exists
            // but is no picture fails as well.
            EXPECT_TRUE(png.load(tree().find(name.asString()), error)) << relative << " names " << name.asString();
        }
        const std::string file = relative.substr(relative.rfind('/') + 1);
        // The names of these three lists are added up; the total must not be zero.
        if (file == "game.json" || file == "shop_img.json" || file == "game_balls.json") {
            levelTextures += static_cast<int>(root["fileName"].size());
        }
    }
    // A level's loading screen waits for its textures: with none it would never finish.
    EXPECT_GT(levelTextures, 0);
}

// The loading screen draws its bar first and the backdrop over it: the
// backdrop must be clear over the bar's fill, from end to end, or the bar
// never shows and the pig, which the bar's shape masks, looks cut off.
TEST(AssetPictures, TheLoadingBackdropHasAWindowOverTheBar)
{
    PngPicture backdrop;
    std::string error;
    ASSERT_TRUE(backdrop.load(tree().root() + "/iphone-hd/loading/Loading.png", error)) << error;
    // Both are placed in the 768 x 1024 layout (2.133 layout units to a design
    // unit, two pixels to a design unit): the backdrop's centre at (384, 512),
    // the bar's at (383.75, 158), the fill 480 x 28 pixels.
    constexpr double pixelsPerLayoutUnit = 2 / 2.133;
    const int barX = static_cast<int>(backdrop.width() / 2 + (383.75 - 384) * pixelsPerLayoutUnit);
    // Layout y grows upwards and picture y downwards, hence 512 - 158: 354 units x 0.938 put the
    // bar about 332 pixels below the picture's centre.
    const int barY = static_cast<int>(backdrop.height() / 2 + (512 - 158) * pixelsPerLayoutUnit);
    // The fill reaches 240 pixels to each side, so these points are its middle and five pixels
    // inside either end.
    for (const int x : {barX - 235, barX, barX + 235}) {
        EXPECT_EQ(backdrop.alphaAt(x, barY), 0) << "the backdrop covers the bar at x " << x;
    }
    // The fill ends 14 pixels above its middle and 240 to the side, so these two points lie 16 and
    // 20 pixels beyond it and must be fully opaque.
    EXPECT_EQ(backdrop.alphaAt(barX, barY - 30), 255) << "the window is larger than the bar";
    EXPECT_EQ(backdrop.alphaAt(barX - 260, barY), 255) << "the window is larger than the bar";
}

// A locked gate shows the star total it waits for, in (174, 69, 4), on its
// plate: the plate's middle must be bare and light enough to read it on.
TEST(AssetPictures, TheGatePlateLeavesItsMiddleBareForTheStarCount)
{
    const std::string folder = tree().root() + "/iphone-hd/level/";
    SpriteSheet sheet;
    std::string error;
    ASSERT_TRUE(sheet.load(folder + "levelplist.plist", error)) << error;
    PngPicture atlas;
    ASSERT_TRUE(atlas.load(folder + sheet.textureFileName(), error)) << error;
    const auto plate = sheet.frames().find("bossguan2.png");
    ASSERT_NE(plate, sheet.frames().end());
    const SpriteSheet::Rect& r = plate->second;
    const int middle = r.y + r.height / 2;
    const std::uint32_t ground = atlas.rgbaAt(r.x + r.width / 2, middle);
    // The middle half of one pixel row: on a plate 100 wide, x from 25 to 74. Each pixel must
    // equal the centre one, alpha included.
    for (int x = r.x + r.width / 4; x < r.x + r.width * 3 / 4; ++x) {
        ASSERT_EQ(atlas.rgbaAt(x, middle), ground) << "the plate draws something where the count goes";
    }
    // The contrast of relative luminances, as for text on a screen.
    auto luminance = [](std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
        auto linear = [](std::uint32_t channel) {
            const double c = channel / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
    };
    // rgbaAt keeps red in the highest byte and alpha in the lowest, which is not used here.
    const double plateLuminance = luminance(ground >> 24, ground >> 16 & 0xff, ground >> 8 & 0xff);
    const double countLuminance = luminance(174, 69, 4);
    // The plate is on top of the fraction, so it must be the lighter of the two. The count's
    // luminance is about 0.133, so the plate needs about 0.50.
    EXPECT_GE((plateLuminance + 0.05) / (countLuminance + 0.05), 3.0) << "the count hardly shows on the plate";
}
