#pragma once

#include "Aes128Ecb.h"

#include <cstddef>
#include <optional>
#include <string>

namespace gameserver {

// The form every request and reply body travels in: lower-case hex of the
// AES-128-ECB ciphertext of the zlib stream of a JSON text.
class EncodedText {
public:
    // The game decodes at most this many plain bytes, so no reply may be longer.
    static constexpr std::size_t maxPlainBytes = 102400;

    // key: the 16 raw bytes of serverDataKey.
    explicit EncodedText(std::string key);

    // Empty only when zlib cannot compress (memory exhausted).
    std::string encode(const std::string& plain) const;
    // Null for anything that is not the encoding of at most maxPlainBytes.
    std::optional<std::string> decode(const std::string& hex) const;

private:
    Aes128Ecb cipher_;
};

}  // namespace gameserver
