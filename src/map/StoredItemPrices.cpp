#include "map/StoredItemPrices.h"

#include <string>

#include <json/value.h>

#include "QfKeys.h"
#include "ZelLibs/CryptoUtility.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "foundation/GameJson.h"
#include "foundation/GameUtil.h"
#include "foundation/StockCount.h"

namespace {

// The three stars are bought once a level: the first entry is the offer.
bool isFirstEntryBinding(ShopNewItemType type)
{
    return type == ShopNewItemTypeThreeStar;
}

// The published list, or null when none was stored or it does not decode.
Json::Value storedList()
{
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey("item_price", "");
    Json::Value root;
    if (stored.empty() || !GameJson::parse(ZelLibs::CryptoUtility::decodeData(stored, QfKeys::serverDataKey(), 0), root)) {
        return Json::Value();
    }
    const Json::Value* items = GameJson::member(root, "item");
    return items && items->isArray() ? *items : Json::Value();
}

// True, with the price, when the entry has one a shop can have: at least 1,
// or the item would be free or pay the player, and no more than the most
// gold a player can hold, or it could never be paid. Any other price is
// refused with a log line; a missing one quietly.
bool readPrice(const Json::Value& entry, int type, int& price)
{
    const std::string where = "item_game.php: item " + std::to_string(type);
    if (!StockCount::read(entry, "price", where.c_str(), price)) {
        return false;
    }
    if (price == 0) {
        engine::log("%s: a price of 0 would make it free; refused", where.c_str());
        return false;
    }
    return true;
}

}  // namespace

int StoredItemPrices::getPrice(ShopNewItemType type)
{
    int price = GameUtil::getItemPrice(type);
    for (const Json::Value& entry : storedList()) {
        int entryType = 0;
        int entryPrice = 0;
        if (!GameJson::readInt(entry, "type", entryType) || entryType != type ||
            !readPrice(entry, entryType, entryPrice)) {
            continue;
        }
        price = entryPrice;
        if (isFirstEntryBinding(type)) {
            break;
        }
    }
    return price;
}
