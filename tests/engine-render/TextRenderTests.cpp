/*
 * Draws text in real frames and reads pixels back to check where glyph boxes land, how a button's
 * fade and tint reach text nested below it, and how much of its box a Chinese system-font string
 * inks. makeDigits supplies a font of plain white boxes, so expected positions and colours follow
 * from arithmetic. A pixel read that is given no frame draws the scene anew, which is why quad
 * counts are taken after one.
 */
#include "RenderFixture.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

using engine::Color4B;
using engine::Label;

namespace {

const Color4B kWhite{255, 255, 255, 255};

class TextRender : public RenderFixture {
protected:
    // "12" in a font of 12 x 20 white glyph boxes, 14 apart.
    Label* makeDigits()
    {
        // Ids 49 and 50 are the character codes of 1 and 2. The whole page is white, so the 2
        // pixel gap between the boxes shows background only if each quad is cut to its 12 pixel
        // width.
        resources().writeText("digits.fnt",
                              "info face=\"Digits\" size=20\n"
                              "common lineHeight=24 base=20 scaleW=64 scaleH=32 pages=1\n"
                              "page id=0 file=\"digits.png\"\n"
                              "char id=49 x=0 y=0 width=12 height=20 xoffset=0 yoffset=4 xadvance=14 page=0\n"
                              "char id=50 x=14 y=0 width=12 height=20 xoffset=0 yoffset=4 xadvance=14 page=0\n");
        writeSolidPicture("digits.png", 64, 32, kWhite);
        return Label::createWithBMFont("digits.fnt", "12");
    }
};

TEST_F(TextRender, BitmapLabel_DrawsEachGlyphBoxFromItsPage)
{
    // Glyphs sit 4 pixels below the line's top.
    Label* label = makeDigits();
    ASSERT_NE(label, nullptr);
    label->setPosition(160, 240);
    scene().addChild(label);
    // 28 x 24, centred: x 146..174, y 228..252; glyph boxes x 146..158 and 160..172, y 228..248.
    expectPixels({
        {147, 229, kWhite},
        {157, 247, kWhite},
        {159, 238, kBackground},
        {166, 238, kWhite},
        {173, 238, kBackground},
        {150, 250, kBackground},
    });
    EXPECT_EQ(renderer().getQuadsOfLastFrame(), 2u);
}

TEST_F(TextRender, FadedButton_TakesItsNumberAlongAndAGreyedOneGreysIt)
{
    // A menu from (160, 240) holding a button whose number, two levels down,
    // has its lower-left corner there too: the first glyph box spans x 160..172, y 240..260.
    engine::MenuItem* button = engine::MenuItem::create();
    // Centred on its position, the button begins at 14 - 28 / 2 = 0 from the menu's origin, and
    // the label in the holder does the same. The line's top is 240 + 24 = 264; less the 4 pixel
    // offset that gives 260.
    button->setContentSize(engine::Size(28, 24));
    button->setPosition(14, 12);
    engine::Node* holder = engine::Node::create();
    holder->setPosition(14, 12);
    holder->addChild(makeDigits());
    button->addChild(holder);
    engine::Menu* menu = engine::Menu::create(button, nullptr);
    menu->setPosition(160, 240);
    scene().addChild(menu);
    EXPECT_TRUE(isNear(pixelAt(166, 250), kWhite));

    button->setOpacity(0);
    EXPECT_TRUE(isNear(pixelAt(166, 250), kBackground));
    // Fully faded text must not be submitted at all, rather than drawn with zero alpha.
    EXPECT_EQ(renderer().getQuadsOfLastFrame(), 0u);
    // Opacity has to come back first, or the tint could not be seen.
    button->setOpacity(255);
    button->setColor(engine::Color3B(100, 100, 100));
    EXPECT_TRUE(isNear(pixelAt(166, 250), Color4B(100, 100, 100, 255)));
}

TEST_F(TextRender, SystemLabel_ChineseTextShowsGlyphsInItsColour)
{
    Label* label = Label::createWithSystemFont("\xE5\xBC\x80\xE5\xA7\x8B\xE6\xB8\xB8\xE6\x88\x8F", "", 32);  // 开始游戏
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->setPosition(160, 240);
    scene().addChild(label);
    const engine::Image frame = drawFrame();
    const engine::Rect box = label->getBoundingBox();
    int inked = 0;
    int yellow = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y) {
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            const Color4B pixel = pixelAt(frame, static_cast<float>(x), static_cast<float>(y));
            inked += pixel != kBackground ? 1 : 0;
            yellow += isNear(pixel, Color4B(255, 255, 0, 255), 8) ? 1 : 0;
        }
    }
    // For an area of 4000, more than 500 and fewer than 3000 pixels must differ from the
    // background; the upper bound tells glyphs from a filled box.
    const int area = static_cast<int>(box.size.width * box.size.height);
    // Four ideographs ink a good part of their box, and none of it outside.
    EXPECT_GT(inked, area / 8);
    EXPECT_LT(inked, area * 3 / 4);
    EXPECT_GT(yellow, area / 20);
    EXPECT_TRUE(isNear(pixelAt(frame, box.getMinX() - 3, box.getMidY()), kBackground));
}

}  // namespace
