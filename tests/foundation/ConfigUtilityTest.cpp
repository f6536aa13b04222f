/*
 * Loads ConfigUtility from a fixture Config.plist and checks what it reads, what it derives from
 * the picture width and how it fails. Most tests pass the value map and a width to initWithValues,
 * which needs no picture; the others call init or getInstence, which find their files through the
 * search paths. Those paths, the texture cache and the scale factor belong to engine singletons,
 * so each test sets them up and clears them again.
 */
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ConfigUtility.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace {

const std::string kDataDir = std::string(QF_TEST_DATA_DIR) + "/data/";

class ConfigUtilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance()->setContentScaleFactor(2.0f);
        engine::TextureCache::getInstance()->removeAllTextures();
        // The search path has to be set before the plist is asked for by its bare name.
        files_->setSearchPaths({kDataDir});
        values_ = files_->getValueMapFromFile("Config.plist");
    }
    void TearDown() override
    {
        files_->setSearchPaths({});
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::Director::getInstance()->reset();
    }

    engine::FileUtils* files_ = engine::FileUtils::getInstance();
    engine::ValueMap values_;
};

TEST_F(ConfigUtilityTest, EveryKeyIsReadIntoItsField)
{
    ConfigUtility config;
    ASSERT_TRUE(config.initWithValues(values_, 84.0f));
    // Integer fields are cast to float so that one table holds them all; these small whole numbers
    // convert exactly.
    const struct {
        const char* key;
        float read;
        float expected;
    } numbers[] = {
        {"BulletSpeed", config.bulletSpeed, 501.5f},
        {"HitShakeMaxLogicRange", config.hitShakeMaxLogicRange, 3.0f},
        {"HitShakeMaxRange", config.hitShakeMaxRange, 6.25f},
        {"HitShakeRangeFadeRate", config.hitShakeRangeFadeRate, 0.11f},
        {"HitShakeMaxTime", config.hitShakeMaxTime, 0.22f},
        {"HitShakeTimeFadeRate", config.hitShakeTimeFadeRate, 0.33f},
        {"HitShakeMaxDelay", config.hitShakeMaxDelay, 1.5f},
        {"HitShakeDelayFadeRate", config.hitShakeDelayFadeRate, 0.44f},
        {"GridLabelFontSize", config.gridLabelFontSize, 12.5f},
        {"TopPadding", config.topPadding, 7.0f},
        {"BottomPadding", config.bottomPadding, 130.0f},
        {"ColorfulBallColorInfo", static_cast<float>(config.colorfulBallColorInfo), 7.0f},
        {"NormalLine", config.normalLine, 0.4f},
        {"SlowLine", config.slowLine, 0.62f},
        {"DeadLine", config.deadLine, 0.78f},
        {"FastAreaSpeed", config.fastAreaSpeed, 16.0f},
        {"NormalAreaSpeed", config.normalAreaSpeed, 3.0f},
        {"SlowAreaSpeed", config.slowAreaSpeed, 1.5f},
        {"SafeLinePlus", static_cast<float>(config.safeLinePlus), 2.0f},
        {"SteelBallMaxLogicRange", static_cast<float>(config.steelBallMaxLogicRange), 6.0f},
    };
    for (const auto& n : numbers) {
        EXPECT_FLOAT_EQ(n.read, n.expected) << n.key;
    }
    EXPECT_EQ(config.groundTextureName, "Nd0");
    EXPECT_EQ(config.useDoubleTexture0, "No1");
    EXPECT_EQ(config.useDoubleTexture1, "No2");
}

TEST_F(ConfigUtilityTest, MissingKeyFailsTheLoadAndNamesTheKey)
{
    // The 20 numbers and 3 names of the test above make 23 keys. Pinning the count shows that the
    // loop really has every one of them to take away.
    ASSERT_EQ(values_.size(), 23u);
    for (const auto& entry : values_) {
        // Each round starts again from the whole map, so exactly one key is missing and the logged
        // name can only be that one.
        engine::ValueMap lacking = values_;
        lacking.erase(entry.first);
        engine::LogCapture log;
        ConfigUtility config;
        EXPECT_FALSE(config.initWithValues(lacking, 84.0f)) << entry.first;
        EXPECT_TRUE(log.contains("\"" + entry.first + "\" is missing")) << log.text();
    }
}

