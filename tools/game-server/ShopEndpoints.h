/*
 * Answers price lists from the catalog and books sales on the player's account, where a sale
 * repeated under an id already claimed is acknowledged without a second booking.
 */
#pragma once

#include "EndpointReply.h"
#include "EndpointRequest.h"

namespace gameserver {

class CatalogStore;
class EndpointTable;
class PlayerStore;

// Prices and sales: "item_game.php", "shop_coins.php", "coins_buy.php",
// "heart_buy.php" and "gift_buy.php".
class ShopEndpoints {
public:
    ShopEndpoints(PlayerStore& players, CatalogStore& catalog);
    // The handlers capture this object, so it must outlive the table's use of them.
    void registerIn(EndpointTable& table);

private:
    EndpointReply itemPrices(const EndpointRequest& request);
    EndpointReply goldPacks(const EndpointRequest& request);
    EndpointReply buyGoldPack(const EndpointRequest& request);
    EndpointReply buyHearts(const EndpointRequest& request);
    EndpointReply buyGiftPack(const EndpointRequest& request);

    EndpointReply recordSale(const EndpointRequest& request, int action, int keyId, const char* endpoint);

    PlayerStore& players_;
    CatalogStore& catalog_;
};

}  // namespace gameserver
