#include "OpenSslOracle.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace OpenSslOracle {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

void check(int status, const char* what)
{
    if (status != 1) {
        throw std::runtime_error(what);
    }
}

Bytes runCipher(const Bytes& key, const Bytes& input, bool encrypt, bool pad)
{
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    check(EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0),
          "EVP_CipherInit_ex");
    check(EVP_CIPHER_CTX_set_padding(context.get(), pad ? 1 : 0), "EVP_CIPHER_CTX_set_padding");
    Bytes output(input.size() + 16);
    int written = 0;
    check(EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())),
          "EVP_CipherUpdate");
    int finalWritten = 0;
    check(EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten), "EVP_CipherFinal_ex");
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

Bytes digest(const EVP_MD* type, const Bytes& data)
{
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned length = 0;
    check(EVP_Digest(data.data(), data.size(), out.data(), &length, type, nullptr), "EVP_Digest");
    out.resize(length);
    return out;
}

}  // namespace

Bytes encryptEcb(const Bytes& key, const Bytes& plain)
{
    return runCipher(key, plain, true, true);
}

Bytes encryptBlocks(const Bytes& key, const Bytes& blocks)
{
    return runCipher(key, blocks, true, false);
}

Bytes decryptBlocks(const Bytes& key, const Bytes& blocks)
{
    return runCipher(key, blocks, false, false);
}

Bytes md5(const Bytes& data)
{
    return digest(EVP_md5(), data);
}

Bytes sha1(const Bytes& data)
{
    return digest(EVP_sha1(), data);
}

Bytes hmacSha1(const Bytes& key, const Bytes& data)
{
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned length = 0;
    if (HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), data.data(), data.size(), out.data(), &length) ==
        nullptr) {
        throw std::runtime_error("HMAC");
    }
    out.resize(length);
    return out;
}

std::string base64(const Bytes& data)
{
    std::string text(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(), static_cast<int>(data.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace OpenSslOracle
