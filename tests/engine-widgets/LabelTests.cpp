/*
 * Checks how labels measure and break text, for bitmap fonts with known advances and for system
 * fonts whose metrics come from a real face. Bitmap sizes are worked out by hand from digits.fnt
 * and halved for the content scale of 2; system sizes are compared with each other or with a line
 * height measured first. The remaining tests cover missing glyphs and fonts, a label that gets its
 * font late, and the text, font and line boxes in a scene dump.
 */
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SceneDump.h"

using engine::Label;
using engine::LogCapture;
using engine::SceneDump;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

class EngineLabel : public WidgetsFixture {
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        resources().copyFixture("digits.fnt");
    }
};

// digits.fnt: line height 24 px, digits and '+' advance 14 px, ':' 6 px,
// space 8 px, U+4E2D 26 px; at content scale 2 each is halved.
TEST_F(EngineLabel, BitmapFont_ContentSizeFollowsTheGlyphAdvancesAndLineHeight)
{
    struct Case {
        std::string text;
        Size expected;
        int lines;
    };
    // Width is that of the widest line and height is 12 for each line. "05:59" is 4 x 14 + 6 = 62
    // px, so 31; "12\n3" takes 28 px from its first line, so 14, and two lines make 24. The last
    // text is a digit, a space and U+4E2D: 14 + 8 + 26 = 48 px, so 24. Empty text has no line at
    // all, hence height 0 and not 12.
    const std::vector<Case> cases = {
        {"", Size(0, 0), 0},
        {"7", Size(7, 12), 1},
        {"+15", Size(21, 12), 1},
        {"05:59", Size(31, 12), 1},
        {"12\n3", Size(14, 24), 2},
        {"1 \xE4\xB8\xAD", Size(24, 12), 1},
    };
    // One label takes all the texts in turn, so each change of string must measure afresh and
    // leave nothing of the previous size.
    Label* label = Label::createWithBMFont("digits.fnt", "");
    ASSERT_NE(label, nullptr);
    for (const Case& c : cases) {
        label->setString(c.text);
        EXPECT_EQ(label->getContentSize(), c.expected) << c.text;
        EXPECT_EQ(label->getStringNumLines(), c.lines) << c.text;
        EXPECT_EQ(label->getString(), c.text);
    }
}

TEST_F(EngineLabel, BitmapFont_MissingGlyphIsSkippedWithALogLine)
{
    Label* label = Label::createWithBMFont("digits.fnt", "");
    LogCapture log;
    label->setString("1A2");
    // Only the two digits count, 2 x 7 = 14; the missing letter leaves no gap.
    EXPECT_EQ(label->getContentSize(), Size(14, 12));
    EXPECT_TRUE(log.contains("no glyph for U+0041")) << log.text();
    // With the log emptied, a second report of the same letter would show up in the check below.
    log.clear();
    label->setString("A3");
    EXPECT_EQ(label->getContentSize(), Size(7, 12));
    EXPECT_EQ(log.text(), "") << "reported once per label";
}

TEST_F(EngineLabel, BitmapFont_MaxLineWidthBreaksLongLines)
{
    // The limit is in design units: three digits are 21 wide and fit in 22, a fourth would make
    // 28. The text has no spaces, so the break falls between digits.
    Label* label = Label::createWithBMFont("digits.fnt", "123456", TextHAlignment::LEFT, 22);
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getContentSize(), Size(21, 24));
}

TEST_F(EngineLabel, BitmapFont_MissingFontGivesNoLabel)
{
    LogCapture log;
    EXPECT_EQ(Label::createWithBMFont("xiaoguanka.fnt", "3"), nullptr);
    EXPECT_TRUE(log.contains("xiaoguanka.fnt"));
}

TEST_F(EngineLabel, EmptyLabel_IsValidWithoutFontOrTextAndTakesAFontLater)
{
    Label* label = Label::create();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    label->setString("12");
    EXPECT_EQ(label->getString(), "12");
    EXPECT_EQ(label->getContentSize(), Size(0, 0)) << "no font, no metrics";

    ASSERT_TRUE(label->setBMFontFilePath("digits.fnt"));
    // The text set while there was no font was kept, and is measured as soon as one arrives.
    EXPECT_EQ(label->getContentSize(), Size(14, 12));
    EXPECT_FALSE(label->setBMFontFilePath("gone.fnt"));
    // A font that cannot be loaded must leave the former one in place.
    EXPECT_EQ(label->getBMFontFilePath(), "digits.fnt");
}

