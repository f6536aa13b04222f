/*
 * Checks how sprites, atlas frames and colour layers reach the screen: placement, blending, tint,
 * drawing order and batching. A test writes small pictures into the resource folder, builds nodes
 * from them in the running scene, then draws a frame and probes it. Probes sit close to edges or
 * on overlaps, where a wrong transform or order changes the colour. The culling and batching tests
 * read the renderer's counters as well.
 */
#include "RenderFixture.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

using engine::Color3B;
using engine::Color4B;
using engine::Sprite;

namespace {

const Color4B kRed{255, 0, 0, 255};
const Color4B kGreen{0, 255, 0, 255};
const Color4B kBlue{0, 0, 255, 255};
const Color4B kWhite{255, 255, 255, 255};
const Color4B kClear{0, 0, 0, 0};

class SpriteRender : public RenderFixture {
protected:
    // The picture must already be in the resource folder. The position is where the sprite's
    // centre lands.
    Sprite* addSprite(const std::string& picture, float x, float y, int z = 0)
    {
        Sprite* sprite = Sprite::create(picture);
        EXPECT_NE(sprite, nullptr) << picture;
        sprite->setPosition(x, y);
        scene().addChild(sprite, z);
        return sprite;
    }

    void fillBackground(const Color4B& color)
    {
        // The low z keeps the layer beneath sprites added at 0, whichever is added first.
        scene().addChild(engine::LayerColor::create(color), -10);
    }
};

// The picture covers x 80 to 120 and y 180 to 220, the red square only 90 to 110 and 190 to 210.
// The four outer probes therefore fall inside the sprite but on transparent pixels.
TEST_F(SpriteRender, Sprite_CentreShowsThePictureAndTransparentCornersShowWhatIsUnder)
{
    // A red square in the middle of a transparent 40 x 40 picture.
    writePicture("square.png", 40, 40, [](int x, int y) {
        return x >= 10 && x < 30 && y >= 10 && y < 30 ? kRed : kClear;
    });
    addSprite("square.png", 100, 200);
    expectPixels({
        {100, 200, kRed},
        {82, 182, kBackground},
        {117, 182, kBackground},
        {82, 217, kBackground},
        {117, 217, kBackground},
    });
}

// Scaling makes the picture 80 x 30, and the turn makes it cover x 145 to 175 and y 200 to 280.
// Two probes sit about 3 units inside opposite corners. Without the turn it would reach from x 120
// to 200 and cover the probe at (180, 240).
TEST_F(SpriteRender, Sprite_RotatedAndScaledCornersLandWhereTheTransformPutsThem)
{
    // 40 x 20: the left half red, the right half green.
    writePicture("halves.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kGreen; });
    Sprite* sprite = addSprite("halves.png", 160, 240);
    sprite->setScale(2.0f, 1.5f);
    sprite->setRotation(90.0f);  // clockwise: the left half goes to the top
    // Now 30 wide and 80 high: red above the centre, green below.
    expectPixels({
        {160, 275, kRed},
        {160, 205, kGreen},
        {147, 277, kRed},
        {172, 203, kGreen},
        {180, 240, kBackground},
        {160, 285, kBackground},
    });
}

TEST_F(SpriteRender, AtlasFrame_StoredRotatedShowsUprightWithItsTrimOffset)
{
    // The frame is 20 x 10, left half red and right half blue; the atlas
    // stores it turned a quarter clockwise as a 10 x 20 block at (4, 4):
    // the red half on top.
    writePicture("atlas.png", 32, 32, [](int x, int y) {
        if (x < 4 || x >= 14 || y < 4 || y >= 24) {
            return kClear;
        }
        // Rows 4 to 13 hold the frame's left half and rows 14 to 23 its right half.
        return y < 14 ? kRed : kBlue;
    });
    engine::Texture2D* atlas = engine::TextureCache::getInstance()->addImage("atlas.png");
    ASSERT_NE(atlas, nullptr);
    // Trimmed from 30 x 20, its centre 4 units right of the untrimmed centre.
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
        atlas, engine::Rect(4, 4, 20, 10), true, engine::Vec2(4, 0), engine::Size(30, 20));
    // The rectangle above gives the upright size, 20 x 10, although the stored block is 10 x 20;
    // the flag says it is turned. The block's centre is 100 + 4 = 104, so red runs from 94 to 104
    // and blue on to 114. The probe at x = 92 lies inside the untrimmed picture but outside the
    // block.
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(100, 100);
    scene().addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(30, 20));
    // The untrimmed picture spans x 85..115; the trimmed block x 94..114, y 95..105.
    expectPixels({
        {97, 100, kRed},
        {110, 100, kBlue},
        {92, 100, kBackground},
        {116, 100, kBackground},
        {104, 107, kBackground},
    });
}

