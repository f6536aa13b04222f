// decodeData on hostile replies. The first byte picks the form of the rest:
// 0, the reply's hex text as it arrives; 1, the zlib stream inside it; 2, the
// plain text, compressed and then, by the first byte's upper bits, damaged in
// one byte. Streams are enciphered to hex, and decodeData must give exactly
// what zlib's own uncompress makes of them. The second byte picks the cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <zlib.h>

#include "QfKeys.h"
#include "ZelLibs/CryptoUtility.h"
#include "ZelLibs/ZelPCryptoUtility.h"
#include "engine/Log.h"

namespace {

std::string encipheredHex(const uint8_t* data, size_t size, const std::string& key)
{
    if (size == 0) {
        return "";
    }
    std::vector<unsigned char> cipher((size / 16 + 1) * 16);
    const int written = ZelPCryptoUtility::encodeAES128(data, static_cast<unsigned>(size),
                                                        reinterpret_cast<const unsigned char*>(key.data()),
                                                        cipher.data());
    return ZelPCryptoUtility::byteToHexString(cipher.data(), static_cast<unsigned>(written));
}

std::vector<unsigned char> compressed(const uint8_t* data, size_t size, unsigned damage)
{
    uLongf length = compressBound(size);
    std::vector<unsigned char> stream(length);
    if (compress(stream.data(), &length, data, size) != Z_OK) {
        std::abort();
    }
    stream.resize(length);
    if (damage > 0) {
        stream[(damage - 1) % stream.size()] ^= 0x01;
    }
    return stream;
}

std::string uncompressed(const uint8_t* data, size_t size, unsigned cap)
{
    std::vector<unsigned char> out(cap);
    uLongf length = cap;
    if (size == 0 || uncompress(out.data(), &length, data, size) != Z_OK) {
        return "";
    }
    return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(length));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 200000) {
        return 0;
    }
    const std::string& key = QfKeys::serverDataKey();
    const unsigned form = data[0] % 3;
    // 0 stands for the default cap of 102400; the others keep the cap edge in reach.
    const unsigned cap = data[1] == 0 ? 0u : data[1] * 16u;
    const unsigned effectiveCap = cap == 0 ? 102400u : cap;
    const uint8_t* rest = data + 2;
    const size_t restSize = size - 2;

    if (form == 0) {
        const std::string hex(reinterpret_cast<const char*>(rest), restSize);
        if (ZelLibs::CryptoUtility::decodeData(hex, key, cap).size() > effectiveCap) {
            std::abort();
        }
        return 0;
    }
    const std::vector<unsigned char> stream =
        form == 1 ? std::vector<unsigned char>(rest, rest + restSize) : compressed(rest, restSize, data[0] / 3);
    const std::string plain = ZelLibs::CryptoUtility::decodeData(encipheredHex(stream.data(), stream.size(), key), key, cap);
    if (plain != uncompressed(stream.data(), stream.size(), effectiveCap)) {
        std::abort();
    }
    return 0;
}
