// Times the byte-level crypto beside OpenSSL's EVP in the same run and prints
// how fast ours is as a fraction of OpenSSL: EVP's time over ours (1.0 = as fast).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <openssl/evp.h>

#include "PeerRatios.h"
#include "ZelLibs/MD5.h"
#include "ZelLibs/SHA1.h"
#include "ZelLibs/ZelPCryptoUtility.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Sixteen bytes, the key length of AES-128. Our code and EVP share it, so both expand the same
// key.
const unsigned char kKey[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                                0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
// Each size is a whole number of 16-byte blocks. main also builds the benchmark names from this
// list, so registration and pairing stay in step.
const std::vector<int> kCipherSizes = {64, 1024, 64 * 1024};
constexpr int kDigestSize = 64 * 1024;

// The fixed seed gives the same bytes for the same length, so both sides of a pair work on
// identical input. The distribution draws int because the standard does not allow it a character
// type.
Bytes randomBytes(std::size_t length)
{
    std::mt19937 generator(42);
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(length);
    for (unsigned char& b : bytes) {
        b = static_cast<unsigned char>(byte(generator));
    }
    return bytes;
}

// Fetched once, as a program that cares about speed would.
const EVP_CIPHER* aes128Ecb()
{
    // A function-local static: the first call fetches, later calls return the same pointer, and it
    // is kept until the process ends.
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
    return cipher;
}

const EVP_MD* digestNamed(const char* name)
{
    static std::map<std::string, EVP_MD*> digests;
    // A new name gets a null slot in the map, and the reference lets the fetch below fill it in
    // place. A fetch that fails leaves the slot null, so the next call tries again.
    EVP_MD*& digest = digests[name];
    if (digest == nullptr) {
        digest = EVP_MD_fetch(nullptr, name, nullptr);
    }
    return digest;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Like encodeAES128, each call sets the key (and so expands it) afresh.
int evpCipher(EVP_CIPHER_CTX* context, bool encrypt, const Bytes& in, Bytes& out)
{
    // Returns the total bytes written, or 0 when a step fails. With EVP's default padding,
    // encrypting 64 bytes writes 64 in the update and 16 at the end, 80 in all; decrypting those
    // 80 gives 64 back. The output therefore needs 16 bytes more than the input.
    int written = 0;
    int finalWritten = 0;
    // The order matters: the final step writes behind what the update wrote, and || stops at the
    // first failure. The IV is null because ECB uses none.
    if (EVP_CipherInit_ex2(context, aes128Ecb(), kKey, nullptr, encrypt ? 1 : 0, nullptr) != 1 ||
        EVP_CipherUpdate(context, out.data(), &written, in.data(), static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(context, out.data() + written, &finalWritten) != 1) {
        return 0;
    }
    return written + finalWritten;
}

void setBytes(benchmark::State& state, std::size_t length)
{
    // Iterations times length gives the library the total from which it reports bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(length));
}

void encodeAES128(benchmark::State& state)
{
    const Bytes plain = randomBytes(static_cast<std::size_t>(state.range(0)));
    // Room for one padding block beyond the plain text.
    Bytes out(plain.size() + 16);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ZelPCryptoUtility::encodeAES128(plain.data(), static_cast<unsigned>(plain.size()), kKey, out.data()));
        // Makes the compiler treat the output buffer as read, so the writes into it cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
    setBytes(state, plain.size());
}

void evpEncrypt(benchmark::State& state)
{
    const Bytes plain = randomBytes(static_cast<std::size_t>(state.range(0)));
    Bytes out(plain.size() + 16);
    // The context is allocated once, outside the timing; the loop measures key setup and
    // encryption, not allocation.
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    for (auto _ : state) {
        benchmark::DoNotOptimize(evpCipher(context.get(), true, plain, out));
        benchmark::ClobberMemory();
    }
    setBytes(state, plain.size());
}

// Prepares the input of both decrypt benchmarks before their timed loops, so they decode the same
// bytes. The buffer is cut to the length that encodeAES128 returns.
Bytes cipherOf(std::size_t length)
{
    const Bytes plain = randomBytes(length);
    Bytes cipher(length + 16);
    cipher.resize(static_cast<std::size_t>(
        ZelPCryptoUtility::encodeAES128(plain.data(), static_cast<unsigned>(length), kKey, cipher.data())));
    return cipher;
}

void decodeAES128(benchmark::State& state)
{
    const Bytes cipher = cipherOf(static_cast<std::size_t>(state.range(0)));
    Bytes out(cipher.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ZelPCryptoUtility::decodeAES128(cipher.data(), static_cast<unsigned>(cipher.size()), kKey, out.data()));
        benchmark::ClobberMemory();
    }
    // Counts the plain length rather than the longer ciphertext, as evpDecrypt does, so the rates
    // can be compared with those for encryption.
    setBytes(state, static_cast<std::size_t>(state.range(0)));
}

void evpDecrypt(benchmark::State& state)
{
    const Bytes cipher = cipherOf(static_cast<std::size_t>(state.range(0)));
    Bytes out(cipher.size() + 16);
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    for (auto _ : state) {
        benchmark::DoNotOptimize(evpCipher(context.get(), false, cipher, out));
        benchmark::ClobberMemory();
    }
    setBytes(state, static_cast<std::size_t>(state.range(0)));
}

void md5(benchmark::State& state)
{
    const Bytes data = randomBytes(kDigestSize);
    for (auto _ : state) {
        // A new object per iteration, so each pass hashes the 64 KiB from a fresh state.
        MD5 digest;
        digest.update(data.data(), data.size());
        benchmark::DoNotOptimize(digest.digest());
    }
    setBytes(state, data.size());
}

void sha1(benchmark::State& state)
{
    const Bytes data = randomBytes(kDigestSize);
    unsigned char out[SHA1::kDigestSize];
    for (auto _ : state) {
        SHA1 digest;
        SHA1_CTX context;
        // The context carries the running state, so it is initialised again before each pass and
        // finished after the update.
        digest.SHA1Init(&context);
        digest.SHA1Update(&context, data.data(), data.size());
        digest.SHA1Final(out, &context);
        benchmark::DoNotOptimize(out);
    }
    setBytes(state, data.size());
}

// The name is bound at registration and picks the digest. EVP_Digest does the setup, hashing and
// finish in one call, the same span of work as the loops above.
void evpDigest(benchmark::State& state, const char* name)
{
    const Bytes data = randomBytes(kDigestSize);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EVP_Digest(data.data(), data.size(), out, &length, digestNamed(name), nullptr));
    }
    setBytes(state, data.size());
}

