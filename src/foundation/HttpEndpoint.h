#pragma once

// The game server's endpoints, each appended to the base address. Whether a
// request carries the player's id is the sender's choice (the sign-in
// bonus list goes both ways), so it is not part of the name.
namespace HttpEndpoint {

inline constexpr char login[] = "login.php";
inline constexpr char level[] = "level.php";
inline constexpr char itemGame[] = "item_game.php";
inline constexpr char adCount[] = "ad_count.php";
inline constexpr char mapList[] = "map_list.php";
inline constexpr char checkBonus[] = "check_bonus.php";
inline constexpr char checkList[] = "check_list.php";
inline constexpr char notify[] = "notify.php";
inline constexpr char data[] = "data.php";
inline constexpr char check[] = "check.php";
inline constexpr char recheck[] = "recheck.php";
inline constexpr char shopCoins[] = "shop_coins.php";
inline constexpr char coinsBuy[] = "coins_buy.php";
inline constexpr char heartBuy[] = "heart_buy.php";
inline constexpr char adBonus[] = "ad_bonus.php";
inline constexpr char newUserTask[] = "newusertask.php";
inline constexpr char newUserTaskComplete[] = "newusertask_complete.php";
inline constexpr char newUserGiftIsGet[] = "newusergift_isget.php";
inline constexpr char newUserGiftGet[] = "newusergift_get.php";
inline constexpr char giftBuy[] = "gift_buy.php";

}  // namespace HttpEndpoint
