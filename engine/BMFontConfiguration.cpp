/*
 * Reads a text font description into glyph and page tables and shares the result between callers.
 * load resolves the name, looks in a cache keyed by full path and otherwise hands the file's text
 * to parse, which goes line by line through parseLine. Each line is split into key and value
 * strings, from which the integer readers pick their fields. The first error stops the parse and
 * travels back through the error string, and load then logs it and returns null.
 */
#include "engine/BMFontConfiguration.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

using Attributes = std::map<std::string, std::string>;

// Splits `key=value key="quoted value"` pairs after the line's tag.
bool readAttributes(const std::string& line, std::size_t position, Attributes& attributes, std::string& error)
{
    // Each pass skips one blank or consumes one pair. For the line: char id=65 x=10, the position
    // starts at 4, just after the tag; the blank is skipped, id=65 is read from 5 to 10, and the
    // next pass goes on from there. A repeated key keeps its last value.
    while (position < line.size()) {
        // getline leaves the carriage return of a CRLF line in place, so it counts as a blank
        // here.
        if (line[position] == ' ' || line[position] == '\t' || line[position] == '\r') {
            ++position;
            continue;
        }
        const std::size_t equals = line.find('=', position);
        const std::size_t blank = line.find_first_of(" \t\r", position);
        // A blank before the equals sign means a word without a value, or a space inside the pair;
        // both are refused. When no blank follows, the huge count passed to substr simply reaches
        // to the end of the line.
        if (equals == std::string::npos || (blank != std::string::npos && blank < equals)) {
            error = "expected key=value at \"" + line.substr(position, blank - position) + "\"";
            return false;
        }
        const std::string key = line.substr(position, equals - position);
        position = equals + 1;
        if (position < line.size() && line[position] == '"') {
            // There is no escape for a quote inside a quoted value: the next quote ends it. Blanks
            // inside the quotes are kept.
            const std::size_t closing = line.find('"', position + 1);
            if (closing == std::string::npos) {
                error = "unterminated quote in " + key;
                return false;
            }
            attributes[key] = line.substr(position + 1, closing - position - 1);
            position = closing + 1;
        } else {
            const std::size_t end = std::min(line.find_first_of(" \t\r", position), line.size());
            attributes[key] = line.substr(position, end - position);
            position = end;
        }
    }
    return true;
}

