/*
 * Finds a font file for a name, opens it with FreeType, and measures or draws its glyphs. Lookups
 * share one face per file path, so the pixel size set on a face is shared state: advanceOf and
 * drawGlyph each set the size they need before loading a glyph. Line height and ascender come from
 * the font's design metrics and do not depend on that size.
 */
#include "engine/SystemFont.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Debian's fonts-wqy-zenhei covers the Chinese texts; DejaVu is the last resort.
constexpr const char* kMachineFaces[] = {
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
// FreeType's linear advances are 16.16 fixed point.
constexpr float kUnitsPer16Dot16 = 1.0f / 65536.0f;
// Measures are taken at this size and scaled, so every size measures alike.
constexpr int kMeasureSize = 64;

FT_Library library()
{
    // Never released: faces live as long as the labels that share them.
    static FT_Library const instance = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return instance;
}

bool isFontFile(const std::string& name)
{
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string extension = name.substr(dot + 1);
    // The extension is compared in lower case, so "Title.TTF" counts. The unsigned char matters
    // because tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "ttf" || extension == "ttc" || extension == "otf";
}

}  // namespace

std::shared_ptr<SystemFont> SystemFont::forName(const std::string& fontName)
{
    static std::map<std::string, std::shared_ptr<SystemFont>> loaded;
    const FileUtils* files = FileUtils::getInstance();
    std::string path;
    if (isFontFile(fontName) && files->isFileExist(fontName)) {
        path = files->fullPathForFilename(fontName);
    } else {
        // The order of the list is the order of preference; the first file present wins.
        for (const char* face : kMachineFaces) {
            if (files->isFileExist(face)) {
                path = face;
                break;
            }
        }
    }
    // Looked up by the resolved path, not the name, so all names that fall back to the same
    // machine face share one object.
    const auto found = loaded.find(path);
    if (found != loaded.end()) {
        return found->second;
    }
    std::shared_ptr<SystemFont> font(new SystemFont());
    if (path.empty() || !font->open(path)) {
        log("SystemFont: no face for \"%s\" (install fonts-wqy-zenhei); labels measure by a fixed metric",
            fontName.c_str());
        font.reset();
    }
    // A failure is stored as null too, so later lookups that resolve to the same path return null
    // without another attempt or log line.
    loaded[path] = font;
    return font;
}

bool SystemFont::open(const std::string& path)
{
    FT_Face face = nullptr;
    if (library() == nullptr || FT_New_Face(library(), path.c_str(), 0, &face) != 0) {
        return false;
    }
    // Stored before the size is set, so the destructor frees the face even if that last step
    // fails.
    face_ = face;
    return FT_Set_Pixel_Sizes(face, 0, kMeasureSize) == 0;
}

SystemFont::~SystemFont()
{
    if (face_ != nullptr) {
        FT_Done_Face(static_cast<FT_Face>(face_));
    }
}

float SystemFont::advanceOf(char32_t codePoint, float fontSize)
{
    const auto face = static_cast<FT_Face>(face_);
    // drawGlyph may have left another size on the face.
    FT_Set_Pixel_Sizes(face, 0, kMeasureSize);
    if (FT_Load_Char(face, codePoint, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return 0.0f;
    }
    // An advance of 32 pixels at the measuring size of 64 becomes 32 * 20 / 64 = 10 at font size
    // 20.
    return static_cast<float>(face->glyph->linearHoriAdvance) * kUnitsPer16Dot16 * fontSize / kMeasureSize;
}

float SystemFont::lineHeight(float fontSize) const
{
    const auto face = static_cast<FT_Face>(face_);
    // The metrics are in font units: a height of 1200 with 1000 units per em gives 24 at font size
    // 20.
    return static_cast<float>(face->height) * fontSize / static_cast<float>(face->units_per_EM);
}

float SystemFont::ascender(float fontSize) const
{
    const auto face = static_cast<FT_Face>(face_);
    return static_cast<float>(face->ascender) * fontSize / static_cast<float>(face->units_per_EM);
}

void SystemFont::drawGlyph(char32_t codePoint, float pixelSize, float penX, float baselineY, Image& image)
{
    const auto face = static_cast<FT_Face>(face_);
    // Rounded to whole pixels and kept at 1 or more, so a size of 0.3 is drawn at 1.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1.0f, std::round(pixelSize))));
    if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0) {
        return;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int left = static_cast<int>(std::lround(penX)) + face->glyph->bitmap_left;
    // bitmap_top counts upwards from the baseline while y runs down, so it is subtracted: baseline
    // 30 and top 20 start at row 10.
    const int top = static_cast<int>(std::lround(baselineY)) - face->glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const std::uint8_t coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
            const int x = left + static_cast<int>(column);
            const int y = top + static_cast<int>(row);
            // The larger value wins, so the empty margin of one glyph's box cannot erase a
            // neighbour it overlaps: 0 over 180 stays 180.
            const std::uint8_t kept = std::max(coverage, image.pixelAt(x, y).a);
            image.setPixel(x, y, Color4B(kept, kept, kept, kept));
        }
    }
}

}  // namespace engine
