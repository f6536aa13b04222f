// hexStringToByte on any text: it must write exactly half the length, rounded
// up, into a buffer of that size, and give lower-case hex text back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "ZelLibs/ZelPCryptoUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string hex(reinterpret_cast<const char*>(data), size);
    const size_t expected = (size + 1) / 2;
    // Exactly the room the caller promises, on the heap so a write past it is caught.
    std::unique_ptr<unsigned char[]> out(new unsigned char[expected == 0 ? 1 : expected]);
    const int written = ZelPCryptoUtility::hexStringToByte(hex, out.get());
    if (written != static_cast<int>(expected)) {
        std::abort();
    }
    const bool isLowerHex = size % 2 == 0 && hex.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (isLowerHex && ZelPCryptoUtility::byteToHexString(out.get(), static_cast<unsigned>(written)) != hex) {
        std::abort();
    }
    return 0;
}