std::string sizeLabel(int size)
{
    // Whole KiB from 1024 up: 64 gives "64 B" and 65536 gives "64 KiB".
    return size >= 1024 ? std::to_string(size / 1024) + " KiB" : std::to_string(size) + " B";
}

}  // namespace

int main(int argc, char** argv)
{
    // Registers our cipher next to EVP's at each size, so the two run one after the other under
    // similar conditions.
    for (int size : kCipherSizes) {
        benchmark::RegisterBenchmark("encodeAES128", encodeAES128)->Arg(size);
        benchmark::RegisterBenchmark("EVP aes-128-ecb encrypt", evpEncrypt)->Arg(size);
    }
    for (int size : kCipherSizes) {
        benchmark::RegisterBenchmark("decodeAES128", decodeAES128)->Arg(size);
        benchmark::RegisterBenchmark("EVP aes-128-ecb decrypt", evpDecrypt)->Arg(size);
    }
    benchmark::RegisterBenchmark("MD5", md5);
    benchmark::RegisterBenchmark("EVP md5", evpDigest, "MD5");
    benchmark::RegisterBenchmark("SHA1", sha1);
    benchmark::RegisterBenchmark("EVP sha1", evpDigest, "SHA1");

    // Our speed as a fraction of OpenSSL's: their time over ours.
    std::vector<PeerPair> pairs;
    // The pair strings must equal the registered names, to which the library appends "/" and the
    // argument: "encodeAES128/64" is set against "EVP aes-128-ecb encrypt/64". EVP comes first
    // because its time is the numerator; 10 µs against our 20 µs gives 0.5.
    for (const char* direction : {"encode", "decode"}) {
        const std::string evp = std::string("EVP aes-128-ecb ") + (direction[0] == 'e' ? "encrypt" : "decrypt");
        for (int size : kCipherSizes) {
            const std::string arg = "/" + std::to_string(size);
            pairs.push_back({std::string(direction) + "AES128 " + sizeLabel(size) + ": EVP time / ours", evp + arg,
                             std::string(direction) + "AES128" + arg});
        }
    }
    // The digests were registered without an argument, so their names carry no size suffix.
    pairs.push_back({"MD5 64 KiB: EVP time / ours", "EVP md5", "MD5"});
    pairs.push_back({"SHA-1 64 KiB: EVP time / ours", "EVP sha1", "SHA1"});
    return runWithPeerRatios(argc, argv, pairs);
}
