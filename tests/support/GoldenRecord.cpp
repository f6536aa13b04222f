/*
 * Hashes a run's text and loads the record kept for it.
 */
#include "GoldenRecord.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace GoldenRecord {

std::uint64_t fnv1a(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    // Unsigned, because a negative char would sign-extend and flip the upper bits of the hash.
    for (const unsigned char byte : text) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

std::string expected(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Not fatal: the test runs on with the empty text.
        ADD_FAILURE() << "no expected record " << path;
        return "";
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace GoldenRecord
