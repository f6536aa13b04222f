#pragma once

#include "foundation/ShopNewItemType.h"

// The gold prices the server published, kept encoded in the settings store
// under "item_price" by the start-up exchange and read by every screen that
// sells for gold each time it opens.
class StoredItemPrices {
public:
    StoredItemPrices() = delete;

    // The price of one item (1 bomb, 2 colour ball, 3 path marker; the last
    // entry of its type wins) or of the three stars (5; the first entry
    // wins). Without a usable entry, GameUtil::getItemPrice's default: a
    // missing, zero or negative price never makes an item free, and one past
    // StockCount::kMax, which no player could pay, is no price either; a
    // refused price is logged.
    static int getPrice(ShopNewItemType type);
};
