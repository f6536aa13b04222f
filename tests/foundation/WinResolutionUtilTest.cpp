/*
 * Launches the resolution setup on several screen sizes and checks the scaling, the edge offsets,
 * the search paths and the folders it makes. The results of a launch live in statics of
 * WinResolutionUtil and in engine singletons, so each case calls launchOn before it asks for a
 * position. The fixture's SaveFolder supplies the writable path that the maps folder is made in.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveFolder.h"
#include "foundation/WinResolutionUtil.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

using engine::Vec2;

class WinResolutionUtilTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The director and the file utilities outlive a test, so their state is put back for the
        // next one.
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->setSearchPaths({});
    }

    void launchOn(float width, float height)
    {
        // The frame size has to be set first, as winResolution takes no arguments and works from
        // the director.
        engine::Director::getInstance()->setFrameSize(engine::Size(width, height));
        WinResolutionUtil::winResolution();
    }

    SaveFolder folder_;
};

// The design size is 320 x 480, and pixDis is half of what the screen shows beyond it. For 720 x
// 1280 the width is fixed: the scale is 720 / 320 = 2.25, the visible height 1280 / 2.25 = 568.89,
// and (568.89 - 480) / 2 = 44.44. For 768 x 1024 the height is fixed: the visible width is 360,
// and (360 - 320) / 2 = 20. At 640 x 960 the shapes match and nothing is left over.
TEST_F(WinResolutionUtilTest, ScreenShapeChoosesTheTypeAndTheEdgeOffset)
{
    const struct {
        float width;
        float height;
        int type;
        float pixDis;
        engine::ResolutionPolicy policy;
    } cases[] = {
        {720, 1280, 8, 44.44f, engine::ResolutionPolicy::FixedWidth},
        {768, 1024, 7, 20.0f, engine::ResolutionPolicy::FixedHeight},
        {640, 960, 8, 0.0f, engine::ResolutionPolicy::FixedWidth},
        {1080, 2340, 8, 106.67f, engine::ResolutionPolicy::FixedWidth},
        {1536, 2048, 7, 20.0f, engine::ResolutionPolicy::FixedHeight},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the line found below comes from this launch and not an
        // earlier one.
        engine::LogCapture log;
        launchOn(c.width, c.height);
        EXPECT_EQ(WinResolutionUtil::winType, c.type) << c.width << "x" << c.height;
        EXPECT_NEAR(WinResolutionUtil::pixDis, c.pixDis, 0.005f) << c.width << "x" << c.height;
        const engine::Director* director = engine::Director::getInstance();
        EXPECT_EQ(director->getDesignResolutionSize().width, 320.0f);
        EXPECT_EQ(director->getDesignResolutionSize().height, 480.0f);
        EXPECT_EQ(director->getResolutionPolicy(), c.policy);
        EXPECT_EQ(director->getContentScaleFactor(), 2.0f);
        EXPECT_EQ(director->getProjection(), engine::Projection::TwoD);
        EXPECT_FALSE(director->isDepthTest());
        EXPECT_TRUE(log.contains("frame size width : ")) << log.text();
    }
}

// Layout points are divided by 2.133 and x is moved left by 20, which centres a 360 wide layout on
// a 320 wide design. So 384 gives 180.03 - 20 = 160.03 and 512 gives 240.04. The screen's offset
// is then added on its free axis: 44.44 to y at 720 x 1280, 20 to x at 768 x 1024.
TEST_F(WinResolutionUtilTest, LayoutPointsAreCentredOnTheFreeAxis)
{
    const struct {
        float width;
        float height;
        Vec2 layout;
        Vec2 design;
    } cases[] = {
        {720, 1280, {384, 512}, {160.03f, 240.04f + 44.44f}},
        {768, 1024, {384, 512}, {160.03f + 20.0f, 240.04f}},
        {640, 960, {384, 512}, {160.03f, 240.04f}},
        {640, 960, {0, 0}, {-20.0f, 0.0f}},
        {640, 960, {768, 1024}, {340.06f, 480.08f}},
    };
    for (const auto& c : cases) {
        launchOn(c.width, c.height);
        const Vec2 design = WinResolutionUtil::getPositionFromWin(c.layout);
        EXPECT_NEAR(design.x, c.design.x, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(design.y, c.design.y, 0.01f) << c.width << "x" << c.height;
    }
    // Scaling alone keeps the sign and leaves out the shift by 20: 213.3 / 2.133 = 100.
    const Vec2 scaled = WinResolutionUtil::getPositionScaled(Vec2(213.3f, -426.6f));
    EXPECT_NEAR(scaled.x, 100.0f, 0.001f);
    EXPECT_NEAR(scaled.y, -200.0f, 0.001f);
    EXPECT_NEAR(WinResolutionUtil::getfScaled(768.0f), 360.06f, 0.01f);
}

// Top and right add the offset, bottom and left subtract it, and opposite flags cancel out. A flag
// across the fixed axis does nothing, so left | top at 720 x 1280 moves only y.
TEST_F(WinResolutionUtilTest, EdgeFlagsMoveOnlyAlongTheFreeAxis)
{
    constexpr int top = WinResolutionUtil::kAnchorTop;
    constexpr int bottom = WinResolutionUtil::kAnchorBottom;
    constexpr int left = WinResolutionUtil::kAnchorLeft;
    constexpr int right = WinResolutionUtil::kAnchorRight;
    const Vec2 point(100.0f, 200.0f);
    const float tall = 44.444f;  // 720 x 1280
    const float wide = 20.0f;    // 768 x 1024
    const struct {
        float width;
        float height;
        int flags;
        Vec2 moved;
    } cases[] = {
        {720, 1280, top, {100, 200 + tall}},
        {720, 1280, bottom, {100, 200 - tall}},
        {720, 1280, top | bottom, {100, 200}},
        {720, 1280, left | top, {100, 200 + tall}},
        {720, 1280, left | right, {100, 200}},
        {720, 1280, 0, {100, 200}},
        {768, 1024, top, {100, 200}},
        {768, 1024, left, {100 - wide, 200}},
        {768, 1024, right, {100 + wide, 200}},
        {768, 1024, right | bottom, {100 + wide, 200}},
        {768, 1024, left | right, {100, 200}},
        {640, 960, top | left, {100, 200}},
    };
    for (const auto& c : cases) {
        launchOn(c.width, c.height);
        const Vec2 moved = WinResolutionUtil::getPositionWithRelative(point, c.flags);
        EXPECT_NEAR(moved.x, c.moved.x, 0.01f) << c.width << " flags " << std::hex << c.flags;
        EXPECT_NEAR(moved.y, c.moved.y, 0.01f) << c.width << " flags " << std::hex << c.flags;
    }
}

TEST_F(WinResolutionUtilTest, LaunchMakesTheMapsFolderAndSetsTheSearchPaths)
{
    launchOn(720, 1280);
    EXPECT_TRUE(std::filesystem::is_directory(folder_.file("maps")));
    const std::vector<std::string> expected = {
        folder_.path(),      "soundMp3/",         "iphone-hd/",       "aniFile/",          "jsonFile/",
        "maps/",             "iphone-hd/balls/",  "iphone-hd/fonts/", "iphone-hd/game/",   "iphone-hd/gift/",
        "iphone-hd/guide/",  "iphone-hd/level/",  "iphone-hd/loading/", "iphone-hd/main/", "iphone-hd/pause/",
        "iphone-hd/shop/",   "iphone-hd/prop/",
    };
    // The whole vectors are compared, so the order of the paths counts as well.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), expected);
    EXPECT_EQ(WinResolutionUtil::typePathStr, "iphone-hd/");
    EXPECT_FALSE(WinResolutionUtil::isIpad);
}

TEST_F(WinResolutionUtilTest, FolderIsMadeOpenToAllOrFoundExisting)
{
    const std::string maps = folder_.file("made");
    EXPECT_TRUE(WinResolutionUtil::createDirectory(maps));
    // A umask of 022 would cut a plain mkdir with mode 0777 down to 0755, which is not enough
    // here.
    EXPECT_EQ(std::filesystem::status(maps).permissions(), std::filesystem::perms::all);
    // The second call finds the folder already there and still reports success.
    EXPECT_TRUE(WinResolutionUtil::createDirectory(maps));

    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next check.
    std::ofstream(folder_.file("plain")) << "x";
    EXPECT_FALSE(WinResolutionUtil::createDirectory(folder_.file("plain")));
    // Only the last folder of a path is made; missing parents mean failure.
    EXPECT_FALSE(WinResolutionUtil::createDirectory(folder_.file("no/such/parent")));
}

}  // namespace
