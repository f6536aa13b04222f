/*
 * Turns ints into encoded decimal text and back, with one lenient parse behind both readers.
 */
#include "foundation/SaveValue.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "foundation/GameUtil.h"

namespace SaveValue {

std::string ofInt(int number)
{
    return GameUtil::encode(std::to_string(number));
}

int toInt(const std::string& blob)
{
    return leadingInt(GameUtil::decode(blob));
}

int leadingInt(const std::string& text)
{
    // Parsed wider than int so the clamp can work: "12ab" gives 12, "99999999999" gives INT_MAX.
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

}  // namespace SaveValue
