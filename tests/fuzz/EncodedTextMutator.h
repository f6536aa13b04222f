#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// Mutates an encoded text (hex of AES-128-ECB of a zlib stream) through its
// plain text: a flipped byte of ciphertext only ever fails at the padding or
// the zlib checksum, so the JSON behind it would never be explored. Inputs
// that do not decode are mutated as they stand, so the decoder's refusals
// stay covered too. Encoding is OpenSSL and zlib, not the game's code.
class EncodedTextMutator {
public:
    enum class Form {
        Hex,    // a reply body as it arrives
        Bytes,  // the raw bytes behind the hex, as the queue file holds them
    };

    EncodedTextMutator(std::string key, Form form) : key_(std::move(key)), form_(form) {}

    std::size_t mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize) const;

private:
    std::string key_;
    Form form_;
};
