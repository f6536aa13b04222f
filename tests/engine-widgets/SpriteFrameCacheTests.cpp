/*
 * Loads sprite sheets from plist fixtures and checks which frames the shared SpriteFrameCache then
 * holds. SetUp puts the sheets on disk but writes pictures for only two of them, so the others can
 * serve as failure cases. The tests follow a sheet through its life: parsed into frames, refused
 * when damaged, overlapped by another sheet, removed, and added again. Comparing frame pointers is
 * how they tell a kept frame from one that was read anew.
 */
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

using engine::LogCapture;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

class EngineSpriteFrameCache : public WidgetsFixture {
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        for (const char* sheet : {"sheet_good.plist", "sheet_second.plist", "sheet_bad_rect.plist",
                                  "sheet_missing_texture.plist", "sheet_format3.plist", "sheet_no_frames.plist",
                                  "sheet_truncated.plist"}) {
            resources().copyFixture(sheet);
        }
        resources().writePng("sheet_good.png", 128, 64);
        resources().writePng("sheet_second.png", 32, 32);
    }

    SpriteFrameCache& cache() { return *SpriteFrameCache::getInstance(); }
};

TEST_F(EngineSpriteFrameCache, AddSheet_ReadsRectanglesOffsetsRotationAndSourceSizes)
{
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet_good.plist"));
    EXPECT_EQ(cache().getSpriteFrameCount(), 2u);

    const SpriteFrame* ball = cache().getSpriteFrameByName("ball.png");
    ASSERT_NE(ball, nullptr);
    // Rectangles in pixels are as they lie in the picture, while the plain getters divide by the
    // content scale of 2: 40 pixels become 20 units.
    EXPECT_EQ(ball->getRectInPixels(), Rect(2, 2, 40, 40));
    EXPECT_FALSE(ball->isRotated());
    EXPECT_EQ(ball->getOriginalSize(), Size(20, 20));
    EXPECT_EQ(ball->getName(), "ball.png");
    EXPECT_EQ(ball->getTexture(), engine::TextureCache::getInstance()->getTextureForKey("sheet_good.png"));

    const SpriteFrame* trimmed = cache().getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getRectInPixels(), Rect(44, 2, 20, 30));
    EXPECT_TRUE(trimmed->isRotated());
    // The frame's source was 24 x 36 pixels and only 20 x 30 of it is stored. The offset tells how
    // far the stored part's centre lies from the source's centre, so a trimmed frame can be drawn
    // in its proper place.
    EXPECT_EQ(trimmed->getOffsetInPixels(), Vec2(1, -2));
    EXPECT_EQ(trimmed->getOriginalSizeInPixels(), Size(24, 36));
    EXPECT_EQ(trimmed->getRect(), Rect(22, 1, 10, 15));
}

// A sheet is taken whole or not at all. The cases share one cache, and the count of 0 after each
// of them shows that no earlier case left frames behind. A refused sheet must not count as loaded
// either, or a later attempt would be skipped.
TEST_F(EngineSpriteFrameCache, AddSheet_DamagedSheetAddsNothingAndSaysWhy)
{
    struct Case {
        std::string sheet;
        std::string expectedLog;
    };
    const std::vector<Case> cases = {
        {"sheet_bad_rect.plist", "frame \"broken.png\": no valid \"frame\" rectangle"},
        {"sheet_missing_texture.plist", "its texture cannot be loaded"},
        {"sheet_format3.plist", "format 3 is not supported"},
        {"sheet_no_frames.plist", "has no \"frames\" dict"},
        {"sheet_truncated.plist", "not XML"},
        {"no_such_sheet.plist", "no sprite sheet \"no_such_sheet.plist\""},
    };
    for (const Case& c : cases) {
        // A capture for each case keeps one sheet's message from satisfying the check for the
        // next.
        LogCapture log;
        EXPECT_FALSE(cache().addSpriteFramesWithFile(c.sheet)) << c.sheet;
        EXPECT_TRUE(log.contains(c.expectedLog)) << c.sheet << " logged: " << log.text();
        EXPECT_EQ(cache().getSpriteFrameCount(), 0u) << c.sheet;
        EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(c.sheet)) << c.sheet;
    }
}

TEST_F(EngineSpriteFrameCache, GetSpriteFrameByName_UnknownNameIsNullWithALogLine)
{
    LogCapture log;
    EXPECT_EQ(cache().getSpriteFrameByName("No3.png"), nullptr);
    EXPECT_TRUE(log.contains("No3.png"));
}

// Both sheets define ball.png, and the one added later takes the name. Removing the first sheet
// must then go by who owns a name now, not just by the names listed in its plist, or the second
// sheet would lose its ball.
TEST_F(EngineSpriteFrameCache, RemoveSheet_RemovesItsFramesButNotANameALaterSheetTookOver)
{
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet_good.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet_second.plist"));
    const SpriteFrame* secondBall = cache().getSpriteFrameByName("ball.png");
    // The 20 x 20 rectangle tells the second sheet's ball from the first one's, which is 40 x 40
    // at (2, 2).
    EXPECT_EQ(secondBall->getRectInPixels(), Rect(0, 0, 20, 20));

    cache().removeSpriteFramesFromFile("sheet_good.plist");
    EXPECT_FALSE(cache().hasSpriteFrame("trimmed.png"));
    EXPECT_EQ(cache().getSpriteFrameByName("ball.png"), secondBall);
    EXPECT_TRUE(cache().hasSpriteFrame("star.png"));

    cache().removeSpriteFramesFromFile("sheet_second.plist");
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
}

// A frame counts as used while somebody besides the cache holds a reference. Here the RefPtr keeps
// ball.png, and trimmed.png goes. As the sheet is then incomplete, it must stop counting as
// loaded, or adding it again would not bring trimmed.png back.
TEST_F(EngineSpriteFrameCache, RemoveUnused_KeepsHeldFramesAndLetsTheSheetBeAddedAgain)
{
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet_good.plist"));
    const engine::RefPtr<SpriteFrame> held(cache().getSpriteFrameByName("ball.png"));

    cache().removeUnusedSpriteFrames();
    EXPECT_EQ(cache().getSpriteFrameByName("ball.png"), held.get());
    EXPECT_FALSE(cache().hasSpriteFrame("trimmed.png"));
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("sheet_good.plist"));

    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet_good.plist"));
    EXPECT_TRUE(cache().hasSpriteFrame("trimmed.png"));
    // The held frame stays valid through the second load, whichever object the cache now keeps
    // under its name.
    EXPECT_EQ(held->getRectInPixels(), Rect(2, 2, 40, 40));
}

TEST_F(EngineSpriteFrameCache, AddSheet_SecondAddOfALoadedSheetKeepsItsFrames)
{
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet_good.plist"));
    const SpriteFrame* ball = cache().getSpriteFrameByName("ball.png");
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet_good.plist"));
    // The same pointer means that the second add reported success without building new frames over
    // the old ones.
    EXPECT_EQ(cache().getSpriteFrameByName("ball.png"), ball);
}

}  // namespace
