#include "shop/ShopLayer.h"

#include <cstdio>

#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/GameUtil.h"
#include "foundation/GlobalSchedule.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpEndpoint.h"
#include "foundation/HttpGameData.h"
#include "foundation/HttpUtil.h"
#include "foundation/ScreenRequests.h"
#include "foundation/StockCount.h"
#include "foundation/WinResolutionUtil.h"
#include "map/HttpLoading.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/ScreenParts.h"
#include "shop/PopupParts.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/Analytics.h"
#include "engine/AudioEngine.h"
#include "engine/HttpResponse.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {

constexpr float kDimScale = 10.0f;
constexpr float kColumnStep = 213.5f;
constexpr float kRowStep = 180.0f;
constexpr float kBonusRotation = 30.0f;
constexpr int kPictureZOrder = 1;
constexpr int kFirstGlowTag = 2;
constexpr int kLastGlowTag = 19;

// A billed product: what analytics hears and what it grants. Packs grant
// the gold of the pack the pay type names; the two products without a pack
// grant a fixed amount and have nothing to confirm with the server.
struct PayProduct {
    PayType payType;
    const char* orderId;
    double amount;
    int packId;
    int fixedGold;
};

constexpr PayProduct kProducts[] = {
    {4, "001", 2, 1, 0},  {5, "002", 6, 2, 0},        {6, "003", 10, 3, 0},
    {7, "009", 20, 4, 0}, {12, "012", 32, 0, 4200}, {13, "013", 68, 0, 8800},
};

const PayProduct* productOf(PayType type)
{
    for (const PayProduct& product : kProducts) {
        if (product.payType == type) {
            return &product;
        }
    }
    return nullptr;
}

bool isBillablePack(int packId)
{
    return packId >= 1 && packId <= 4;
}

}  // namespace

ShopLayer* ShopLayer::create(ShopType type, std::vector<char>* packList)
{
    return engine::createAndInit<ShopLayer>(type, packList);
}

ShopLayer::~ShopLayer()
{
    discardAnimations();
}

void ShopLayer::onExit()
{
    if (GameUtil::globalSchedule != nullptr) {
        GameUtil::globalSchedule->forgetDelegate(this);
    }
    Layer::onExit();
}

bool ShopLayer::init(ShopType type, std::vector<char>* packList)
{
    if (!Layer::init()) {
        return false;
    }
    build(type, packList);
    return true;
}

void ShopLayer::build(ShopType type, std::vector<char>* packList)
{
    shopType = type;
    if (shopType == ShopTypeGold && packList != nullptr) {
        HttpGameData::parseGoldListData(packList, goldCount, goldPlus, goldId);
    }
    addUI();
    addMenu();
    setScale(PopupParts::kPopInStartScale);
    engine::AudioEngine::getInstance()->playEffect("level_shop.mp3");
}

void ShopLayer::discardAnimations()
{
    ScreenAnimation::discard(shopAnimation);
    ScreenAnimation::discard(shopBirdAnimation);
}

void ShopLayer::addUI()
{
    PopupParts::addDimLayer(this, kDimScale);
    shopAnimation = ScreenAnimation::playFile("shop.json", this, PopupParts::layout(304.0f, 768.5f));
    shopBirdAnimation = ScreenAnimation::playFile("shop_bird.json", this, PopupParts::layout(524.0f, 814.75f));
    for (int tag = kFirstGlowTag; tag <= kLastGlowTag; ++tag) {
        if (engine::Node* glow = shopBirdAnimation->getNodeByTag(tag)) {
            glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
        }
    }
    addChild(ScreenParts::pictureSprite("shop_back.png", PopupParts::layout(382.0f, 499.0f)));
}