// Opacity 128 is a share of about 0.502: red gives 255 x 0.502 = 128, and the blue beneath keeps
// the remaining 127.
TEST_F(SpriteRender, Opacity128_HalfCoversWhatIsUnder)
{
    fillBackground(kBlue);
    writeSolidPicture("red.png", 20, 20, kRed);
    addSprite("red.png", 50, 50)->setOpacity(128);
    EXPECT_TRUE(isNear(pixelAt(50, 50), Color4B(128, 0, 127, 255)));
}

// On a white picture the product equals the tint itself. The group is coloured before its
// descendants are attached, so the colour must also reach nodes that arrive later. Group and
// middle node stay at the origin, which puts the nested sprite at (150, 50) in the scene.
TEST_F(SpriteRender, Tint_MultipliesThePictureByTheDisplayedColour)
{
    writeSolidPicture("white.png", 20, 20, kWhite);
    addSprite("white.png", 50, 50)->setColor(Color3B(255, 128, 0));
    engine::Node* group = engine::Layer::create();
    scene().addChild(group);
    group->setColor(Color3B(128, 128, 128));
    writeSolidPicture("white2.png", 20, 20, kWhite);
    Sprite* nested = Sprite::create("white2.png");
    nested->setPosition(150, 50);
    engine::Node* between = engine::Node::create();
    between->addChild(nested);
    group->addChild(between);
    // The layer's grey reaches a grandchild through a node that does not cascade.
    expectPixels({
        {50, 50, Color4B(255, 128, 0, 255)},
        {150, 50, Color4B(128, 128, 128, 255)},
    });
}

// Each channel is a plain sum, such as 100 + 50 = 150, and none reaches 255, so clamping cannot
// hide an error. Ordinary blending of this opaque picture would show 50, 60, 70.
TEST_F(SpriteRender, Additive_BrightensWhatIsUnder)
{
    fillBackground(Color4B(100, 100, 100, 255));
    writeSolidPicture("glow.png", 20, 20, Color4B(50, 60, 70, 255));
    addSprite("glow.png", 50, 50)->setBlendFunc(engine::BlendFunc::ADDITIVE);
    EXPECT_TRUE(isNear(pixelAt(50, 50), Color4B(150, 160, 170, 255)));
}

// At (50, 50) a green child of the same size lies exactly on its red parent, so seeing red proves
// it was drawn first. At (150, 50) green and blue share z 2 and blue arrived later, so it wins;
// the red sprite comes last of all but has z 1.
TEST_F(SpriteRender, ZOrder_NegativeUnderTheParentEqualInArrivalOrder)
{
    writeSolidPicture("red.png", 20, 20, kRed);
    writeSolidPicture("green.png", 20, 20, kGreen);
    writeSolidPicture("blue.png", 20, 20, kBlue);
    Sprite* parent = addSprite("red.png", 50, 50);
    Sprite* under = Sprite::create("green.png");
    under->setPosition(10, 10);  // the parent's centre, in its space
    parent->addChild(under, -1);
    addSprite("green.png", 150, 50, 2);
    Sprite* second = addSprite("blue.png", 150, 50, 2);
    addSprite("red.png", 150, 50, 1);
    expectPixels({
        {50, 50, kRed},
        {150, 50, kBlue},
    });
    // Now green alone has z 2, so it must come out on top after a change of order at run time.
    second->setLocalZOrder(1);
    EXPECT_TRUE(isNear(pixelAt(150, 50), kGreen));
}

