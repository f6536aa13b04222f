/*
 * Keeps counts within 0 to kMax where they are added to or read from JSON.
 */
#include "foundation/StockCount.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "foundation/GameJson.h"
#include "engine/Log.h"

int StockCount::add(int stock, int added)
{
    const std::int64_t sum = static_cast<std::int64_t>(stock) + added;
    // 99999990 plus 20 is cut to 99999999, while a stock of 100000005 is its own upper bound and
    // comes back unchanged.
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::min(stock, 0), std::max(stock, kMax)));
}

bool StockCount::read(const Json::Value& object, const char* key, const char* where, int& count)
{
    const Json::Value* found = GameJson::member(object, key);
    if (found == nullptr || found->isNull()) {
        return false;
    }
    int value = 0;
    if (!GameJson::readInt(object, key, value) || !isPossible(value)) {
        const std::string text = GameJson::write(*found);
        engine::log("%s: \"%s\" is %.40s, not a count of 0 to %d; refused", where, key,
                    text.substr(0, text.size() - 1).c_str(), kMax);
        return false;
    }
    // Written only on success, so a caller's preset survives a refusal; readOrZero gets its 0 this
    // way.
    count = value;
    return true;
}

int StockCount::readOrZero(const Json::Value& object, const char* key, const char* where)
{
    int count = 0;
    read(object, key, where, count);
    return count;
}
