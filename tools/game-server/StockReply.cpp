/*
 * Builds the JSON for a player's stocks and for reward lists, with the member names the game
 * reads.
 */
#include "StockReply.h"

#include "StockItem.h"

#include <algorithm>
#include <limits>

namespace gameserver {

namespace {

// The game reads each amount as an int, and an int it cannot hold would stop it.
int amountOf(const Stocks& stocks, StockItem item)
{
    const std::int64_t amount = stocks[static_cast<std::size_t>(item)];
    // Only the reported figure is limited: an overdrawn -20 is sent as 0 and 3000000000 as
    // 2147483647, while the stocks passed in keep their values.
    return static_cast<int>(std::clamp<std::int64_t>(amount, 0, std::numeric_limits<int>::max()));
}

}  // namespace

Json::Value StockReply::lastData(const Stocks& stocks)
{
    Json::Value data(Json::objectValue);
    data["coins"] = amountOf(stocks, Gold);
    data["heart"] = amountOf(stocks, Heart);
    data["bomb"] = amountOf(stocks, Bomb);
    data["color_ball"] = amountOf(stocks, ColourBall);
    data["path_sign"] = amountOf(stocks, PathMarker);
    return data;
}

Json::Value StockReply::rewardList(const std::vector<Reward>& rewards)
{
    // Created as an array so that no rewards give [] and not null.
    Json::Value list(Json::arrayValue);
    for (const Reward& reward : rewards) {
        Json::Value entry(Json::objectValue);
        entry["item_type"] = reward.itemType;
        entry["item_count"] = reward.count;
        list.append(entry);
    }
    return list;
}

}  // namespace gameserver
