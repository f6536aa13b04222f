/*
 * Creates sprites from pictures, sheet frames or nothing and checks what they show, how large they
 * are and how SceneDump describes them. SetUp writes the pictures before it adds the sheet,
 * because a sheet whose texture cannot be loaded is refused. Failed lookups are checked through
 * both the result and the log, and a failed change must leave the sprite as it was. Sizes are in
 * units, half the pixel sizes.
 */
#include <string>

#include "WidgetsFixture.h"
#include "engine/Log.h"
#include "engine/SceneDump.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

using engine::LogCapture;
using engine::SceneDump;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

class EngineSprite : public WidgetsFixture {
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        resources().copyFixture("sheet_good.plist");
        resources().writePng("sheet_good.png", 128, 64);
        resources().writePng("example.png", 86, 86);
        resources().writePng("gift2.png", 100, 60);
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet_good.plist"));
    }
};

TEST_F(EngineSprite, ContentSize_IsThePictureOrUntrimmedFrameSizeOverTheContentScale)
{
    struct Case {
        Sprite* sprite;
        Size expected;
    };
    // 86 / 2 = 43 for the whole picture. The trimmed frame reports its source of 24 x 36 pixels as
    // 12 x 18, not the stored 20 x 30 as 10 x 15, so trimming a picture does not shift a layout.
    const Case cases[] = {
        {Sprite::create("example.png"), Size(43, 43)},
        {Sprite::createWithSpriteFrameName("ball.png"), Size(20, 20)},
        {Sprite::createWithSpriteFrameName("trimmed.png"), Size(12, 18)},
        {Sprite::create(), Size(0, 0)},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.sprite, nullptr);
        EXPECT_EQ(c.sprite->getContentSize(), c.expected);
        EXPECT_EQ(c.sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    }
}

TEST_F(EngineSprite, Create_MissingPictureOrFrameIsNullWithALogLine)
{
    LogCapture log;
    EXPECT_EQ(Sprite::create("nowhere.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("No9.png"), nullptr);
    EXPECT_TRUE(log.contains("nowhere.png"));
    EXPECT_TRUE(log.contains("No9.png"));
}

// Having no picture is a valid state, unlike a failed load: create() without a name gives a
// sprite, and its dump leaves out both picture keys.
TEST_F(EngineSprite, EmptySprite_HasNoPictureAndDumpsNone)
{
    Sprite* boss = Sprite::create();
    EXPECT_EQ(boss->getSpriteFrame(), nullptr);
    EXPECT_EQ(boss->getTexture(), nullptr);
    const Json::Value dump = SceneDump::describe(*boss);
    EXPECT_EQ(dump["kind"].asString(), "sprite");
    EXPECT_FALSE(dump.isMember("frame"));
    EXPECT_FALSE(dump.isMember("texture"));
}

TEST_F(EngineSprite, SetSpriteFrame_ByNameOrFromAnotherSpriteChangesPictureAndSize)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("ball.png");
    sprite->setSpriteFrame("trimmed.png");
    EXPECT_EQ(sprite->getContentSize(), Size(12, 18));
    EXPECT_EQ(SceneDump::describe(*sprite)["frame"].asString(), "trimmed.png");

    Sprite* empty = Sprite::create();
    // The frame object itself is handed over here, so the empty sprite takes on its size as well
    // as its picture, without a lookup by name.
    empty->setSpriteFrame(sprite->getSpriteFrame());
    EXPECT_TRUE(empty->isFrameDisplayed(sprite->getSpriteFrame()));
    EXPECT_EQ(empty->getContentSize(), Size(12, 18));

    LogCapture log;
    sprite->setSpriteFrame("unknown.png");
    EXPECT_TRUE(log.contains("unknown.png"));
    EXPECT_EQ(SceneDump::describe(*sprite)["frame"].asString(), "trimmed.png") << "an unknown name changes nothing";
}

TEST_F(EngineSprite, SetTexture_ByFileShowsTheWholePicture)
{
    Sprite* icon = Sprite::createWithSpriteFrameName("ball.png");
    icon->setTexture("gift2.png");
    EXPECT_EQ(icon->getContentSize(), Size(50, 30));
    // The rectangle must be replaced along with the texture. Had the ball's 40 x 40 rectangle
    // stayed, only a corner of the new picture would show.
    EXPECT_EQ(icon->getSpriteFrame()->getRectInPixels(), engine::Rect(0, 0, 100, 60));
    const Json::Value dump = SceneDump::describe(*icon);
    // A picture set by file has no frame name, so the dump identifies it by its texture instead.
    EXPECT_FALSE(dump.isMember("frame"));
    EXPECT_EQ(dump["texture"].asString(), "gift2.png");

    LogCapture log;
    icon->setTexture("absent.png");
    EXPECT_TRUE(log.contains("absent.png"));
    EXPECT_EQ(icon->getContentSize(), Size(50, 30));
}

// The sprite must hold references of its own to frame and texture, since both caches are emptied
// while it is in use. The retain keeps the sprite alive for the test and is matched by the release
// at the end.
TEST_F(EngineSprite, Sprite_KeepsItsPictureAfterTheCachesLetGo)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("ball.png");
    sprite->retain();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 128);
    EXPECT_EQ(sprite->getSpriteFrame()->getName(), "ball.png");
    sprite->release();
}

}  // namespace