bool readInteger(const Attributes& attributes, const std::string& key, int& value, std::string& error)
{
    const auto found = attributes.find(key);
    if (found == attributes.end()) {
        error = "missing " + key;
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    const long number = std::strtol(found->second.c_str(), &end, 10);
    // An empty value needs its own test, since strtol stops at once on the terminator and would
    // pass it as 0. The int limits matter where long is wider than int. Trailing text such as 12px
    // is refused too.
    if (found->second.empty() || *end != '\0' || errno != 0 || number < INT_MIN || number > INT_MAX) {
        error = key + " is not an integer: \"" + found->second + "\"";
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// A missing key succeeds and leaves the value as the caller set it; a key that is present but
// malformed still fails.
bool readOptionalInteger(const Attributes& attributes, const std::string& key, int& value, std::string& error)
{
    return attributes.count(key) == 0 || readInteger(attributes, key, value, error);
}

std::map<std::string, std::shared_ptr<const BMFontConfiguration>>& cache()
{
    static std::map<std::string, std::shared_ptr<const BMFontConfiguration>> fonts;
    return fonts;
}

}  // namespace

std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::load(const std::string& fntName)
{
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fntName);
    if (path.empty()) {
        log("BMFont \"%s\": no such file", fntName.c_str());
        return nullptr;
    }
    // Keying by resolved path lets different names for the same file share one font.
    const auto cached = cache().find(path);
    if (cached != cache().end()) {
        return cached->second;
    }
    auto font = std::make_shared<BMFontConfiguration>();
    std::string error;
    // A failed font is not cached, so the next load reads the file again.
    if (!font->parse(FileUtils::getInstance()->getStringFromFile(path), error)) {
        log("BMFont \"%s\": %s", fntName.c_str(), error.c_str());
        return nullptr;
    }
    cache()[path] = font;
    return font;
}

// Labels that still hold a font keep it alive through their shared_ptr; only later loads parse the
// file again.
void BMFontConfiguration::purgeCachedData()
{
    cache().clear();
}

bool BMFontConfiguration::parse(const std::string& text, std::string& error)
{
    // Text shorter than three characters is compared as far as it goes, so an empty file gets past
    // this test and fails below for lack of a common line.
    if (text.compare(0, 3, "BMF") == 0) {
        error = "a binary font; only the text format is read";
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!parseLine(line, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
    }
    if (!hasCommon_) {
        error = "no \"common\" line";
        return false;
    }
    // Pages are checked only after the last line, so char lines may come before the page line they
    // refer to.
    for (const auto& glyph : glyphs_) {
        if (pageFiles_.count(glyph.second.page) == 0) {
            error = "char " + std::to_string(glyph.first) + " is on page " + std::to_string(glyph.second.page) +
                    ", which no \"page\" line names";
            return false;
        }
    }
    return true;
}

bool BMFontConfiguration::parseLine(const std::string& line, std::string& error)
{
    const std::size_t tagEnd = std::min(line.find_first_of(" \t\r"), line.size());
    const std::string tag = line.substr(0, tagEnd);
    // The whole tag must match, so a line tagged chars is skipped and not mistaken for a char
    // line.
    if (tag != "info" && tag != "common" && tag != "page" && tag != "char") {
        return true;
    }
    Attributes attributes;
    if (!readAttributes(line, tagEnd, attributes, error)) {
        return false;
    }
    if (tag == "info") {
        // A missing face creates an empty entry here, so the face is optional.
        face_ = attributes["face"];
        return readOptionalInteger(attributes, "size", fontSize_, error);
    }
    if (tag == "common") {
        if (!readInteger(attributes, "lineHeight", lineHeight_, error) ||
            !readOptionalInteger(attributes, "base", base_, error)) {
            return false;
        }
        if (lineHeight_ <= 0) {
            error = "lineHeight must be positive";
            return false;
        }
        hasCommon_ = true;
        return true;
    }
    if (tag == "page") {
        int id = 0;
        if (!readInteger(attributes, "id", id, error)) {
            return false;
        }
        if (attributes.count("file") == 0 || attributes["file"].empty()) {
            error = "page " + std::to_string(id) + " names no file";
            return false;
        }
        pageFiles_[id] = attributes["file"];
        return true;
    }
    // Only char lines get this far. A glyph without a page attribute stays on page 0, and parse
    // still requires that page to be named.
    int id = 0;
    BMFontGlyph glyph;
    if (!readInteger(attributes, "id", id, error) || !readInteger(attributes, "x", glyph.x, error) ||
        !readInteger(attributes, "y", glyph.y, error) || !readInteger(attributes, "width", glyph.width, error) ||
        !readInteger(attributes, "height", glyph.height, error) ||
        !readInteger(attributes, "xoffset", glyph.xOffset, error) ||
        !readInteger(attributes, "yoffset", glyph.yOffset, error) ||
        !readInteger(attributes, "xadvance", glyph.xAdvance, error) ||
        !readOptionalInteger(attributes, "page", glyph.page, error)) {
        return false;
    }
    if (id < 0 || static_cast<char32_t>(id) > kLastCodePoint || glyph.width < 0 || glyph.height < 0) {
        error = "char " + std::to_string(id) + " has an invalid id or size";
        return false;
    }
    // A second line for the same id replaces the first glyph.
    glyphs_[static_cast<char32_t>(id)] = glyph;
    return true;
}

// The pointer leads into this font's own map, so the caller must keep the font alive while using
// it.
const BMFontGlyph* BMFontConfiguration::findGlyph(char32_t codePoint) const
{
    const auto found = glyphs_.find(codePoint);
    return found == glyphs_.end() ? nullptr : &found->second;
}

}  // namespace engine
