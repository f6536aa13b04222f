#pragma once

#include <memory>
#include <string>

namespace engine {

class Image;

// A TrueType face for system-font labels, through FreeType. A font name that
// is a font file the resource search finds is that file; any other name is
// the machine's face that covers the Chinese texts (WenQuanYi Zen Hei, else
// DejaVu Sans). Measures are in the units of the font size (design units);
// unhinted, so they scale with the size.
class SystemFont {
public:
    // The face of the name, loaded once; null (with one log line) when no face is found.
    static std::shared_ptr<SystemFont> forName(const std::string& fontName);

    ~SystemFont();
    SystemFont(const SystemFont&) = delete;
    SystemFont& operator=(const SystemFont&) = delete;

    float advanceOf(char32_t codePoint, float fontSize);
    float lineHeight(float fontSize) const;
    float ascender(float fontSize) const;
    // The glyph's coverage as premultiplied white, put onto the image with its
    // pen at (penX, baselineY) pixels, y down from the top.
    void drawGlyph(char32_t codePoint, float pixelSize, float penX, float baselineY, Image& image);

private:
    SystemFont() = default;
    bool open(const std::string& path);

    void* face_ = nullptr;
};

}  // namespace engine