engine::Vec2 ShopLayer::slotPosition(int slot, float x, float y) const
{
    const float column = static_cast<float>(slot % 2);
    const float row = static_cast<float>(slot / 2);
    const engine::Vec2 step(WinResolutionUtil::getfScaled(kColumnStep * column),
                            -WinResolutionUtil::getfScaled(kRowStep * row));
    return PopupParts::layout(x, y) + step;
}

void ShopLayer::addMenu()
{
    shopMenu = engine::Menu::create();
    const int slots = shopType == ShopTypeGold ? kGoldSlots : kHeartSlots;
    for (int slot = 0; slot < slots; ++slot) {
        shopMenu->addChild(itemByType(slot));
        addSlotPictures(slot);
    }
    shopMenu->addChild(ScreenParts::frameButton("shopclose.png", "shopclose2.png",
                                                [this](engine::Ref* sender) { closeItemCB(sender); },
                                                PopupParts::layout(593.5f, 738.25f)));
    shopMenu->setPosition(engine::Vec2::ZERO);
    addChild(shopMenu, 0, kMenuTag);
}

engine::MenuItemSprite* ShopLayer::itemByType(int slot)
{
    const ShopType type = shopType;
    const bool isGold = type == ShopTypeGold;
    const int count = isGold ? StockCount::add(goldCount[slot], goldPlus[slot]) : heartCount[slot];
    const double price = isGold ? goldPrice[slot] : heartPrice[slot];
    engine::MenuItemSprite* item = ScreenParts::frameButton(
        "buy_back.png", "buy_back1.png",
        [this, type, count, price, slot](engine::Ref* sender) { buyItemCB(sender, type, count, price, slot); },
        slotPosition(slot, 271.0f, 577.75f));
    if (!isGold) {
        item->setDisabledImage(ScreenParts::greyPicture(engine::Sprite::createWithSpriteFrameName("buy_back.png")));
        HeartSystemUtil* hearts = HeartSystemUtil::getInstance();
        item->setEnabled(hearts->getCurHearts() < hearts->getMaxHearts());
    }
    return item;
}

std::string ShopLayer::priceText(double price)
{
    char printed[64];
    std::snprintf(printed, sizeof printed, "%f", price);
    const std::string text = printed;
    const std::size_t lastKept = text.find_last_not_of('0');
    return lastKept == std::string::npos ? text : text.substr(0, lastKept + 3);
}

void ShopLayer::addSlotPictures(int slot)
{
    const bool isGold = shopType == ShopTypeGold;
    if (isGold) {
        addChild(ScreenParts::frameSprite("gold.png", slotPosition(slot, 214.5f, 608.25f)), kPictureZOrder);
    } else {
        addChild(ScreenParts::frameSprite("smallheart.png", slotPosition(slot, 216.75f, 606.5f)), kPictureZOrder);
    }
    addChild(ScreenParts::frameSprite(isGold ? "cn.png" : "gold.png", slotPosition(slot, 261.25f, 523.5f)),
             kPictureZOrder);
    const int count = isGold ? goldCount[slot] : heartCount[slot];
    addChild(ScreenParts::fontLabel("abovebuy.fnt", std::to_string(count), slotPosition(slot, 306.25f, 602.75f)),
             kPictureZOrder);
    const std::string price = isGold ? priceText(goldPrice[slot]) : std::to_string(heartPrice[slot]);
    addChild(ScreenParts::fontLabel("purchase.fnt", price, slotPosition(slot, 310.25f, 524.0f)), kPictureZOrder);
    if (isGold && goldPlus[slot] > 0) {
        addChild(ScreenParts::frameSprite("sale.png", slotPosition(slot, 355.5f, 620.0f)), kPictureZOrder);
        engine::Label* bonus =
            ScreenParts::fontLabel("salejiage.fnt", std::to_string(goldPlus[slot]), slotPosition(slot, 366.0f, 622.0f));
        bonus->setRotation(kBonusRotation);
        addChild(bonus, kPictureZOrder);
    }
}

