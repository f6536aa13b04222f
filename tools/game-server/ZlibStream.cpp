#include "ZlibStream.h"

#include <zlib.h>

namespace gameserver {

std::optional<std::string> ZlibStream::compress(const std::string& plain)
{
    // The fastest level: a map list is a hundred kilobytes of hex text, which
    // the default level took a millisecond to squeeze, and the game inflates
    // any level alike.
    uLongf length = compressBound(static_cast<uLong>(plain.size()));
    std::string stream(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &length, reinterpret_cast<const Bytef*>(plain.data()),
                  static_cast<uLong>(plain.size()), Z_BEST_SPEED) != Z_OK) {
        return std::nullopt;
    }
    stream.resize(length);
    return stream;
}

std::optional<std::string> ZlibStream::uncompress(const std::string& stream, std::size_t maxPlain)
{
    // One spare byte tells "exactly maxPlain" from "more than maxPlain".
    uLongf length = static_cast<uLongf>(maxPlain + 1);
    std::string plain(length, '\0');
    if (::uncompress(reinterpret_cast<Bytef*>(plain.data()), &length, reinterpret_cast<const Bytef*>(stream.data()),
                     static_cast<uLong>(stream.size())) != Z_OK ||
        length > maxPlain) {
        return std::nullopt;
    }
    plain.resize(length);
    return plain;
}

}  // namespace gameserver
