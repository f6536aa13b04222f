#pragma once

// Which shop the shop popup shows: the heart shop, or the gold packs it turns
// into when the player's gold is short.
enum ShopType {
    ShopTypeHeart = 0,
    ShopTypeGold = 1,
};
