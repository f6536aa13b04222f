/*
 * Checks what buying three stars and watching reward videos do to the gold, stars, hearts, stocks
 * and queued records of a level. The purchase tests bring up a win or fail screen, open the buying
 * dialog and press its button through the handler. The video tests pass replies built here
 * straight to the overlay's handler, or end a video through the native callback, so no server is
 * needed. Most amounts are read twice, through the save's getter and by the stored key, because
 * both must agree after a grant.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <string>
#include <thread>

#include <json/value.h>

#include "LevelStage.h"
#include "app/GameNativeCallbacks.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/StockCount.h"
#include "overlays/GameMaskLayer.h"
#include "overlays/GamePauseLayer.h"
#include "overlays/TipLayer.h"

namespace {

// Builds a successful reply with status 200. Each object is created with a reference of its own,
// which release gives up once the RefPtr holds one, so the RefPtr is left as owner. The tag names
// the script being answered, since the reward handler is given replies from both login.php and
// ad_bonus.php.
engine::RefPtr<engine::HttpResponse> replyTo(const char* tag, const Json::Value& body)
{
    engine::RefPtr<engine::HttpRequest> request(new engine::HttpRequest());
    request->release();
    request->setTag(tag);
    engine::RefPtr<engine::HttpResponse> response(new engine::HttpResponse(request.get()));
    response->release();
    response->setResponseCode(200);
    response->setSucceed(true);
    response->setResponseData(serverBody(body));
    return response;
}

// The count is passed on unchecked, so a test can send a negative or a huge one. The cast picks
// the 64-bit integer type of the JSON library.
Json::Value bonus(int status, int itemId, long long count)
{
    Json::Value reply(Json::objectValue);
    reply["bonus_status"] = status;
    reply["item_id"] = itemId;
    reply["item_count"] = static_cast<Json::Int64>(count);
    return reply;
}

// Whether some node under `node` shows the sprite frame, or is a label of the text.
bool holdsFrame(const engine::Node* node, const engine::SpriteFrame* frame)
{
    // Searches depth first through all the children below. The starting node itself is not tested,
    // so a caller passes the container.
    for (const engine::Node* child : node->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if ((sprite != nullptr && sprite->isFrameDisplayed(frame)) || holdsFrame(child, frame)) {
            return true;
        }
    }
    return false;
}

// Works like holdsFrame, but the label's whole text must equal the one given; a part of it does
// not count.
bool holdsText(const engine::Node* node, const std::string& text)
{
    for (const engine::Node* child : node->getChildren()) {
        const auto* label = dynamic_cast<const engine::Label*>(child);
        if ((label != nullptr && label->getString() == text) || holdsText(child, text)) {
            return true;
        }
    }
    return false;
}

class PurchaseAndReward : public LevelStage {
protected:
    // Takes the finished array, so a test decides the order of the entries and can repeat a type.
    // It must run before the screen that shows the price is opened.
    static void storePrices(const Json::Value& items)
    {
        Json::Value list(Json::objectValue);
        list["item"] = items;
        const std::vector<char> encoded = serverBody(list);
        engine::UserDefault::getInstance()->setStringForKey("item_price", std::string(encoded.begin(), encoded.end()));
    }

    static Json::Value priceEntry(int type, int price)
    {
        Json::Value entry(Json::objectValue);
        entry["type"] = type;
        entry["price"] = price;
        return entry;
    }

    // Level 12 won with one star, its win screen up, 500 gold to pay with.
    void winLevel12WithOneStar(int gold)
    {
        unlockLevelsUpTo(12);
        // The two entries of type 5 differ so that the test can tell which one is used: the first,
        // 500. The entry of type 1 is there to be passed over.
        Json::Value items(Json::arrayValue);
        items.append(priceEntry(1, 250));
        items.append(priceEntry(5, 500));
        items.append(priceEntry(5, 900));
        storePrices(items);
        CounterUtility::getInstance()->setCurrentGold(gold);
        // The star count and the last score are set to agree: one star goes with aScore, just as
        // the level 8 test pairs two stars with bScore.
        enterLevel(12, [](CellData& record) {
            record.currentStar = 1;
            record.lastScore = record.aScore;
        });
        overlay->winLayer();
        // The stars appear over time, so a second passes before the count shown is checked. If
        // that check fails it ends this helper, not the test that called it.
        runSeconds(1.0f);
        ASSERT_EQ(overlay->shownStars, 1);
    }

    // Lines of the log holding the fragment.
    int timesLogged(const std::string& fragment) const
    {
        const std::string text = log_->text();
        int count = 0;
        // Counts occurrences, not lines: the search goes on one character after each hit, so a
        // fragment that stands twice in one line counts twice.
        for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) {
            ++count;
        }
        return count;
    }

    // Real-time frames, so the channel's replies come in, until the fragment
    // was logged `expected` times or the time is up.
    void waitForLog(const std::string& fragment, int expected, float seconds)
    {
        // The limit is in real time, since a request takes real time to fail while each frame
        // moves the game by a fixed step. For 0.5 s the deadline is 500 ms away.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        // Returns quietly when the time is up, so the caller must check the count itself. That
        // also lets a test wait for something that should not happen.
        while (timesLogged(fragment) < expected && std::chrono::steady_clock::now() < deadline) {
            runFrames(1);
            // The short sleep leaves time for the request's work between frames and keeps the loop
            // from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

// Gold and price are both 500, the edge at which the purchase still goes through.
TEST_F(PurchaseAndReward, ThreeStarsBoughtAtTheStoredPriceGrantStarsHeartsScoreAndTheNextLevel)
{
    winLevel12WithOneStar(500);
    CounterUtility* save = CounterUtility::getInstance();
    // Stars and hearts are noted after the win screen is up, so the differences below come from
    // the purchase and not from the win.
    const int stars = save->getStarAllCount();
    const int hearts = HeartSystemUtil::getInstance()->getCurHearts();
    overlay->buyThreeStarLayerFun();
    auto* price = dynamic_cast<engine::Label*>(overlay->getChildByTag(GamePauseLayer::kPriceTag));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getString(), "500") << "the first three-star entry holds";
    // The result menu must be off while the dialog is open, or its buttons could be pressed
    // underneath. It is checked again after the purchase, when it has to be on.
    auto* resultMenu = dynamic_cast<engine::Menu*>(overlay->getChildByTag(GamePauseLayer::kResultMenuTag));
    EXPECT_FALSE(resultMenu->isEnabled());

    overlay->buyThreeStar(nullptr);
    EXPECT_EQ(save->getCurrentGold(), 0);
    EXPECT_EQ(save->getValueOf("CurrentGold"), 0);
    // In order: one three-star purchase (type 5) gained, 500 gold (type 0) spent, three hearts
    // (type 4) gained.
    EXPECT_EQ(queuedRecords(), "[{\"action\":1,\"count\":1,\"type\":5},{\"action\":0,\"count\":500,\"type\":0},"
                               "{\"action\":1,\"count\":3,\"type\":4}]\n");
    // One star was already won, so the total grows by 3 - 1 = 2.
    EXPECT_EQ(save->getStarAllCount(), stars + 2);
    EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), hearts + 3);
    EXPECT_EQ(save->getGiveHearts(), 3);
    // The three-star score is 3000 times the level, so level 12 gives 36000. The round, the stored
    // best and the stored last score must all take it.
    EXPECT_EQ(save->roundScore, 36000);
    const engine::RefPtr<CellData> stored = save->getCellInfoOf(12);
    EXPECT_EQ(stored->currentStar, 3);
    EXPECT_EQ(stored->bestScore, 36000);
    EXPECT_EQ(stored->lastScore, 36000);
    EXPECT_FALSE(save->isLockedLevel(13));

    EXPECT_EQ(overlay->getChildByTag(GamePauseLayer::kThreeStarMenuTag), nullptr) << "the dialog closed";
    EXPECT_TRUE(resultMenu->isEnabled());
    // The menu and one of its items share a tag. The item is looked up inside the menu, so the two
    // do not get mixed up.
    EXPECT_FALSE(resultMenu->getChildByTag(GamePauseLayer::kResultMenuTag)->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Label*>(overlay->getChildByTag(GamePauseLayer::kScoreTag))->getString(), "36000");
    EXPECT_EQ(timesPlayed("win3.mp3"), 1) << "the third star's sound comes at once";
    // By now the stars have played out. The third star's sound came with the purchase, so it must
    // not be heard a second time here.
    runSeconds(1.6f);
    EXPECT_EQ(timesPlayed("win2.mp3"), 1);
    EXPECT_EQ(timesPlayed("win3.mp3"), 1);
    EXPECT_EQ(overlay->heartsLabel->getString(), "×3");
}

// With 499 gold against a price of 500 the dialog and the gold must stay as they are, and the
// prompt goes on the overlay.
TEST_F(PurchaseAndReward, OneGoldShortOffersGoldForAVideoAndChargesNothing)
{
    winLevel12WithOneStar(499);
    overlay->buyThreeStarLayerFun();
    overlay->buyThreeStar(nullptr);
    CounterUtility* save = CounterUtility::getInstance();
    EXPECT_EQ(save->getCurrentGold(), 499);
    EXPECT_EQ(queuedRecords(), "null\n");
    EXPECT_NE(overlay->getChildByTag(GamePauseLayer::kThreeStarMenuTag), nullptr) << "the dialog stays";
    TipLayer* prompt = TipLayer::getInstance();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getParent(), overlay);
    EXPECT_EQ(prompt->getContentStr(), "");
    EXPECT_EQ(save->getVideoUpPersent(), 3);

    // Closed without a video: no purpose is left for a later map video.
    prompt->closeCB(nullptr);
    EXPECT_EQ(save->getVideoUpPersent(), 0);
}

// Level 8 offers the purchase without a price, so no price label is shown and the records hold no
// entry for gold.
TEST_F(PurchaseAndReward, LevelEightsFreePurchaseChargesNoGold)
{
    unlockLevelsUpTo(8);
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentGold(40);
    enterLevel(8, [](CellData& record) {
        record.currentStar = 2;
        record.lastScore = record.bScore;
    });
    // One heart was already given in this round. The purchase fills the number up to three, so the
    // record counts 2 and not 3.
    save->setGiveHearts(1);
    overlay->winLayer();
    runSeconds(1.0f);
    overlay->buyThreeStarLayerFun();
    EXPECT_EQ(overlay->getChildByTag(GamePauseLayer::kPriceTag), nullptr);
    overlay->buyThreeStar(nullptr);
    EXPECT_EQ(save->getCurrentGold(), 40);
    EXPECT_EQ(queuedRecords(), "[{\"action\":1,\"count\":1,\"type\":5},{\"action\":1,\"count\":2,\"type\":4}]\n");
    EXPECT_EQ(save->getGiveHearts(), 3);
}

// This test stores no prices, and the fall from 1000 to 600 shows a charge of 400.
TEST_F(PurchaseAndReward, BoughtOnTheFailScreenTheWinScreenTakesItsPlace)
{
    unlockLevelsUpTo(12);
    CounterUtility::getInstance()->setCurrentGold(1000);
    enterLevel(12);
    overlay->failLayer();
    runSeconds(1.0f);
    overlay->buyThreeStarLayerFun();
    overlay->buyThreeStar(nullptr);
    // The purchase is paid at once, but the fail screen stays up until the frames below have run.
    // Code that reads the screen right after buying still sees the fail screen.
    EXPECT_TRUE(overlay->isFailScreen);
    EXPECT_EQ(CounterUtility::getInstance()->getCurrentGold(), 600);
    runSeconds(0.6f);
    EXPECT_FALSE(overlay->isFailScreen);
    EXPECT_EQ(overlay->shownStars, 3);
    EXPECT_FALSE(CounterUtility::getInstance()->isLockedLevel(13));
    // Gives the win screen time to show its three stars, after which the third star's sound must
    // have been heard exactly once.
    runSeconds(2.5f);
    EXPECT_EQ(timesPlayed("win3.mp3"), 1);
}

// Each refused case changes one part of the accepted reply: the status, the item or the count. A
// refused reply must leave the stock alone and open no dialog.
TEST_F(PurchaseAndReward, AVideoRewardIsGrantedOnlyForAKnownItemAndASaneCount)
{
    const struct {
        const char* name;
        Json::Value reply;
        int colourBalls;  // added to the stored stock
        bool dialog;
    } cases[] = {
        {"three colour balls", bonus(1, 2, 3), 3, true},
        {"declined", bonus(0, 2, 3), 0, false},
        {"no item", bonus(1, 0, 3), 0, false},
        {"a negative count", bonus(1, 2, -5), 0, false},
        {"a count past reason", bonus(1, 2, 1000000000), 0, false},
        {"an unknown item", bonus(1, 9, 3), 0, false},
    };
    enterLevel(1);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CounterUtility* save = CounterUtility::getInstance();
        // The level is entered once for all the cases, so the stock and the overlay's children
        // carry over, and each case is measured against its own starting numbers.
        const int colourBalls = save->getCurrentColor();
        const std::size_t children = overlay->getChildrenCount();
        overlay->httpOnVideoShowEndRequestCB(nullptr, replyTo("ad_bonus.php", test.reply).get());
        EXPECT_EQ(save->getCurrentColor(), colourBalls + test.colourBalls);
        EXPECT_EQ(save->getValueOf("CurrentColor"), colourBalls + test.colourBalls);
        // The grant is not reported back as a record, since reporting it could count the same
        // three balls twice.
        EXPECT_EQ(queuedRecords(), "null\n") << "the server granted it itself";
        ASSERT_EQ(overlay->getChildrenCount(), children + (test.dialog ? 1 : 0));
        if (test.dialog) {
            // The dialog is the newest child of the overlay, so it is found at the end of the
            // list.
            const engine::Node* dialog = overlay->getChildren().back();
            EXPECT_TRUE(
                holdsFrame(dialog, engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("propItem2.png")));
            EXPECT_TRUE(holdsText(dialog, "×3"));
            runSeconds(0.5f);
            const auto* menu = dynamic_cast<const engine::Menu*>(dialog->getChildren().back());
            ASSERT_NE(menu, nullptr);
            // The balls are already in the stock before this press. The button is passed with the
            // item and the count, and the dialog has to be gone afterwards.
            overlay->getVideoRewardCB(menu->getChildren().front(), 2, 3);
            EXPECT_EQ(overlay->getChildrenCount(), children);
        }
    }
    EXPECT_EQ(missingLines(), std::vector<std::string>());
}

// Runs every grant against two starting amounts: one below the limit, where the amount must stop
// at the limit, and INT_MAX, where adding anything would overflow.
TEST_F(PurchaseAndReward, EveryGoldAndItemGrantInALevelSaturatesAtTheMostAPlayerCanHold)
{
    // Grants three of the given item through the reply handler. The fixture is captured, so the
    // overlay is looked up when the grant runs, after enterLevel has made it.
    const auto videoBonus = [this](int itemId) {
        overlay->httpOnVideoShowEndRequestCB(nullptr, replyTo("ad_bonus.php", bonus(1, itemId, 3)).get());
    };
    // Pointers to the save's getters and setters let one loop test gold and each stock in the same
    // way.
    const struct {
        const char* name;
        int (CounterUtility::*held)() const;
        void (CounterUtility::*setHeld)(int);
        const char* key;
        std::function<void()> grant;
    } cases[] = {
        {"a gold ball", &CounterUtility::getCurrentGold, &CounterUtility::setCurrentGold, "CurrentGold",
         [this] { hud->updateBoomSchedule(); }},
        {"the prompt's video", &CounterUtility::getCurrentGold, &CounterUtility::setCurrentGold, "CurrentGold",
         [this] {
             // The prompt is added but its video button is not pressed; ending a video while the
             // prompt is up is enough to pay the gold.
             overlay->addChild(TipLayer::create("Tip", "", [] {}), 100);
             GameNativeCallbacks::finishVideo();
         }},
        {"a video's bombs", &CounterUtility::getCurrentBoom, &CounterUtility::setCurrentBoom, "CurrentBoom",
         [videoBonus] { videoBonus(1); }},
        {"a video's colour balls", &CounterUtility::getCurrentColor, &CounterUtility::setCurrentColor,
         "CurrentColor", [videoBonus] { videoBonus(2); }},
        {"a video's path markers", &CounterUtility::getCurrentMock, &CounterUtility::setCurrentMock, "CurrentMock",
         [videoBonus] { videoBonus(3); }},
    };
    const struct {
        int held;
        int expected;
    } stocks[] = {
        {StockCount::kMax - 1, StockCount::kMax},
        // A save from before the limit neither grows nor overflows.
        {INT_MAX, INT_MAX},
    };
    enterLevel(1);
    CounterUtility* save = CounterUtility::getInstance();
    for (const auto& test : cases) {
        for (const auto& stock : stocks) {
            SCOPED_TRACE(std::string(test.name) + " onto " + std::to_string(stock.held));
            (save->*test.setHeld)(stock.held);
            // The stored key is set along with the value in memory, so both start equal and the
            // checks after the grant show that both were updated.
            save->setvalue(stock.held, test.key);
            test.grant();
            EXPECT_EQ((save->*test.held)(), stock.expected);
            EXPECT_EQ(save->getValueOf(test.key), stock.expected);
        }
    }
}

// Follows a reward request made without a user id: a login is sent first, its reply brings the id,
// and the reward is then asked for once.
TEST_F(PurchaseAndReward, ARewardAnsweredByALoginIsAskedOnceMoreAfterIt)
{
    enterLevel(1);
    Json::Value login(Json::objectValue);
    login["user_id"] = "player-7";
    overlay->videoShowEnd(true);
    // No server listens at the stage's address, so the login fails soon and is logged as
    // unanswered. The login's reply is then passed in by hand.
    waitForLog("login.php gave no answer", 1, 5.0f);
    ASSERT_EQ(timesLogged("login.php gave no answer"), 1) << "without a user id the channel logs in instead";
    EXPECT_EQ(timesLogged("ad_bonus.php"), 0);

    overlay->httpOnVideoShowEndRequestCB(nullptr, replyTo("login.php", login).get());
    EXPECT_EQ(CounterUtility::getInstance()->getUserId(), "player-7");
    waitForLog("ad_bonus.php gave no answer", 1, 5.0f);
    EXPECT_EQ(timesLogged("ad_bonus.php gave no answer"), 1);

    // The waiting reward was used up by the first login reply, so the same reply must not send a
    // second request.
    overlay->httpOnVideoShowEndRequestCB(nullptr, replyTo("login.php", login).get());
    // This wait is meant to run out: it gives a wrong second request half a second to show up in
    // the log.
    waitForLog("ad_bonus.php gave no answer", 2, 0.5f);
    EXPECT_EQ(timesLogged("ad_bonus.php gave no answer"), 1) << "a second login reply asks no more";
}

// The prompt must stay up while the video plays, and the gold comes when the video ends, together
// with the prompt's closing.
TEST_F(PurchaseAndReward, ThePromptsVideoPaysItsGoldWhenTheVideoEnds)
{
    enterLevel(1);
    CounterUtility* save = CounterUtility::getInstance();
    const int gold = save->getCurrentGold();
    TipLayer* prompt = TipLayer::create("Tip", "", [] {});
    overlay->addChild(prompt, 100);
    // Lets the prompt finish popping in before its video button is used.
    runSeconds(0.45f);
    prompt->addGoldByVideo(nullptr);
    EXPECT_EQ(videosStarted, 1);
    EXPECT_NE(TipLayer::getInstance(), nullptr);
    GameNativeCallbacks::finishVideo();
    EXPECT_EQ(TipLayer::getInstance(), nullptr);
    EXPECT_EQ(save->getCurrentGold(), gold + 300);
    EXPECT_EQ(save->getValueOf("CurrentGold"), gold + 300);
    // A single record is expected, with action 1 for gold gained. Unlike the items granted by a
    // server reply, this gold is recorded by the game itself.
    EXPECT_EQ(queuedRecords(), "[{\"action\":1,\"count\":300,\"type\":0}]\n");
    EXPECT_FALSE(log_->contains("GamePauseLayer: rewarded video")) << "the prompt's video is not the level's";
}

}  // namespace
