#pragma once

#include <cstdint>
#include <string>

// A deterministic run's record kept as text in a file beside its test, next
// to the recorded hash: when a run drifts, the failure shows the lines that
// changed, not only a new hash.
namespace GoldenRecord {

// FNV-1a, 64 bits.
std::uint64_t fnv1a(const std::string& text);
// The expected record in `path`; a test failure, and an empty text, when it
// cannot be read.
std::string expected(const std::string& path);

}  // namespace GoldenRecord
