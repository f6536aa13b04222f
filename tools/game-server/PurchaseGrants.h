#pragma once

#include "CatalogEntries.h"

#include <optional>
#include <string>
#include <vector>

namespace gameserver {

class CatalogStore;
class PlayerStore;

// What a purchase puts into the player's account, whether the sale itself
// ("coins_buy.php", "gift_buy.php", "heart_buy.php") or a later report of it
// ("notify.php") brings the news.
class PurchaseGrants {
public:
    static constexpr int giftPackAction = 1;
    static constexpr int goldPackAction = 2;
    // Hearts of a heart slot for the slot's gold, reported when the game did
    // not hear the answer to its "heart_buy.php".
    static constexpr int heartSaleAction = 3;

    PurchaseGrants(PlayerStore& players, CatalogStore& catalog);

    // False, granting nothing, for an unknown action or key. A heart sale
    // adds `hearts` (what fitted below the game's cap, at most the offer)
    // when it is given, else the whole offer.
    bool grant(const std::string& userId, int action, int keyId, std::optional<int> hearts = std::nullopt);

private:
    // Empty for an unknown action or key.
    std::vector<Reward> contents(int action, int keyId, std::optional<int> hearts);

    PlayerStore& players_;
    CatalogStore& catalog_;
};

}  // namespace gameserver
