// deBase64 on any text, into exactly the room its length allows, and the
// fuzzer's bytes through enBase64 and back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ZelLibs/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t room = size / 4 * 3;
    // On the heap so a write past the room is caught.
    std::unique_ptr<unsigned char[]> out(new unsigned char[room == 0 ? 1 : room]);
    const int written = Base64::deBase64(text, out.get());
    if (written < 0 || static_cast<size_t>(written) > room || (size % 4 != 0 && written != 0)) {
        std::abort();
    }

    const std::string encoded = Base64::enBase64(data, size);
    if (encoded.size() != (size + 2) / 3 * 4) {
        std::abort();
    }
    std::unique_ptr<unsigned char[]> back(new unsigned char[encoded.size() / 4 * 3 + 1]);
    const int decoded = Base64::deBase64(encoded, back.get());
    if (decoded != static_cast<int>(size) || (size > 0 && std::memcmp(back.get(), data, size) != 0)) {
        std::abort();
    }
    return 0;
}
