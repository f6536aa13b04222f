#pragma once

// What a price or a change record is about.
enum ShopNewItemType : int {
    ShopNewItemTypeGold = 0,
    ShopNewItemTypeBoom = 1,
    ShopNewItemTypeColor = 2,
    ShopNewItemTypeMock = 3,
    ShopNewItemTypeHeart = 4,
    ShopNewItemTypeThreeStar = 5,
};