void ShopLayer::buyItemCB(engine::Ref* sender, ShopType type, int /*count*/, double price, int slot)
{
    selectedSlot = slot;
    PopupParts::playClick();
    if (type == ShopTypeGold) {
        const int packId = goldId[slot];
        if (isBillablePack(packId)) {
            GameUtil::buyItem(this, packId + kPayTypeOfPackZero);
        }
        return;
    }
    HeartSystemUtil* hearts = HeartSystemUtil::getInstance();
    const int gold = CounterUtility::getInstance()->getCurrentGold();
    if (hearts->getCurHearts() >= hearts->getMaxHearts()) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(sender)) {
            item->setEnabled(false);
        }
    } else if (gold >= price) {
        addHttpLoading();
        shopMenu->setEnabled(false);
        sendHeartBuy(slot);
    } else {
        shopMenu->setEnabled(false);
        addHttpLoading();
        ScreenRequests::send(this, Json::Value(Json::objectValue), HttpEndpoint::shopCoins,
                             &ShopLayer::httpOnShopRequestCB, false);
    }
}

void ShopLayer::closeItemCB(engine::Ref* /*sender*/)
{
    PopupParts::playClick();
    CloseShopCB();
}

void ShopLayer::addHttpLoading()
{
    HttpLoading::scheduleOn(this, waitingOverlay);
}

void ShopLayer::removeHttpLoading()
{
    HttpLoading::removeFrom(this, waitingOverlay);
}

void ShopLayer::enableMenu()
{
    shopMenu->setEnabled(true);
}

void ShopLayer::addBuySuccessLayer()
{
    PopupParts::addNotice(this, "Success！", [this] { enableMenu(); });
}

void ShopLayer::sendHeartBuy(int slot)
{
    Json::Value body(Json::objectValue);
    body["heart_id"] = slot;
    // The hearts the sale adds are fixed when it is asked for, and the server
    // adds the same number, so the save and the account stay equal.
    body["heart_count"] = HeartSystemUtil::getInstance()->heartsBelowCap(heartCount[slot]);
    ScreenRequests::send(this, body, HttpEndpoint::heartBuy, &ShopLayer::httpOnHeartBuyRequestCB, true);
}

void ShopLayer::sendCoinsBuy()
{
    Json::Value body(Json::objectValue);
    body["product_id"] = confirmingPackId;
    ScreenRequests::send(this, body, HttpEndpoint::coinsBuy, &ShopLayer::httpOnShopBuyRequestCB, true);
}

void ShopLayer::httpOnHeartBuyRequestCB(engine::HttpClient* client, engine::HttpResponse* response)
{
    if (ScreenRequests::isLoginReply(response)) {
        HttpUtil::getInstance()->httpOnLoginHttpRequest(client, response);
        sendHeartBuy(selectedSlot);
        return;
    }
    removeHttpLoading();
    if (response == nullptr) {
        enableMenu();
    } else if (!ScreenRequests::isAnswered(response)) {
        PopupParts::addNetworkTip(this, [this] { enableMenu(); });
    } else if (HttpGameData::parseCommonBoolData(response->getResponseData(), "buy_status")) {
        grantHearts(response);
    } else {
        enableMenu();
    }
}

void ShopLayer::grantHearts(const engine::HttpResponse* response)
{
    // The slot and the hearts come from the request this reply answers,
    // which says what the server sold; the slot indexes the tables only when
    // it is one of ours. The full price is paid however few hearts fitted.
    Json::Value sent;
    int slot = -1;
    int added = 0;
    if (!GameJson::parse(ScreenRequests::sentBody(response), sent) || !GameJson::readInt(sent, "heart_id", slot) ||
        slot < 0 || slot >= kHeartSlots || !GameJson::readInt(sent, "heart_count", added)) {
        engine::log("heart_buy.php: the request names no heart slot; nothing granted");
        enableMenu();
        return;
    }
    HeartSystemUtil::getInstance()->addHeart(added);
    CounterUtility* save = CounterUtility::getInstance();
    const int gold = save->getCurrentGold() - heartPrice[slot];
    save->setCurrentGold(gold);
    save->setvalue(gold, "CurrentGold");
    BuyHeartCB(save->getCurrentHeart());
    BuyGoldCB(gold);
    addBuySuccessLayer();
}

