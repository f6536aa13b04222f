/*
 * Chains three layers: encoding compresses, encrypts and writes hex, and decoding undoes them in
 * reverse, stopping with null at the first layer that fails.
 */
#include "EncodedText.h"

#include "HexText.h"
#include "ZlibStream.h"

#include <utility>

namespace gameserver {

EncodedText::EncodedText(std::string key) : cipher_(std::move(key)) {}

// Does not measure the text itself, so the caller must keep to maxPlainBytes.
std::string EncodedText::encode(const std::string& plain) const
{
    const std::optional<std::string> stream = ZlibStream::compress(plain);
    if (!stream) {
        return std::string();
    }
    return HexText::encode(cipher_.encrypt(*stream));
}

std::optional<std::string> EncodedText::decode(const std::string& hex) const
{
    const std::optional<std::string> cipher = HexText::decode(hex);
    if (!cipher) {
        return std::nullopt;
    }
    const std::optional<std::string> stream = cipher_.decrypt(*cipher);
    if (!stream) {
        return std::nullopt;
    }
    return ZlibStream::uncompress(*stream, maxPlainBytes);
}

}  // namespace gameserver
