#include "PurchaseGrants.h"

#include "CatalogStore.h"
#include "PlayerStore.h"
#include "StockItem.h"

namespace gameserver {

PurchaseGrants::PurchaseGrants(PlayerStore& players, CatalogStore& catalog) : players_(players), catalog_(catalog) {}

std::vector<Reward> PurchaseGrants::contents(int action, int keyId)
{
    if (action == goldPackAction) {
        const std::optional<GoldPack> pack = catalog_.goldPack(keyId);
        if (pack) {
            return {Reward{Gold, pack->coins + pack->bonus}};
        }
    }
    if (action == giftPackAction && keyId >= 0) {
        return catalog_.rewards("gift" + std::to_string(keyId));
    }
    return {};
}

bool PurchaseGrants::grant(const std::string& userId, int action, int keyId)
{
    const std::vector<Reward> rewards = contents(action, keyId);
    players_.grant(userId, rewards);
    return !rewards.empty();
}

}  // namespace gameserver
