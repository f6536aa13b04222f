#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Rect.h"

namespace engine {

class BMFontConfiguration;
class SystemFont;
class Texture2D;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Text on screen, in a bitmap font read from a ".fnt" description or in a
// system font. Its content size follows the text: a line is as wide as its
// glyphs' advances and as high as the font's line height (bitmap metrics are
// pixels, so they divide by the content scale factor). A system font is
// measured by its TrueType face; on a machine with no face, by a fixed
// metric: an ASCII character advances half the font size, any other character
// the whole size, and a line is one font size high. A label with no font
// keeps its text and has no size.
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
    void setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(hAlignment_, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    // What a renderer draws. A bitmap font's glyphs: where each sits in the
    // label (design units) and its rectangle on its page picture (pixels).
    struct GlyphQuad {
        Rect placement;
        Rect pageRect;
        int page = 0;
    };
    bool isBitmapFont() const { return fontKind_ == FontKind::Bitmap; }
    std::vector<GlyphQuad> getGlyphQuads() const;
    // Null when the page picture is missing.
    Texture2D* getPageTexture(int page) const;
    // A system font's text drawn at the frame's resolution, premultiplied
    // white, covering the content size; null without a face or text.
    Texture2D* getTextTexture() const;

    std::string getDumpKind() const override { return "label"; }
    void addDumpFields(Json::Value& fields) const override;

    Label() = default;

protected:
    ~Label() override;

private:
    enum class FontKind { None, Bitmap, System };

    // The advance of one character in design units; false when the font has no glyph for it.
    bool advanceOf(char32_t codePoint, float& advance) const;
    float lineHeight() const;
    void layOut();
    // Left and top of a line in the label, after the alignments.
    float lineLeft(int line) const;
    float lineTop(int line) const;
    void reportMissingGlyph(char32_t codePoint);

    // A letter laid out: its pen position from its line's start, and its line.
    struct PlacedLetter {
        char32_t codePoint = 0;
        float x = 0.0f;
        int line = 0;
    };

    FontKind fontKind_ = FontKind::None;
    std::shared_ptr<SystemFont> systemFace_;
    std::vector<PlacedLetter> letters_;
    std::vector<float> lineWidths_;
    mutable std::map<int, Texture2D*> pageTextures_;
    mutable Texture2D* textTexture_ = nullptr;
    mutable float textTextureScale_ = 0.0f;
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
