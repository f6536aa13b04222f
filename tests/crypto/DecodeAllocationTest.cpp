// decodeData reads replies from the network; whatever they hold, it must not
// allocate more than its cap. This program counts every operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>

#include <zlib.h>

#include "OpenSslOracle.h"
#include "QfKeys.h"
#include "ZelLibs/CryptoUtility.h"

namespace {

// Switched on just around the decodeData call, so that the allocations of the test framework and
// of the encoding helpers do not count. Both atomics are constant-initialised and so are ready
// before kKey is built at start-up, which may already call operator new.
std::atomic<bool> isCounting{false};
// The largest single request, not the sum of them.
std::atomic<std::size_t> largestAllocation{0};

void* allocate(std::size_t size)
{
    if (isCounting.load()) {
        std::size_t seen = largestAllocation.load();
        // A failed exchange reloads seen, so the loop ends once a larger value is stored. If size
        // is 500 and another thread has just put 800 in place of 300, seen becomes 800 and nothing
        // is overwritten.
        while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
        }
    }
    // malloc(0) may return null, which would be mistaken for a failure, while operator new has to
    // return a distinct pointer even for size 0.
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

// The compiler may call the sized forms instead, so they too must hand memory from malloc back to
// free.
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

using ZelLibs::CryptoUtility;
using Bytes = std::vector<unsigned char>;

const std::string kKey = QfKeys::serverDataKey();
constexpr std::size_t kDefaultCap = 102400;

std::string encodeStream(const std::string& text)
{
    uLongf length = compressBound(text.size());
    Bytes stream(length);
    EXPECT_EQ(compress(stream.data(), &length, reinterpret_cast<const Bytef*>(text.data()), text.size()), Z_OK);
    stream.resize(length);
    return TestBytes::toHex(OpenSslOracle::encryptEcb(TestBytes::of(kKey), stream));
}

std::size_t largestAllocationWhileDecoding(const std::string& hex, unsigned maxPlain, std::string& plain)
{
    // The maximum is reset before counting starts, so that one test can measure several decodes in
    // turn.
    largestAllocation = 0;
    isCounting = true;
    plain = CryptoUtility::decodeData(hex, kKey, maxPlain);
    isCounting = false;
    return largestAllocation;
}

}  // namespace

TEST(DecodeDataAllocation, InflationBombAllocatesNoMoreThanTheCap)
{
    const std::string encoded = encodeStream(std::string(32 * 1024 * 1024, 'a'));
    std::string plain = "unset";
    // The text's own terminator is the one byte beyond the cap.
    EXPECT_LE(largestAllocationWhileDecoding(encoded, 0, plain), kDefaultCap + 1);
    EXPECT_EQ(plain, "");
    EXPECT_LE(largestAllocationWhileDecoding(encoded, 5000, plain), 5000u + 1);
    EXPECT_EQ(plain, "");
}

TEST(DecodeDataAllocation, LongInputAllocatesNothingInProportionToIt)
{
    std::mt19937 generator(8);
    // Random bytes do not compress, so the stream stays near 2 MiB and the hex above four million
    // digits. A buffer for all the deciphered bytes would far exceed the limit of 102401.
    const Bytes noise = TestBytes::random(generator, 2 * 1024 * 1024);
    const std::string encoded = encodeStream(std::string(noise.begin(), noise.end()));
    ASSERT_GT(encoded.size(), 4000000u);
    std::string plain = "unset";
    EXPECT_LE(largestAllocationWhileDecoding(encoded, 0, plain), kDefaultCap + 1);
    EXPECT_EQ(plain, "");
}

TEST(DecodeDataAllocation, TextAtTheCapDecodesWithinIt)
{
    const std::string text(kDefaultCap, 'q');
    std::string plain;
    // The argument is encoded before the function body turns counting on, so the large buffers of
    // encodeStream stay out of the result.
    EXPECT_LE(largestAllocationWhileDecoding(encodeStream(text), 0, plain), kDefaultCap + 1);
    EXPECT_EQ(plain, text);
}
