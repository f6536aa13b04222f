/*
 * Turns an action and key into a list of rewards from the catalog, then adds that list to the
 * player's stocks. An empty list stands for a purchase that is not known, which grant reports as
 * false.
 */
#include "PurchaseGrants.h"

#include "CatalogStore.h"
#include "PlayerStore.h"
#include "StockItem.h"

#include <algorithm>

namespace gameserver {

PurchaseGrants::PurchaseGrants(PlayerStore& players, CatalogStore& catalog) : players_(players), catalog_(catalog) {}

std::vector<Reward> PurchaseGrants::contents(int action, int keyId, std::optional<int> hearts)
{
    if (action == goldPackAction) {
        const std::optional<GoldPack> pack = catalog_.goldPack(keyId);
        if (pack) {
            return {Reward{Gold, pack->coins + pack->bonus}};
        }
        // The billed products that no shop shelf shows (pay types 12 and 13).
        return catalog_.rewards("product" + std::to_string(keyId));
    }
    if (action == heartSaleAction) {
        const std::optional<HeartOffer> offer = catalog_.heartOffer(keyId);
        if (offer) {
            // The price is taken in full even when fewer hearts fit. For an offer of 5 hearts at
            // 50 gold, a report of 3 gives 3, 9 gives 5, -2 gives 0 and none gives 5, each for 50
            // gold.
            return {Reward{Heart, std::clamp(hearts.value_or(offer->hearts), 0, offer->hearts)},
                    Reward{Gold, -offer->price}};
        }
    }
    if (action == giftPackAction && keyId >= 0) {
        return catalog_.rewards("gift" + std::to_string(keyId));
    }
    return {};
}

bool PurchaseGrants::grant(const std::string& userId, int action, int keyId, std::optional<int> hearts)
{
    const std::vector<Reward> rewards = contents(action, keyId, hearts);
    players_.grant(userId, rewards);
    return !rewards.empty();
}

}  // namespace gameserver
