/*
 * Decodes sequence by sequence: the lead byte gives the length, each continuation byte adds six
 * bits, and a sequence that fails a check yields a replacement and an advance of one byte, so the
 * loop ends on any input.
 */
#include "engine/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the sequence a lead byte starts, its payload bits and the
// smallest code point that length may carry; 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead, char32_t& bits, char32_t& minimum)
{
    if (lead < 0x80) {
        bits = lead;
        minimum = 0;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        bits = lead & 0x1F;
        minimum = 0x80;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        bits = lead & 0x0F;
        minimum = 0x800;
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        bits = lead & 0x07;
        minimum = 0x10000;
        return 4;
    }
    return 0;
}

}  // namespace

std::u32string decodeUtf8(const std::string& text)
{
    std::u32string codePoints;
    std::size_t index = 0;
    while (index < text.size()) {
        char32_t codePoint = 0;
        char32_t minimum = 0;
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[index]), codePoint, minimum);
        bool valid = length != 0 && index + length <= text.size();
        // For E2 82 AC the lead leaves 0x2, which grows to 0x82 and then 0x20AC.
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[index + k]);
            valid = isContinuation(byte);
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        // Rejects overlong forms (C0 80 gives 0, below 0x80), surrogates, and values past the last
        // code point, such as F4 90 80 80.
        valid = valid && codePoint >= minimum && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
        codePoints.push_back(valid ? codePoint : kReplacement);
        // After a failure the next byte is tried as a lead: a truncated E2 82 gives two
        // replacements.
        index += valid ? length : 1;
    }
    return codePoints;
}

}  // namespace engine
