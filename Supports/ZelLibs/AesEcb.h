#pragma once

#include <cstddef>
#include <optional>

#include "ZelLibs/AES.h"

// AES-128 in ECB mode over runs of whole blocks, with the key expanded once.
// Two paths with identical output: the portable `AES` steps, and the CPU's AES
// instructions where the processor has them.
class AesEcb {
public:
    enum class Path { Portable, Hardware };

    static bool hasHardware();
    // Hardware when the CPU has it, else Portable.
    static Path fastestPath();

    // key: 16 bytes. Asking for Hardware on a CPU without it gives Portable.
    AesEcb(const unsigned char* key, Path path);

    // in and out hold blocks × 16 bytes; they may be the same buffer.
    void encrypt(const unsigned char* in, unsigned char* out, std::size_t blocks);
    void decrypt(const unsigned char* in, unsigned char* out, std::size_t blocks);

    Path path() const { return path_; }

private:
    Path path_;
    std::optional<AES> portable_;
    alignas(16) unsigned char encryptKeys_[11][16];
    alignas(16) unsigned char decryptKeys_[11][16];
};
