#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/Color.h"
#include "engine/Node.h"

namespace engine {

class BMFontConfiguration;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Text on screen, in a bitmap font read from a ".fnt" description or in a
// system font. Its content size follows the text: a line is as wide as its
// glyphs' advances and as high as the font's line height (bitmap metrics are
// pixels, so they divide by the content scale factor). Headless a system font
// is measured by a fixed metric: an ASCII character advances half the font
// size, any other character the whole size, and a line is one font size high.
// A label with no font keeps its text and has no size.
class Label : public Node {
public:
    static Label* create();
    // Null, with a log line, when the font is missing or damaged. A positive
    // maxLineWidth (design units) breaks lines that would grow past it.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    // With dimensions the text is laid out in that box: a positive width
    // breaks lines, and each positive side is the label's size.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;

    // False, with a log line, when the font is missing or damaged; the label
    // then keeps its font.
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return bmFontFile_; }
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return systemFontName_; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return systemFontSize_; }

    // UTF-8. A character the bitmap font lacks is skipped with a log line.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    int getStringNumLines() const { return lineCount_; }

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setMaxLineWidth(float maxLineWidth);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setAlignment(TextHAlignment hAlignment) { hAlignment_ = hAlignment; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { hAlignment_ = hAlignment; }
    void setVerticalAlignment(TextVAlignment vAlignment) { vAlignment_ = vAlignment; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    std::string getDumpKind() const override { return "label"; }
    void addDumpFields(Json::Value& fields) const override;

    Label() = default;

protected:
    ~Label() override = default;

private:
    enum class FontKind { None, Bitmap, System };

    // The advance of one character in design units; false when the font has no glyph for it.
    bool advanceOf(char32_t codePoint, float& advance) const;
    float lineHeight() const;
    void layOut();
    void reportMissingGlyph(char32_t codePoint);

    FontKind fontKind_ = FontKind::None;
    std::shared_ptr<const BMFontConfiguration> bmFont_;
    std::string bmFontFile_;
    std::string systemFontName_;
    float systemFontSize_ = 12.0f;
    std::string text_;
    int lineCount_ = 0;
    Size dimensions_;
    float maxLineWidth_ = 0.0f;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_ = Color4B::WHITE;
    std::set<char32_t> reportedMissingGlyphs_;
};

}  // namespace engine
