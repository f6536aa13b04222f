#include "map/StoredItemPrices.h"

#include <json/value.h>

#include "QfKeys.h"
#include "ZelLibs/CryptoUtility.h"
#include "engine/UserDefault.h"
#include "foundation/GameJson.h"
#include "foundation/GameUtil.h"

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

}  // namespace

int StoredItemPrices::getPrice(ShopNewItemType type)
{
    int price = GameUtil::getItemPrice(type);
    for (const Json::Value& entry : storedList()) {
        int entryType = 0;
        int entryPrice = 0;
        if (!GameJson::readInt(entry, "type", entryType) || entryType != type ||
            !GameJson::readInt(entry, "price", entryPrice) || entryPrice <= 0) {
            continue;
        }
        price = entryPrice;
        if (isFirstEntryBinding(type)) {
            break;
        }
    }
    return price;
}
