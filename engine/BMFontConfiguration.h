#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

// One character of a bitmap font, in pixels of its page picture.
struct BMFontGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    int page = 0;
};

// A bitmap font's description, read from the text ".fnt" format: an "info"
// line (face, size), a "common" line (lineHeight, base, scaleW, scaleH,
// pages), one "page" line per page picture and one "char" line per glyph.
// Other lines (such as kerning) are skipped.
class BMFontConfiguration {
public:
    // The parsed font, shared by every label that uses it; null, with a log
    // line naming the file and what is wrong, when it is missing or damaged.
    static std::shared_ptr<const BMFontConfiguration> load(const std::string& fntName);
    static void purgeCachedData();

    // False, with the reason and the line number in `error`.
    bool parse(const std::string& text, std::string& error);

    const std::string& getFace() const { return face_; }
    int getFontSize() const { return fontSize_; }
    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    // Page picture file names by page id, as the file writes them.
    const std::map<int, std::string>& getPageFiles() const { return pageFiles_; }
    // Null when the font has no glyph for the code point.
    const BMFontGlyph* findGlyph(char32_t codePoint) const;
    std::size_t getGlyphCount() const { return glyphs_.size(); }
    const std::map<char32_t, BMFontGlyph>& getGlyphs() const { return glyphs_; }

private:
    bool parseLine(const std::string& line, std::string& error);

    std::string face_;
    int fontSize_ = 0;
    int lineHeight_ = 0;
    int base_ = 0;
    bool hasCommon_ = false;
    std::map<int, std::string> pageFiles_;
    std::map<char32_t, BMFontGlyph> glyphs_;
};

}  // namespace engine
