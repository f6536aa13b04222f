/*
 * Decodes the input, lets libFuzzer mutate the plain text and encodes the result back into the
 * fuzzer's buffer.
 */
#include "EncodedTextMutator.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "OpenSslOracle.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

// Room for the mutation to grow the plain text; it compresses well, so the
// encoded form mostly still fits the fuzzer's length limit.
constexpr std::size_t kPlainGrowth = 256;

}  // namespace

std::size_t EncodedTextMutator::mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize) const
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> plain =
        OpenSslOracle::decode(form_ == Form::Hex ? input : OpenSslOracle::toHex(input), key_);
    if (!plain) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    std::string mutated = *plain;
    // The string is enlarged first because its size is the limit given to the mutation: 100 bytes
    // of plain text may grow to 356.
    mutated.resize(plain->size() + kPlainGrowth);
    const std::size_t mutatedSize =
        LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(mutated.data()), plain->size(), mutated.size());
    mutated.resize(mutatedSize);
    const std::string hex = OpenSslOracle::encode(mutated, key_);
    const std::string encoded = form_ == Form::Hex ? hex : OpenSslOracle::fromHex(hex);
    // Nothing has been written to data yet, so the fallback still mutates the original input when
    // the result is empty or too long.
    if (encoded.empty() || encoded.size() > maxSize) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    std::memcpy(data, encoded.data(), encoded.size());
    return encoded.size();
}