TEST_F(EngineLabel, SystemFont_MeasuredByTheTrueTypeFaceAndBoxDimensions)
{
    // Size 16, centred both ways. With the default zero dimensions the box follows the text.
    const auto measure = [](const std::string& text, const Size& dimensions = Size::ZERO) {
        return Label::createWithSystemFont(text, "", 16, dimensions, TextHAlignment::CENTER, TextVAlignment::CENTER);
    };
    // The Chinese face sets its ideographs one em wide, and a line a little higher than the size.
    Label* chinese = measure("\xE6\x8F\x90\xE7\xA4\xBA");  // 提示
    ASSERT_NE(chinese, nullptr);
    // Measured here and reused below as the height of one line, since the face's exact value is
    // not fixed by the test.
    const float lineHeight = chinese->getContentSize().height;
    // Two ideographs of one em each: 2 x 16 = 32.
    EXPECT_FLOAT_EQ(chinese->getContentSize().width, 32.0f);
    EXPECT_GT(lineHeight, 16.0f);
    EXPECT_LT(lineHeight, 24.0f);

    // Proportional Latin: narrower letters take less room.
    EXPECT_LT(measure("iiii")->getContentSize().width, measure("WWWW")->getContentSize().width);

    struct Case {
        std::string text;
        Size dimensions;
        int lines;
    };
    // A height of 0 lets the box grow: eight letters in a width of 24 break into 4 lines, so 4 x
    // lineHeight is expected. A given height wins over the text, so "37/50" stays 25 high, and
    // empty text keeps its 100 x 25 box with no lines in it.
    const std::vector<Case> cases = {
        {"37/50", Size(100, 25), 1},
        {"", Size(100, 25), 0},
        {"abcdefgh", Size(24, 0), 4},
        {"ab\ncd", Size(0, 0), 2},
    };
    for (const Case& c : cases) {
        Label* label = measure(c.text, c.dimensions);
        EXPECT_EQ(label->getStringNumLines(), c.lines) << c.text;
        const float expectedHeight = c.dimensions.height > 0 ? c.dimensions.height : lineHeight * c.lines;
        EXPECT_FLOAT_EQ(label->getContentSize().height, expectedHeight) << c.text;
        // Free width depends on the face's letter widths, so it is left unchecked.
        if (c.dimensions.width > 0) {
            EXPECT_EQ(label->getContentSize().width, c.dimensions.width) << c.text;
        }
        EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
        EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::CENTER);
    }
}

TEST_F(EngineLabel, Dump_ShowsTextAndFont)
{
    Label* bitmap = Label::createWithBMFont("digits.fnt", "+0");
    const Json::Value dump = SceneDump::describe(*bitmap);
    EXPECT_EQ(dump["kind"].asString(), "label");
    EXPECT_EQ(dump["text"].asString(), "+0");
    EXPECT_EQ(dump["font"].asString(), "digits.fnt");

    Label* system = Label::createWithSystemFont("\xE6\x8F\x90\xE7\xA4\xBA", "", 25);
    system->setTextColor(engine::Color4B(199, 103, 46, 255));
    const Json::Value systemDump = SceneDump::describe(*system);
    EXPECT_EQ(systemDump["text"].asString(), "\xE6\x8F\x90\xE7\xA4\xBA");
    EXPECT_EQ(systemDump["fontSize"].asFloat(), 25.0f);
}

// A label in fixed dimensions dumps where each of its lines lies, not only its box.
TEST_F(EngineLabel, Dump_LinesAreEachLinesExtentInsideTheDimensions)
{
    const float wide = Label::createWithBMFont("digits.fnt", "+0")->getContentSize().width;
    const float narrow = Label::createWithBMFont("digits.fnt", "0")->getContentSize().width;
    const float lineHeight = Label::createWithBMFont("digits.fnt", "0")->getContentSize().height;
    Label* framed = Label::createWithBMFont("digits.fnt", "+0\n0");
    framed->setDimensions(200.0f, 100.0f);
    framed->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    const Json::Value lines = SceneDump::describe(*framed)["lines"];
    ASSERT_EQ(lines.size(), 2u);
    // Two lines of 12 centred in 100 have their top at (100 + 24) / 2 = 62, so the bottoms are 50
    // and 38. The widths 14 and 7 centred in 200 start at 93 and 96.5.
    const float top = (100.0f + 2 * lineHeight) / 2;
    const struct {
        float left, bottom, width;
    } expected[] = {{(200.0f - wide) / 2, top - lineHeight, wide}, {(200.0f - narrow) / 2, top - 2 * lineHeight, narrow}};
    for (Json::ArrayIndex line = 0; line < 2; ++line) {
        // Each line is an array of left, bottom, width and height, counted from the lower-left
        // corner of the label's box.
        EXPECT_FLOAT_EQ(lines[line][0].asFloat(), expected[line].left) << line;
        EXPECT_FLOAT_EQ(lines[line][1].asFloat(), expected[line].bottom) << line;
        EXPECT_FLOAT_EQ(lines[line][2].asFloat(), expected[line].width) << line;
        EXPECT_FLOAT_EQ(lines[line][3].asFloat(), lineHeight) << line;
    }
}

}  // namespace
