/*
 * Checks the reader of text bitmap fonts in two layers: parse, which works on a string and returns
 * an error text, and load, which finds a file by name, caches the result and logs failures. Good
 * input is compared field by field, damaged input by a fragment of its message, and lines the
 * reader does not use must pass without harm.
 */
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/Log.h"

using engine::BMFontConfiguration;
using engine::BMFontGlyph;
using engine::LogCapture;

namespace {

class EngineBMFont : public WidgetsFixture {};

const std::string kHeader =
    "info face=\"f\" size=10\n"
    "common lineHeight=12 base=10 scaleW=64 scaleH=64 pages=1\n"
    "page id=0 file=\"f.png\"\n";

TEST_F(EngineBMFont, Load_ReadsInfoCommonPageAndCharLines)
{
    resources().copyFixture("digits.fnt");
    const auto font = BMFontConfiguration::load("digits.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getFace(), "Digits Bold");
    EXPECT_EQ(font->getFontSize(), 20);
    EXPECT_EQ(font->getLineHeight(), 24);
    EXPECT_EQ(font->getBase(), 20);
    EXPECT_EQ(font->getPageFiles().at(0), "digits.png");
    EXPECT_EQ(font->getGlyphCount(), 14u);

    const BMFontGlyph* seven = font->findGlyph(U'7');
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->x, 98);
    EXPECT_EQ(seven->width, 12);
    EXPECT_EQ(seven->height, 20);
    EXPECT_EQ(seven->yOffset, 4);
    EXPECT_EQ(seven->xAdvance, 14);
    // Glyphs are looked up by code point, so one outside ASCII is found the same way; a character
    // the font lacks gives null.
    ASSERT_NE(font->findGlyph(U'\u4E2D'), nullptr);
    EXPECT_EQ(font->findGlyph(U'\u4E2D')->xAdvance, 26);
    EXPECT_EQ(font->findGlyph(U'A'), nullptr);

    // This compares pointers, not contents: the second load must hand back the same object.
    EXPECT_EQ(BMFontConfiguration::load("digits.fnt"), font) << "a font is parsed once";
}

TEST_F(EngineBMFont, Parse_DamagedTextIsRejectedWithTheLineAndReason)
{
    struct Case {
        std::string text;
        std::string expectedError;
    };
    // The last number exceeds the 32-bit maximum of 2147483647 and has to be refused like text
    // that is no number, not cut short. Page 1 is refused because kHeader declares only page 0.
    // Cases that break a common or page line bring their own short text, so their line numbers
    // count from that text's start.
    const std::vector<Case> cases = {
        {"", "no \"common\" line"},
        {"info face=\"f\" size=10\npage id=0 file=\"f.png\"\n", "no \"common\" line"},
        {"BMF\x03\x01\x02", "binary font"},
        {"common lineHeight=abc base=1\n", "line 1: lineHeight is not an integer"},
        {"common lineHeight=0\n", "line 1: lineHeight must be positive"},
        {"common base=3\n", "line 1: missing lineHeight"},
        {kHeader + "char id=65 x=0 y=0 width=5 height=5 xoffset=0 yoffset=0\n", "line 4: missing xadvance"},
        {kHeader + "char id=65 x=0 y=0 width=-5 height=5 xoffset=0 yoffset=0 xadvance=6\n", "line 4: char 65 has"},
        {kHeader + "char id=65 x=0 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=99999999999\n",
         "line 4: xadvance is not an integer"},
        {kHeader + "char id=65 x=0 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=6 page=1\n",
         "char 65 is on page 1"},
        {"common lineHeight=12\npage id=0 file=\"f.png\n", "line 2: unterminated quote"},
        {"common lineHeight=12\npage id=0\n", "line 2: page 0 names no file"},
        {"common lineHeight=12\nchar id=65 x\n", "line 2: expected key=value"},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps values read from one text from filling a gap in the
        // next.
        BMFontConfiguration font;
        std::string error;
        EXPECT_FALSE(font.parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.expectedError), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST_F(EngineBMFont, Parse_SkipsKerningAndUnknownLines)
{
    BMFontConfiguration font;
    std::string error;
    // The odd line is not made of key=value pairs, yet it passes, whereas a known char line with a
    // bare word is an error: only lines the reader uses are held to the form.
    EXPECT_TRUE(font.parse(kHeader + "chars count=0\nkernings count=1\nkerning first=1 second=2 amount=-1\n"
                                     "something odd here\n",
                           error))
        << error;
    // A font without a single glyph still parses.
    EXPECT_EQ(font.getGlyphCount(), 0u);
}

TEST_F(EngineBMFont, Load_DamagedOrMissingFileIsNullWithALogLineNamingIt)
{
    resources().copyFixture("digits_bad_char.fnt");
    {
        // The block ends this capture before the next one opens, so each check sees only its own
        // load.
        LogCapture log;
        EXPECT_EQ(BMFontConfiguration::load("digits_bad_char.fnt"), nullptr);
        // load puts the font's file name in front of the line number and reason.
        EXPECT_TRUE(log.contains("BMFont \"digits_bad_char.fnt\": line 7: xadvance is not an integer: \"1x4\""))
            << log.text();
    }
    LogCapture log;
    EXPECT_EQ(BMFontConfiguration::load("absent.fnt"), nullptr);
    EXPECT_TRUE(log.contains("absent.fnt"));
}

}  // namespace
