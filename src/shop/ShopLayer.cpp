/*
 * Sells gold packs or hearts, in one of two forms laid out by build. A gold slot goes to
 * GameUtil::buyItem, and buySuccess shows the result. A heart slot is paid in the player's gold:
 * the sale is journaled, sent, settled by the reply and only then granted and charged. heartSaleId
 * and heartSaleCount carry it between those steps, and selectedSlot lets it be journaled again
 * after a login. A player short of gold gets the pack list, and the same popup is rebuilt as the
 * gold shop.
 */
#include "shop/ShopLayer.h"

#include <cstdio>

#include "foundation/BilledPurchases.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameConstants.h"
#include "foundation/GameJson.h"
#include "foundation/GameUtil.h"
#include "foundation/GlobalSchedule.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpEndpoint.h"
#include "foundation/HttpGameData.h"
#include "foundation/HttpUtil.h"
#include "foundation/ScreenRequests.h"
#include "foundation/StockCount.h"
#include "foundation/StoredGrant.h"
#include "foundation/WinResolutionUtil.h"
#include "map/HttpLoading.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/ScreenParts.h"
#include "shop/PopupParts.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/AudioEngine.h"
#include "engine/HttpResponse.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {

constexpr float kColumnStep = 213.5f;
constexpr float kRowStep = 180.0f;
constexpr float kBonusRotation = 30.0f;
constexpr int kPictureZOrder = 1;
constexpr int kFirstGlowTag = 2;
constexpr int kLastGlowTag = 19;

// The ids checked here come from the pack tables; a slot with id 0 or 5 starts no purchase.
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

// buyItem was given this shop; the schedule has to forget it here, so that a purchase ending later
// does not call a shop that has left the stage.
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

// Serves the first opening and the switch from hearts to gold, so it expects the old children and
// animations to be gone. The tables are parsed before addMenu, because each button copies its
// count and price when it is made.
void ShopLayer::build(ShopType type, std::vector<char>* packList)
{
    shopType = type;
    if (shopType == ShopTypeGold && packList != nullptr) {
        HttpGameData::parseGoldListData(packList, goldCount, goldPlus, goldId);
        BilledPurchases::getInstance()->rememberPacks(goldId, goldCount, goldPlus);
    }
    addUI();
    addMenu();
    setScale(PopupParts::kPopInStartScale);
    engine::AudioEngine::getInstance()->playEffect("level_shop.mp3");
}

// Needed before a rebuild as well as on destruction: addUI overwrites both pointers, and the old
// animations would be lost.
void ShopLayer::discardAnimations()
{
    ScreenAnimation::discard(shopAnimation);
    ScreenAnimation::discard(shopBirdAnimation);
}

void ShopLayer::addUI()
{
    PopupParts::addDimLayer(this, kDimScaleTight);
    shopAnimation = ScreenAnimation::playFile("shop.json", this, PopupParts::layout(304.0f, 768.5f));
    shopBirdAnimation = ScreenAnimation::playFile("shop_bird.json", this, PopupParts::layout(524.0f, 814.75f));
    // Parts of the bird animation tagged 2 to 19 get additive blending; a tag without a node is
    // passed over.
    for (int tag = kFirstGlowTag; tag <= kLastGlowTag; ++tag) {
        if (engine::Node* glow = shopBirdAnimation->getNodeByTag(tag)) {
            glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
        }
    }
    addChild(ScreenParts::pictureSprite("shop_back.png", PopupParts::layout(382.0f, 499.0f)));
}

// Slots run two to a row, left to right, then down. Slot 3 is column 1, row 1, so a part at (271,
// 577.75) in slot 0 moves 213.5 right and 180 down, to (484.5, 397.75) in layout units.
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
        // The pictures are children of the shop, not of the menu: at z 1 they lie over the
        // buttons, whose menu is at z 0.
        addSlotPictures(slot);
    }
    shopMenu->addChild(ScreenParts::frameButton("shopclose.png", "shopclose2.png",
                                                [this](engine::Ref* sender) { closeItemCB(sender); },
                                                PopupParts::layout(593.5f, 738.25f)));
    shopMenu->setPosition(engine::Vec2::ZERO);
    addChild(shopMenu, 0, kMenuTag);
}

// The callback keeps the values the slot had when it was built. For gold, count is the pack with
// its bonus, 100 and 20 giving 120, while addSlotPictures prints the two apart.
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

