#pragma once

#include <map>
#include <string>

// A text BMFont file: the page picture it names and its glyph rectangles.
class BitmapFont {
public:
    struct Glyph {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int advance = 0;
    };

    bool load(const std::string& path, std::string& error);

    const std::string& pageFile() const { return pageFile_; }
    int scaleWidth() const { return scaleWidth_; }
    int scaleHeight() const { return scaleHeight_; }
    int lineHeight() const { return lineHeight_; }
    const std::map<int, Glyph>& glyphs() const { return glyphs_; }
    // The characters of a UTF-8 text that the font lacks, in order ("" when
    // it has them all): labels draw "×", so a byte at a time will not do.
    std::string missingOf(const std::string& utf8) const;

private:
    std::string pageFile_;
    int scaleWidth_ = 0;
    int scaleHeight_ = 0;
    int lineHeight_ = 0;
    int pages_ = 0;
    std::map<int, Glyph> glyphs_;
};
