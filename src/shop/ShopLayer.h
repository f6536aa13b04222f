#pragma once

#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "foundation/GlobalMessageDelegate.h"
#include "shop/ShopType.h"
#include "engine/Layer.h"

class AAObject;
class HttpLoading;

namespace engine {
class HttpClient;
class HttpResponse;
class Menu;
class MenuItemSprite;
}  // namespace engine

// The level map's shop popup. It opens as the heart shop, whose two slots
// sell hearts for gold through the server; a heart slot tapped without
// enough gold turns it, in place, into the gold shop, whose four packs are
// billed through the Java side. A billed pack is granted and reported when
// its result arrives (BilledPurchases), and the purchase schedule tells the
// open shop, through buySuccess, to show it.
class ShopLayer : public engine::Layer, public GlobalMessageDelegate {
public:
    using CloseCallback = std::function<void()>;
    using CountCallback = std::function<void(int)>;

    static constexpr int kHeartSlots = 2;
    static constexpr int kGoldSlots = 4;
    static constexpr int kMenuTag = 1;
    // A pack of server id 1 to 4 is billed as pay type id + 3.
    static constexpr int kPayTypeOfPackZero = 3;

    // `packList` is the body of a "shop_coins.php" reply, read for the gold shop only.
    static ShopLayer* create(ShopType type, std::vector<char>* packList);
    using engine::Layer::init;
    bool init(ShopType type, std::vector<char>* packList);

    void buySuccess(PayType type) override;
    virtual CloseCallback getCloseShopCB() const { return CloseShopCB; }
    virtual void setCloseShopCB(const CloseCallback& callback) { CloseShopCB = callback; }
    virtual CountCallback getBuyHeartCB() const { return BuyHeartCB; }
    virtual void setBuyHeartCB(const CountCallback& callback) { BuyHeartCB = callback; }
    virtual CountCallback getBuyGoldCB() const { return BuyGoldCB; }
    virtual void setBuyGoldCB(const CountCallback& callback) { BuyGoldCB = callback; }

    void buyItemCB(engine::Ref* sender, ShopType type, int count, double price, int slot);
    void closeItemCB(engine::Ref* sender);

    void addHttpLoading();
    void removeHttpLoading();
    void addBuySuccessLayer();
    void httpOnHeartBuyRequestCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnShopRequestCB(engine::HttpClient* client, engine::HttpResponse* response);

    // The text a pack's money price is shown with: 6 reads "6.00".
    static std::string priceText(double price);
    // A heart sale the server made while the game did not hear of it (a
    // report taken at a later start's replay): granted as a sale's reply is.
    static void grantReplayedHeartSale(const Json::Value& report);

    ShopType getShopType() const { return shopType; }
    engine::Menu* getShopMenu() const { return shopMenu; }
    HttpLoading* getWaitingOverlay() const { return waitingOverlay; }

    ShopLayer() = default;

protected:
    ~ShopLayer() override;
    // A shop taken off the stage shows no further purchase results; they are
    // granted all the same.
    void onExit() override;

private:
    void build(ShopType type, std::vector<char>* packList);
    void addUI();
    void addMenu();
    engine::MenuItemSprite* itemByType(int slot);
    void addSlotPictures(int slot);
    engine::Vec2 slotPosition(int slot, float x, float y) const;
    void discardAnimations();
    void journalHeartBuy(int slot);
    void sendHeartBuy(int slot);
    // The id of the sale's report that the request carried.
    std::string saleIdOf(const engine::HttpResponse* response) const;
    void settleHeartSaleReport(const engine::HttpResponse* response);
    void grantHearts(const engine::HttpResponse* response);
    // The sale's hearts, for the slot's full price, stored with the mark
    // that the grant of its report `reportId` is taken; false, granting
    // nothing, when they could not be stored.
    static bool grantHeartSale(int slot, int hearts, const std::string& reportId);
    void enableMenu();

    CloseCallback CloseShopCB = [] {};
    CountCallback BuyHeartCB = [](int) {};
    CountCallback BuyGoldCB = [](int) {};
    int goldId[kGoldSlots] = {};
    static constexpr int heartCount[kHeartSlots] = {1, 15};
    static constexpr int heartPrice[kHeartSlots] = {100, 660};
    int goldCount[kGoldSlots] = {};
    int goldPlus[kGoldSlots] = {};
    double goldPrice[kGoldSlots] = {1, 6, 30, 68};
    int selectedSlot = 0;
    ShopType shopType = ShopTypeHeart;
    AAObject* shopBirdAnimation = nullptr;
    AAObject* shopAnimation = nullptr;
    HttpLoading* waitingOverlay = nullptr;
    engine::Menu* shopMenu = nullptr;
    // The report of the heart sale out and its hearts.
    std::string heartSaleId;
    int heartSaleCount = 0;
};