// The position is the lower left corner, so the layer covers x 10 to 110 and y 10 to 60. The
// probes lie 1 unit inside that corner and 2 units beyond the right and top edges.
TEST_F(SpriteRender, ColourLayer_FillsItsRectangleOnly)
{
    engine::LayerColor* layer = engine::LayerColor::create(Color4B(0, 255, 0, 255), 100, 50);
    layer->setPosition(10, 10);
    scene().addChild(layer);
    expectPixels({
        {60, 35, kGreen},
        {11, 11, kGreen},
        {112, 35, kBackground},
        {60, 62, kBackground},
    });
}

TEST_F(SpriteRender, AsyncLoad_CompletesNextFrameWithThePicturesPixels)
{
    writeSolidPicture("green.png", 20, 20, kGreen);
    engine::Texture2D* loaded = nullptr;
    engine::TextureCache::getInstance()->addImageAsync("green.png", [&loaded](engine::Texture2D* texture) {
        loaded = texture;
    });
    // The callback must not run inside addImageAsync(); the main loop behind the next drawFrame()
    // delivers the texture.
    EXPECT_EQ(loaded, nullptr);
    drawFrame();
    ASSERT_NE(loaded, nullptr);
    // A later synchronous request returns the same texture object, so the picture is cached once.
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage("green.png"), loaded);
    Sprite* sprite = Sprite::createWithTexture(loaded);
    sprite->setPosition(30, 30);
    scene().addChild(sprite);
    EXPECT_TRUE(isNear(pixelAt(30, 30), kGreen));
}

// The first sprite spans x -110 to -90 and the second y 690 to 710, both wholly outside the 320 x
// 480 frame. The tolerance is 0 because nothing may touch the clear colour, and with one colour
// expected everywhere the direction of y does not matter.
TEST_F(SpriteRender, OffScreen_DrawsNothing)
{
    writeSolidPicture("red.png", 20, 20, kRed);
    addSprite("red.png", -100, 200);
    addSprite("red.png", 160, 700);
    const engine::Image frame = drawFrame();
    EXPECT_EQ(renderer().getQuadsOfLastFrame(), 0u);
    EXPECT_EQ(renderer().getDrawCallsOfLastFrame(), 0u);
    for (int y = 0; y < kHeight; y += 7) {
        for (int x = 0; x < kWidth; x += 7) {
            ASSERT_TRUE(isNear(frame.pixelAt(x, y), kBackground, 0)) << x << ", " << y;
        }
    }
}

// Ten sprites with the same texture and blend fit in one call. The blue sprite changes the
// texture, and the last one returns to the red texture with another blend, which makes 12 quads in
// 1 + 1 + 1 = 3 calls.
TEST_F(SpriteRender, Batching_OneDrawCallPerChangeOfTextureOrBlend)
{
    writeSolidPicture("red.png", 20, 20, kRed);
    writeSolidPicture("blue.png", 20, 20, kBlue);
    for (int index = 0; index < 10; ++index) {
        addSprite("red.png", 20.0f + index * 25.0f, 50);
    }
    drawFrame();
    EXPECT_EQ(renderer().getDrawCallsOfLastFrame(), 1u);
    addSprite("blue.png", 20, 100);
    addSprite("red.png", 20, 150)->setBlendFunc(engine::BlendFunc::ADDITIVE);
    drawFrame();
    EXPECT_EQ(renderer().getQuadsOfLastFrame(), 12u);
    EXPECT_EQ(renderer().getDrawCallsOfLastFrame(), 3u);
}

}  // namespace
