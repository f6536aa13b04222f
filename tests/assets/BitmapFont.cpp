/*
 * Reads a text BMFont file into page data and a glyph map keyed by code point, then tells which
 * characters of a text have no glyph. load takes a line's first word as its kind and gets the
 * values through attributes and number. missingOf looks only at the glyph map, so load has to come
 * first.
 */
#include "BitmapFont.h"

#include <fstream>

#include "AssetManifest.h"

namespace {

// key=value pairs of one line; quotes around a value are dropped.
std::map<std::string, std::string> attributes(const std::string& line)
{
    std::map<std::string, std::string> values;
    for (const std::string& field : AssetManifest::splitFields(line)) {
        const std::size_t equals = field.find('=');
        if (equals != std::string::npos) {
            values[field.substr(0, equals)] = field.substr(equals + 1);
        }
    }
    return values;
}

int number(const std::map<std::string, std::string>& values, const char* key)
{
    const auto it = values.find(key);
    // -1 marks an absent key, so a missing pages or count value fails load's checks.
    return it == values.end() ? -1 : std::stoi(it->second);
}

}  // namespace

bool BitmapFont::load(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    bool hasInfo = false;
    int declaredCount = -1;
    std::string line;
    while (std::getline(in, line)) {
        // Without a space find returns npos, and substr then takes the whole line.
        const std::string kind = line.substr(0, line.find(' '));
        const auto values = attributes(line);
        if (kind == "info") {
            hasInfo = true;
        } else if (kind == "common") {
            lineHeight_ = number(values, "lineHeight");
            scaleWidth_ = number(values, "scaleW");
            scaleHeight_ = number(values, "scaleH");
            pages_ = number(values, "pages");
        } else if (kind == "page" && number(values, "id") == 0) {
            pageFile_ = values.count("file") ? values.at("file") : "";
        } else if (kind == "chars") {
            declaredCount = number(values, "count");
        } else if (kind == "char") {
            glyphs_[number(values, "id")] = Glyph{number(values, "x"), number(values, "y"), number(values, "width"),
                                                  number(values, "height"), number(values, "xadvance")};
        }
    }
    if (!hasInfo || pages_ != 1 || pageFile_.empty() || lineHeight_ <= 0) {
        error = path + ": info, common or page line missing";
        return false;
    }
    // Two char lines with the same id leave one map entry, so the count no longer agrees. Without
    // a chars line it stays -1, which no size can equal.
    if (declaredCount != static_cast<int>(glyphs_.size())) {
        error = path + ": chars count " + std::to_string(declaredCount) + " but " +
                std::to_string(glyphs_.size()) + " char lines";
        return false;
    }
    return true;
}

std::string BitmapFont::missingOf(const std::string& utf8) const
{
    std::string missing;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. For "×",
        // bytes C3 97, the lead gives 3 and the next byte 23, so 3 * 64 + 23 = 215.
        int codePoint = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The second bound stops at the end of a text cut off inside a character.
        for (std::size_t next = 1; next < length && at + next < utf8.size(); ++next) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[at + next]) & 0x3F);
        }
        if (glyphs_.count(codePoint) == 0) {
            missing += utf8.substr(at, length);
        }
        at += length;
    }
    return missing;
}
