#pragma once

#include "CatalogEntries.h"
#include "PlayerStore.h"

#include <json/value.h>

#include <vector>

namespace gameserver {

// Reply members that several endpoints share.
class StockReply {
public:
    // "last_data": {"coins", "heart", "bomb", "color_ball", "path_sign"}.
    static Json::Value lastData(const Stocks& stocks);
    // [{"item_type", "item_count"}, ...].
    static Json::Value rewardList(const std::vector<Reward>& rewards);
};

}  // namespace gameserver