// Keeps the printed price up to its last character that is not a zero, plus two more. For 6 the
// text is "6.000000"; the last such character is the point at index 1, so four characters stay:
// "6.00".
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
    // Kept for httpOnHeartBuyRequestCB, which may have to journal the sale again after a login.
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
    // At the cap nothing is sent and the button is disabled, though it was live when built. With
    // enough gold the sale goes out, but the gold is taken only when the reply grants it. With 99
    // gold against a price of 100, the pack list is fetched instead.
    if (hearts->getCurHearts() >= hearts->getMaxHearts()) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(sender)) {
            item->setEnabled(false);
        }
    } else if (gold >= price) {
        addHttpLoading();
        shopMenu->setEnabled(false);
        journalHeartBuy(slot);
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

// The menu is already disabled when this is called and stays so under the notice; closing the
// notice enables it.
void ShopLayer::addBuySuccessLayer()
{
    PopupParts::addNotice(this, "Success！", [this] { enableMenu(); });
}

// Fixes a sale's terms, records them and sends it. heartSaleCount can be lower than the slot's
// heartCount: if only 2 hearts fit below the cap, a slot of 5 is journaled and sent as 2.
void ShopLayer::journalHeartBuy(int slot)
{
    // Journaled before it goes out: a reply lost, or a quit while it is out,
    // leaves the report, and the next start has the server make the sale
    // once and the game grant it.
    // The hearts the sale adds are fixed when it is asked for, and the server
    // adds the same number, so the save and the account stay equal.
    heartSaleCount = HeartSystemUtil::getInstance()->heartsBelowCap(heartCount[slot]);
    HttpGameData* queue = HttpGameData::getInstance();
    heartSaleId = queue->journalHeartSale(slot, heartSaleCount);
    queue->saveHttpConfirmData();
    sendHeartBuy(slot);
}

// Sends the sale as heartSaleCount and heartSaleId describe it and changes neither, so a call
// after a login repeats the same report. journalHeartBuy must have set them first.
void ShopLayer::sendHeartBuy(int slot)
{
    Json::Value body(Json::objectValue);
    body["heart_id"] = slot;
    body["heart_count"] = heartSaleCount;
    body[HttpGameData::kIdMember] = heartSaleId;
    ScreenRequests::send(this, body, HttpEndpoint::heartBuy, &ShopLayer::httpOnHeartBuyRequestCB, true);
}

// The id in the answered request wins over heartSaleId, which belongs to the sale journaled last.
// The member serves only when the request names no id.
std::string ShopLayer::saleIdOf(const engine::HttpResponse* response) const
{
    const std::string id = ScreenRequests::sentRecordId(response);
    return id.empty() ? heartSaleId : id;
}

// Response code 0 stands for no answer and keeps the report; a 200 and a 500 both remove it.
void ShopLayer::settleHeartSaleReport(const engine::HttpResponse* response)
{
    // Without an answer the server may have made the sale: the report stays
    // for the replay. Any answer, or a request never sent, settles it.
    if (response == nullptr || response->getResponseCode() != 0) {
        HttpGameData::getInstance()->removeRecord(saleIdOf(response));
    }
}

void ShopLayer::httpOnHeartBuyRequestCB(engine::HttpClient* client, engine::HttpResponse* response)
{
    if (ScreenRequests::isLoginReply(response)) {
        HttpUtil::getInstance()->httpOnLoginHttpRequest(client, response);
        // The login went out in the sale's place: the sale is asked for, and
        // its hearts fixed, only now. A report that cannot leave the queue
        // is asked for as it stands: a second one would have the next
        // start's replay make the sale once more.
        if (HttpGameData::getInstance()->removeRecord(heartSaleId)) {
            journalHeartBuy(selectedSlot);
        } else {
            sendHeartBuy(selectedSlot);
        }
        return;
    }
    removeHttpLoading();
    // Settled before the outcome is read, so a sale refused with a false buy_status leaves the
    // queue as well.
    settleHeartSaleReport(response);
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
    // On false the sale is not in the save: the buttons come back and no success is shown.
    if (!grantHeartSale(slot, added, saleIdOf(response))) {
        enableMenu();
        return;
    }
    BuyHeartCB(CounterUtility::getInstance()->getCurrentHeart());
    BuyGoldCB(CounterUtility::getInstance()->getCurrentGold());
    addBuySuccessLayer();
}

// Hearts and price change within one StoredGrant, so neither is stored without the other. slot
// indexes heartPrice unchecked here; both callers test its range first.
bool ShopLayer::grantHeartSale(int slot, int hearts, const std::string& reportId)
{
    // The server has made the sale on its own account: a save that cannot
    // take it gets it back with the server's stocks.
    return StoredGrant::store(
        "a heart sale", StoredGrant::Source::Server,
        [slot, hearts] {
            // The full price is paid however few hearts fitted.
            HeartSystemUtil::getInstance()->addHeart(hearts);
            CounterUtility* save = CounterUtility::getInstance();
            save->setCurrentGold(save->getCurrentGold() - heartPrice[slot]);
        },
        {}, reportId);
}

// Grants a sale from a journaled report instead of a live reply. The tests run in order, so
// heartCount is indexed only with a valid slot. A slot of 5 accepts 0 to 5 hearts and turns 6
// away; at 0 the price is still taken.
void ShopLayer::grantReplayedHeartSale(const Json::Value& report)
{
    int slot = -1;
    int hearts = 0;
    if (!GameJson::readInt(report, "key_id", slot) || slot < 0 || slot >= kHeartSlots ||
        !GameJson::readInt(report, HttpGameData::kHeartCountMember, hearts) || hearts < 0 ||
        hearts > heartCount[slot]) {
        engine::log("notify.php: a heart sale of no slot or count of ours; nothing granted");
        return;
    }
    // Its report has left the stored queue already: nothing can replay it.
    grantHeartSale(slot, hearts, "");
}

// Turns this heart shop into the gold shop. An empty body is handled like a failed request, as it
// holds no packs to build from.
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
    // build leaves the popup at the small scale its opener grows it from; this one is already
    // open, so it goes straight to full size.
    setScale(1.0f);
}

void ShopLayer::buySuccess(PayType /*type*/)
{
    // Granted, stored and reported already: the shop only shows it. The
    // notice gives the buttons back.
    BuyGoldCB(CounterUtility::getInstance()->getCurrentGold());
    // A gold purchase leaves the menu enabled, so it is locked here while the notice is up.
    shopMenu->setEnabled(false);
    addBuySuccessLayer();
}
