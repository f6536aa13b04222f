/*
 * Runs AES-128-ECB through OpenSSL's EVP, with one routine for both directions that differs only
 * in a flag. Encrypting turns a failure into an empty string, while decrypting passes null on. The
 * key length is checked on each run and not in the constructor, so a key of the wrong size shows
 * up only there.
 */
#include "Aes128Ecb.h"

#include <openssl/evp.h>

#include <memory>
#include <utility>

namespace gameserver {

namespace {

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

constexpr int blockBytes = 16;

}  // namespace

Aes128Ecb::Aes128Ecb(std::string key) : key_(std::move(key)) {}

std::string Aes128Ecb::encrypt(const std::string& plain) const
{
    return run(plain, true).value_or(std::string());
}

std::optional<std::string> Aes128Ecb::decrypt(const std::string& cipher) const
{
    if (cipher.empty() || cipher.size() % blockBytes != 0) {
        return std::nullopt;
    }
    return run(cipher, false);
}

std::optional<std::string> Aes128Ecb::run(const std::string& input, bool encrypting) const
{
    if (key_.size() != blockBytes) {
        return std::nullopt;
    }
    const CipherContext context(EVP_CIPHER_CTX_new());
    const auto* key = reinterpret_cast<const unsigned char*>(key_.data());
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key, nullptr, encrypting ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes, so 16 bytes of plain text become 32; one spare block is enough
    // either way.
    std::string output(input.size() + blockBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int finalWritten = 0;
    // Encrypting, this writes the padded last block; decrypting, it checks the padding and fails
    // when that is malformed.
    if (EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

}  // namespace gameserver