TEST_F(ConfigUtilityTest, BubbleRadiusAndRowUnitComeFromThePictureWidth)
{
    // The radius is width x 0.78 / 2 and the row unit is the radius divided by the square root of
    // 3: 84 gives 32.76 and 18.91. The tolerance of 0.005 covers the rounding to two decimals. A
    // width of zero still loads and gives zeros.
    const struct {
        float width;
        double radius;
        double rowUnit;
    } cases[] = {{84.0f, 32.76, 18.91}, {43.0f, 16.77, 9.68}, {0.0f, 0.0, 0.0}};
    for (const auto& c : cases) {
        ConfigUtility config;
        ASSERT_TRUE(config.initWithValues(values_, c.width));
        EXPECT_NEAR(config.ballRadius, c.radius, 0.005) << c.width;
        EXPECT_NEAR(config.rowUnit, c.rowUnit, 0.005) << c.width;
    }
}

TEST_F(ConfigUtilityTest, LoadsTheFileAndMeasuresTheExamplePicture)
{
    // The fixture picture is 168 pixels wide: 84 design units at two pixels per unit.
    ConfigUtility config;
    ASSERT_TRUE(config.init());
    // The same radius as for a width of 84 shows that the pixels were divided by the scale factor
    // from SetUp; 168 undivided would give 65.52.
    EXPECT_NEAR(config.ballRadius, 32.76, 0.005);
    EXPECT_FLOAT_EQ(config.bulletSpeed, 501.5f);
}

TEST_F(ConfigUtilityTest, SingleInstanceIsNullUntilTheInstallationIsWhole)
{
    // The failing call has to come first: once an instance exists, later calls return that same
    // pointer. The failure must not be remembered either, as the next call succeeds with the right
    // path.
    files_->setSearchPaths({kDataDir + "absent/"});
    engine::LogCapture log;
    EXPECT_EQ(ConfigUtility::getInstence(), nullptr);
    EXPECT_TRUE(log.contains("example.png")) << log.text();

    files_->setSearchPaths({kDataDir});
    ConfigUtility* config = ConfigUtility::getInstence();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(ConfigUtility::getInstence(), config);
    EXPECT_FLOAT_EQ(config->deadLine, 0.78f);
}

TEST_F(ConfigUtilityTest, EmptyCellNameIsMatchedByteForByte)
{
    ConfigUtility config;
    ASSERT_TRUE(config.initWithValues(values_, 84.0f));
    // The near misses differ from "Nd0" in case, by a trailing space or in length. An empty name
    // and a null pointer are accepted as arguments and are not the empty cell.
    const struct {
        const char* name;
        bool isEmpty;
    } cases[] = {{"Nd0", true}, {"nd0", false}, {"ND0", false}, {"Nd0 ", false}, {"Nd", false},
                 {"No1", false}, {"", false},    {nullptr, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(config.isNull(c.name), c.isEmpty) << (c.name ? c.name : "null");
    }
    // These are the very names in useDoubleTexture0 and useDoubleTexture1, and the answer is still
    // false.
    EXPECT_FALSE(config.haveDoubleTexture("No1"));
    EXPECT_FALSE(config.haveDoubleTexture("No2"));
    // 7 is the fixture's ColorfulBallColorInfo.
    EXPECT_TRUE(config.isColorful(7));
    EXPECT_FALSE(config.isColorful(3));
}

TEST_F(ConfigUtilityTest, GeneratedResourcesMakeAWholeTuning)
{
    const std::string assets = std::string(QF_BUILD_DIR) + "/assets/";
    if (!std::filesystem::exists(assets + "Config.plist")) {
        GTEST_SKIP() << "no generated resources in " << assets;
    }
    files_->setResourceRoot(assets);
    files_->setSearchPaths({assets, assets + "iphone-hd/balls/"});
    ConfigUtility config;
    ASSERT_TRUE(config.init());
    // 86 pixels at two per unit: 43 units, so R = 43 x 0.78 / 2.
    EXPECT_NEAR(config.ballRadius, 16.77, 0.005);
    EXPECT_TRUE(config.isNull(config.groundTextureName.c_str()));
    EXPECT_EQ(config.groundTextureName, "Nd0");
    // Only the order of the three lines is checked, so their values can be tuned without touching
    // this test.
    EXPECT_LT(config.normalLine, config.slowLine);
    EXPECT_LT(config.slowLine, config.deadLine);
    // TearDown resets the search paths but not the resource root, so it is put back here.
    files_->setResourceRoot("");
}

}  // namespace
