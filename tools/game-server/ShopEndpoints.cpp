#include "ShopEndpoints.h"

#include "CatalogStore.h"
#include "EndpointTable.h"
#include "PlayerStore.h"
#include "PurchaseGrants.h"
#include "RecordId.h"
#include "RequestMembers.h"
#include "StockItem.h"

namespace gameserver {

ShopEndpoints::ShopEndpoints(PlayerStore& players, CatalogStore& catalog) : players_(players), catalog_(catalog) {}

void ShopEndpoints::registerIn(EndpointTable& table)
{
    table.add("item_game.php", true, [this](const EndpointRequest& request) { return itemPrices(request); });
    table.add("shop_coins.php", false, [this](const EndpointRequest& request) { return goldPacks(request); });
    table.add("coins_buy.php", true, [this](const EndpointRequest& request) { return buyGoldPack(request); });
    table.add("heart_buy.php", true, [this](const EndpointRequest& request) { return buyHearts(request); });
    table.add("gift_buy.php", true, [this](const EndpointRequest& request) { return buyGiftPack(request); });
}

EndpointReply ShopEndpoints::itemPrices(const EndpointRequest&)
{
    Json::Value items(Json::arrayValue);
    for (const ItemPrice& price : catalog_.itemPrices()) {
        Json::Value entry(Json::objectValue);
        entry["type"] = price.itemType;
        entry["price"] = price.price;
        items.append(entry);
    }
    Json::Value reply(Json::objectValue);
    reply["item"] = items;
    return EndpointReply::ok(reply);
}

EndpointReply ShopEndpoints::goldPacks(const EndpointRequest&)
{
    Json::Value list(Json::arrayValue);
    for (const GoldPack& pack : catalog_.goldPacks()) {
        Json::Value entry(Json::objectValue);
        entry["id"] = pack.id;
        entry["count"] = pack.coins;
        entry["plus"] = pack.bonus;
        list.append(entry);
    }
    Json::Value reply(Json::objectValue);
    reply["list"] = list;
    return EndpointReply::ok(reply);
}

EndpointReply ShopEndpoints::recordSale(const EndpointRequest& request, int action, int keyId, const char* endpoint)
{
    const std::optional<std::string> id = RecordId::of(request.body);
    if (!id) {
        return EndpointReply::badRequest(std::string(endpoint) + ": member \"id\": expected a string of 1 to 64 characters");
    }
    if (!players_.claimRecord(request.userId, *id)) {
        return EndpointReply::ok(Json::Value(Json::objectValue));
    }
    PurchaseGrants grants(players_, catalog_);
    if (!grants.grant(request.userId, action, keyId)) {
        return EndpointReply::badRequest(std::string(endpoint) + ": no such pack");
    }
    players_.recordPurchase({request.userId, action, keyId, 0, endpoint, request.today, true});
    return EndpointReply::ok(Json::Value(Json::objectValue));
}

// The game has billed and credited the pack already; this is its report.
EndpointReply ShopEndpoints::buyGoldPack(const EndpointRequest& request)
{
    RequestMembers members(request.body);
    const std::optional<int> productId = members.integer("product_id");
    if (!productId) {
        return EndpointReply::badRequest(members.problem());
    }
    return recordSale(request, PurchaseGrants::goldPackAction, *productId, "coins_buy.php");
}

// The game has granted the gift pack already; this is its report.
EndpointReply ShopEndpoints::buyGiftPack(const EndpointRequest& request)
{
    RequestMembers members(request.body);
    const std::optional<int> giftId = members.integer("gift_id");
    if (!giftId) {
        return EndpointReply::badRequest(members.problem());
    }
    return recordSale(request, PurchaseGrants::giftPackAction, *giftId, "gift_buy.php");
}

// The game checks the player's gold before it asks, and the server's account
// of gold lags behind the game's until the queued changes arrive at the next
// start, so the sale is not refused for gold; any overdraft shows up when the
// account is settled ("data.php"). The game adds only the hearts that fit
// below its cap and says how many ("heart_count", at most the offer); the
// account adds the same. A request without it gets the whole offer.
EndpointReply ShopEndpoints::buyHearts(const EndpointRequest& request)
{
    RequestMembers members(request.body);
    const std::optional<int> slot = members.integer("heart_id");
    const std::optional<std::string> id = RecordId::of(request.body);
    if (!slot || !id) {
        return EndpointReply::badRequest(slot ? "member \"id\": expected a string of 1 to 64 characters"
                                              : members.problem());
    }
    Json::Value reply(Json::objectValue);
    if (!players_.claimRecord(request.userId, *id)) {
        reply["buy_status"] = true;
        return EndpointReply::ok(reply);
    }
    const std::optional<HeartOffer> offer = catalog_.heartOffer(*slot);
    int hearts = offer ? offer->hearts : 0;
    if (offer && request.body.isMember("heart_count")) {
        const std::optional<int> asked = members.integer("heart_count");
        if (!asked || *asked < 0 || *asked > hearts) {
            return EndpointReply::badRequest(asked ? "heart_count: more hearts than the offer, or fewer than 0"
                                                   : members.problem());
        }
        hearts = *asked;
    }
    reply["buy_status"] = offer.has_value();
    if (offer) {
        players_.addToStock(request.userId, Heart, hearts);
        players_.addToStock(request.userId, Gold, -offer->price);
    }
    return EndpointReply::ok(reply);
}

}  // namespace gameserver
