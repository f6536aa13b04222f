#pragma once

namespace gameserver {

// One line of a reward list: item type (StockItem numbering) and amount.
struct Reward {
    int itemType = 0;
    int count = 0;
};

struct ItemPrice {
    int itemType = 0;
    int price = 0;
};

struct GoldPack {
    int id = 0;
    int coins = 0;
    int bonus = 0;
};

struct HeartOffer {
    int slot = 0;
    int hearts = 0;
    int price = 0;
};

}  // namespace gameserver
