#pragma once

namespace gameserver {

// The game's item numbering, shared by change records, rewards and stocks.
enum StockItem : int {
    Gold = 0,
    Bomb = 1,
    ColourBall = 2,
    PathMarker = 3,
    Heart = 4,
    ThreeStars = 5,
};

constexpr int stockItemCount = 6;
// Rewards and sales grant gold, the three items and hearts, never stars.
constexpr int grantableItemCount = 5;

}  // namespace gameserver