void ShopLayer::httpOnShopRequestCB(engine::HttpClient* /*client*/, engine::HttpResponse* response)
{
    removeHttpLoading();
    if (response == nullptr) {
        enableMenu();
        return;
    }
    if (!ScreenRequests::isAnswered(response) || response->getResponseData()->empty()) {
        PopupParts::addNetworkTip(this, [this] { enableMenu(); });
        return;
    }
    discardAnimations();
    removeAllChildrenWithCleanup(true);
    shopMenu = nullptr;
    build(ShopTypeGold, response->getResponseData());
    setScale(1.0f);
}

int ShopLayer::slotOfPack(int packId) const
{
    for (int slot = 0; slot < kGoldSlots; ++slot) {
        if (goldId[slot] == packId) {
            return slot;
        }
    }
    return -1;
}

void ShopLayer::grantGold(int gold)
{
    CounterUtility* save = CounterUtility::getInstance();
    const int total = StockCount::add(save->getCurrentGold(), gold);
    save->setCurrentGold(total);
    save->setvalue(total, "CurrentGold");
    BuyGoldCB(total);
}

void ShopLayer::buySuccess(PayType type)
{
    // The shop stays the receiver while it is open: a result that waited for
    // it (billed while no shop was open) comes first, and its own pack's
    // result must not then wait for yet another billing. It leaves with onExit.
    const PayProduct* product = productOf(type);
    // The pack granted is the one that was billed, not the slot tapped last;
    // a pay type or pack this shop does not sell grants and confirms nothing.
    const int slot = product != nullptr && product->packId != 0 ? slotOfPack(product->packId) : -1;
    if (product == nullptr || (product->packId != 0 && slot < 0)) {
        engine::log("buySuccess: pay type %d names no product of this shop; nothing granted", type);
        return;
    }
    if (type == 4) {
        engine::log("paymentSuccess1");
    }
    engine::Analytics::reportAnalyticsPayment(product->orderId, "", product->amount, "CNY", "支付宝");
    if (type == 4) {
        engine::log("paymentSuccess2");
    }
    if (product->packId == 0) {
        grantGold(product->fixedGold);
        addBuySuccessLayer();
        return;
    }
    grantGold(StockCount::add(goldCount[slot], goldPlus[slot]));
    addHttpLoading();
    shopMenu->setEnabled(false);
    confirmingPackId = product->packId;
    sendCoinsBuy();
}

void ShopLayer::queueUnconfirmedPack(const engine::HttpResponse* response)
{
    // The pack the request named: a second pack can be confirmed while the
    // first is still out. Without the request, the pack confirmed last.
    Json::Value sent;
    int packId = confirmingPackId;
    if (GameJson::parse(ScreenRequests::sentBody(response), sent)) {
        GameJson::readInt(sent, "product_id", packId);
    }
    HttpGameData* queue = HttpGameData::getInstance();
    queue->httpGameNotifyConfirm(2, packId, 0);
    queue->saveHttpConfirmData();
}

void ShopLayer::httpOnShopBuyRequestCB(engine::HttpClient* client, engine::HttpResponse* response)
{
    if (ScreenRequests::isLoginReply(response)) {
        HttpUtil::getInstance()->httpOnLoginHttpRequest(client, response);
        sendCoinsBuy();
        return;
    }
    removeHttpLoading();
    // No answer is no confirmation: queued like a refusal, so the start-up
    // exchange reports the purchase again.
    if (!ScreenRequests::isAnswered(response)) {
        queueUnconfirmedPack(response);
    }
    addBuySuccessLayer();
}
