/*
 * Drives the gift popup over a recording map and a test server, and checks that a gift reaches the
 * save, the server's records, the report queue and the map's buttons alike. A test opens a
 * GiftLayer through the fixture, taps its receive button and lets settle() wait out the request
 * before it reads results. The novice and task gifts depend on the server's reply, while the pack
 * is granted whatever the server answers and its report waits in the queue until confirmed. State
 * carries over between the rows of a table, so the order of the rows matters.
 */
#include "ShopWorld.h"

#include "foundation/CounterUtility.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/GameJson.h"
#include "foundation/HttpGameData.h"
#include "foundation/StockCount.h"
#include "map/HttpLoading.h"
#include "map/LevelHud.h"
#include "foundation/ScreenAnimation.h"
#include "shop/GiftLayer.h"
#include "engine/HttpResponse.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

namespace {

// What a player holds: stored gold, hearts above the cap and the three item stocks.
struct Holdings {
    int gold = 0;
    // Counted from the cap, so a full set reads as 0 and anything less would be negative.
    int hearts = 0;
    int bombs = 0;
    int colours = 0;
    int markers = 0;

    // Compares every field, so a gift that touches a stock it should leave alone fails as well.
    bool operator==(const Holdings& other) const
    {
        return gold == other.gold && hearts == other.hearts && bombs == other.bombs && colours == other.colours &&
               markers == other.markers;
    }
};

// Lets a failed EXPECT_EQ print the fields by name; without it GoogleTest would show the struct's
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Holdings& held)
{
    return out << "{gold " << held.gold << ", hearts " << held.hearts << ", bombs " << held.bombs << ", colours "
               << held.colours << ", markers " << held.markers << "}";
}

// What the save holds, read back from the database rather than memory.
Holdings storedHoldings()
{
    CounterUtility* save = CounterUtility::getInstance();
    HeartSystemUtil* hearts = HeartSystemUtil::getInstance();
    // The values fill Holdings by position, so they must keep the order of its fields. With a cap
    // of 15, a player with 20 hearts reads as 5 here.
    return {save->getValueOf("CurrentGold"), hearts->getCurHearts() - hearts->getMaxHearts(),
            save->getValueOf("CurrentBoom"), save->getValueOf("CurrentColor"), save->getValueOf("CurrentMock")};
}

// Starts each test at the heart cap, which makes Holdings{} the reading of a save that no gift has
// touched.
class GiftPopup : public ShopWorld {
protected:
    void SetUp() override
    {
        ShopWorld::SetUp();
        // At the cap the timer adds nothing of its own, so every heart above
        // it is one a gift granted.
        HeartSystemUtil* hearts = HeartSystemUtil::getInstance();
        hearts->setCurHearts(hearts->getMaxHearts());
        hearts->setCurTime(0);
        hearts->saveTime();
    }

    // The gift pack reports of the queue file.
    std::size_t storedGiftReports() const
    {
        const std::string text = savedQueue();
        std::size_t count = 0;
        // Matches the start of a serialized gift pack report. It needs action and key_id side by
        // side, so a record with a count between them is not counted. Searching on from at + 1
        // steps past the last match, without which the loop would find the same one forever.
        for (std::size_t at = text.find("\"action\":1,\"key_id\":0"); at != std::string::npos;
             at = text.find("\"action\":1,\"key_id\":0", at + 1)) {
            ++count;
        }
        return count;
    }

    // Only the task gift is given a reply here, the body of newusertask.php that lists its
    // entries. The returned reference keeps the popup alive after it has left the stage, so a test
    // can still ask for its parent.
    engine::RefPtr<GiftLayer> open(GiftType type, std::vector<char>* reply = nullptr)
    {
        return show(GiftLayer::create(type, reply));
    }

    // Works upwards from level 2, so a later call with a higher level goes over the earlier ones
    // again: 8 and then 9 unlocks 2 to 8 twice and 9 once.
    static void unlockUpTo(int level)
    {
        for (int next = 2; next <= level; ++next) {
            CounterUtility::getInstance()->unlockLevel(next);
        }
    }

    std::vector<std::string> serverFlags() const { return serverRows("SELECT flag FROM player_flags ORDER BY flag"); }
};

}  // namespace

// The gift holds 108 gold, 5 hearts and 2 bombs, which are also the final holdings because the
// save starts from nothing. getNoviceGift() is true while the gift is still to be had, so false
// means taken.
TEST_F(GiftPopup, TheNoviceGiftIsAskedForThenGrantedAndTheMapsButtonGoes)
{
    engine::RefPtr<GiftLayer> gift = open(GiftTypeNovice);
    tap(gift->getReceiveButton());
    ASSERT_TRUE(settle(gift.get()));

    EXPECT_EQ(storedHoldings(), (Holdings{108, 5, 2, 0, 0}));
    EXPECT_FALSE(CounterUtility::getInstance()->getNoviceGift());
    EXPECT_EQ(map->getHud()->getNoviceGiftAnimation(), nullptr);
    EXPECT_FALSE(map->getHud()->getNoviceGiftName()->isVisible());
    EXPECT_FALSE(map->getHud()->getNoviceGiftItem()->isVisible());
    EXPECT_FALSE(map->getHud()->getNoviceGiftItem()->isEnabled());
    // The list is compared whole, so it also shows that no input call stands in it yet; "input on"
    // belongs to the popup's closing.
    EXPECT_EQ(map->calls, (std::vector<std::string>{"gold", "hearts"}));
    // The reward animation has taken the panel and its buttons away.
    EXPECT_EQ(gift->getGiftMenu(), nullptr);
    EXPECT_GT(gift->getRunningAnimationCount(), 0u);
}

// The first request goes to the server directly, so the server counts the gift as given while the
// save still offers it. The popup's own request is then refused: the offer leaves the map, but the
// popup stays open with its buttons enabled so the player can read why.
TEST_F(GiftPopup, ANoviceGiftTakenBeforeIsMarkedHereAndNotGrantedAgain)
{
    serverReply(Json::Value(Json::objectValue), "newusergift_get.php");
    engine::RefPtr<GiftLayer> gift = open(GiftTypeNovice);
    tap(gift->getReceiveButton());
    ASSERT_TRUE(settle(gift.get()));

    EXPECT_TRUE(showsText(gift.get(), "您已经领取过新手礼包,无法再次领取!"));
    EXPECT_EQ(storedHoldings(), Holdings{});
    EXPECT_FALSE(CounterUtility::getInstance()->getNoviceGift());
    EXPECT_EQ(map->getHud()->getNoviceGiftAnimation(), nullptr);
    EXPECT_EQ(gift->getParent(), map);
    EXPECT_TRUE(gift->getGiftMenu()->isEnabled());
}

// Passes each reply straight to the callback, so no request is involved. Only a boolean true under
// status grants the gift; the string "true" and a true is_get do not.
TEST_F(GiftPopup, TheNoviceGiftIsGrantedOnlyByAReplyThatSaysItWasGiven)
{
    const struct {
        const char* reply;
        bool isGranted;
    } cases[] = {
        {"{}", false},
        {R"({"status":false})", false},
        {R"({"status":"true"})", false},
        {R"({"is_get":true})", false},
        {R"({"status":true})", true},
    };
    // The granting row must stay last. Nothing is reset between rows, and after it the save holds
    // 108 gold and the gift is marked as taken, which would fail a row that expects neither.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.reply);
        engine::RefPtr<GiftLayer> gift = open(GiftTypeNovice);
        Json::Value body;
        GameJson::parse(test.reply, body);
        // The temporary response lives until the end of this full expression, so the raw pointer
        // taken from it is valid for the whole call.
        gift->httpOnNewgiftGetRequestCB(nullptr, reply("newusergift_get.php", 200, body).get());
        EXPECT_EQ(storedHoldings(), test.isGranted ? (Holdings{108, 5, 2, 0, 0}) : Holdings{});
        EXPECT_EQ(CounterUtility::getInstance()->getNoviceGift(), !test.isGranted);
        EXPECT_EQ(showsText(gift.get(), "网络无法连接,请重试!"), !test.isGranted);
        gift->removeFromParentAndCleanup(true);
    }
}

// The pack adds 666 gold, so from kMax - 100 a plain sum would end at kMax + 566.
TEST_F(GiftPopup, TheGiftPacksGoldSaturatesAtTheMostAPlayerCanHold)
{
    CounterUtility* save = CounterUtility::getInstance();
    // Sets the gold in memory and in the save, so the grant starts from the same number whichever
    // of the two it reads.
    save->setCurrentGold(StockCount::kMax - 100);
    save->setvalue(StockCount::kMax - 100, "CurrentGold");
    engine::RefPtr<GiftLayer> gift = open(GiftTypePack);
    tap(gift->getReceiveButton());
    ASSERT_TRUE(settle(gift.get()));
    EXPECT_EQ(save->getValueOf("CurrentGold"), StockCount::kMax);
}

// Takes four packs in a row without a reset. After row n the player holds n packs, and the queue
// holds one report for each row whose answer failed.
TEST_F(GiftPopup, TheGiftPackIsGrantedOnceAndItsReportIsQueuedWhenTheServerDoesNotTakeIt)
{
    const struct {
        const char* fault;  // "" for a server that takes the report
        const char* notify;
    } cases[] = {
        {"", "null\n"},
        {"status:500", "[{\"action\":1,\"key_id\":0,\"star\":0}]\n"},
        {"no-answer", "[{\"action\":1,\"key_id\":0,\"star\":0},{\"action\":1,\"key_id\":0,\"star\":0}]\n"},
        // Applied, and the answer lost: the report stays, and the server
        // knows its id when it comes again.
        {"lose-answer",
         "[{\"action\":1,\"key_id\":0,\"star\":0},{\"action\":1,\"key_id\":0,\"star\":0},"
         "{\"action\":1,\"key_id\":0,\"star\":0}]\n"},
    };
    int packs = 0;
    for (const auto& row : cases) {
        if (*row.fault != '\0') {
            server->get().setFault("gift_buy.php", *gameserver::Fault::parse(row.fault));
        }
        engine::RefPtr<GiftLayer> gift = open(GiftTypePack);
        // Reports left by earlier failing rows are still in the file, so only the difference shows
        // the one this tap adds.
        const std::size_t storedBefore = storedGiftReports();
        tap(gift->getReceiveButton());
        // Journaled before it goes out: a quit now leaves the report.
        EXPECT_EQ(storedGiftReports(), storedBefore + 1) << row.fault;
        // A second tap, and a tap that would reach the grant while the report
        // is still out, grant nothing more.
        tap(gift->getReceiveButton());
        gift->buy(nullptr, GiftTypePack);
        ASSERT_TRUE(settle(gift.get())) << row.fault;
        // Cleared only once the request has settled, so the fault is sure to have met it.
        server->get().clearFaults();
        ++packs;

        // After the third row this is 1998 gold, 30 hearts, 15 bombs and 15 markers.
        EXPECT_EQ(storedHoldings(), (Holdings{666 * packs, 10 * packs, 5 * packs, 0, 5 * packs})) << row.fault;
        EXPECT_EQ(queuedNotify(), row.notify) << row.fault;
        EXPECT_FALSE(CounterUtility::getInstance()->getItemGift()) << row.fault;
        EXPECT_EQ(gift->getGiftMenu(), nullptr) << "the reward animation runs either way";
    }
    // Two of the four reports are booked so far: the one answered normally and the one whose
    // answer was lost.
    EXPECT_EQ(serverRows("SELECT action, key_id, source FROM purchases"),
              (std::vector<std::string>{"1|0|gift_buy.php", "1|0|gift_buy.php"}));
    EXPECT_NE(savedQueue().find("{\"action\":1,\"key_id\":0,\"star\":0}"), std::string::npos);

    // The next start replays the three reports; the server books the two it
    // never had, and not the one whose answer was lost.
    restartServices();
    // Reads the queue file after the restart, so the replay below is built from what was stored
    // and not from what memory held.
    HttpGameData::getInstance()->loadHttpData();
    Json::Value replay(Json::objectValue);
    replay["data"] = HttpGameData::getInstance()->getHttpNotifyConfirm();
    serverReply(replay, "notify.php");
    EXPECT_EQ(serverRows("SELECT source FROM purchases"),
              (std::vector<std::string>{"gift_buy.php", "gift_buy.php", "notify.php", "notify.php"}));
}

// A player sees what a pack holds before taking it: each item's icon and
// count, the same list the grant hands out (the tests above).
TEST_F(GiftPopup, TheNoviceGiftAndTheGiftPackShowWhatTheyHold)
{
    const struct {
        GiftType type;
        std::vector<std::string> counts;
        std::vector<std::string> icons;
    } cases[] = {
        {GiftTypeNovice, {"×2", "×108", "×5"}, {"propItem1.png", "propItem0.png", "propItem4.png"}},
        {GiftTypePack, {"×5", "×5", "×666", "×10"}, {"propItem1.png", "propItem3.png", "propItem0.png", "propItem4.png"}},
    };
    for (const auto& row : cases) {
        engine::RefPtr<GiftLayer> gift = open(row.type);
        // Compared as an ordered list, so a changed order of the entries fails too; the icons are
        // checked only for being there.
        EXPECT_EQ(labelTexts(gift.get(), "buyprices.fnt"), row.counts) << row.type;
        for (const std::string& icon : row.icons) {
            EXPECT_GE(countPicture(gift.get(), icon), 1) << row.type << " " << icon;
        }
        EXPECT_EQ(countPicture(gift.get(), "propItem2.png"), 0) << "neither pack holds a colour ball";
        gift->removeFromParentAndCleanup(true);
    }
}

// Opens the popup twice on the same server body. At level 8 the entries show but the button is
// disabled; at level 9 the same list is granted: 500 gold, 3 each of the three items and 5 hearts.
TEST_F(GiftPopup, TheTaskRewardOpensAtLevelNineAndGrantsEveryBonusEntry)
{
    std::vector<char> task = serverReply(Json::Value(Json::objectValue), "newusertask.php");
    unlockUpTo(8);
    engine::RefPtr<GiftLayer> early = open(GiftTypeTask, &task);
    EXPECT_FALSE(early->getReceiveButton()->isEnabled());
    EXPECT_NE(early->getReceiveButton()->getDisabledImage(), nullptr);
    tap(early->getReceiveButton());
    // A request would have started the waiting overlay's show action on the popup, so its absence
    // shows that the tap sent nothing.
    EXPECT_EQ(early->getActionByTag(HttpLoading::kShowActionTag), nullptr);
    EXPECT_EQ(labelTexts(early.get(), "buyprices.fnt"),
              (std::vector<std::string>{"×500", "×3", "×3", "×3", "×5"}));
    for (const char* icon : {"propItem0.png", "propItem1.png", "propItem2.png", "propItem3.png", "propItem4.png"}) {
        EXPECT_EQ(countPicture(early.get(), icon), 1) << icon;
    }
    early->removeFromParentAndCleanup(true);

    unlockUpTo(9);
    engine::RefPtr<GiftLayer> gift = open(GiftTypeTask, &task);
    ASSERT_TRUE(gift->getReceiveButton()->isEnabled());
    tap(gift->getReceiveButton());
    ASSERT_TRUE(settle(gift.get()));

    EXPECT_EQ(storedHoldings(), (Holdings{500, 5, 3, 3, 3}));
    EXPECT_FALSE(CounterUtility::getInstance()->getNewGuideGift());
    // Unlike the novice gift, this one makes no hearts call; the exact list would fail on one.
    EXPECT_EQ(map->calls, (std::vector<std::string>{"gold", "task bar"}));
    EXPECT_EQ(serverFlags().size(), 1u) << "the server paid the task once";
}

// The third heart leaves at 0.4 s, lands at 1.2 s and its burst ends at 1.7 s. The popup must
// therefore still be on the map at 1.6 s and gone at 1.8 s. Starting the animation directly keeps
// the server's answer time out of the sum.
TEST_F(GiftPopup, ThePopupClosesWhenTheThirdHeartHasLandedAndFreesWhatStillRuns)
{
    engine::RefPtr<GiftLayer> gift = open(GiftTypePack);
    gift->buySuccessAni();
    // Hearts leave 0.2 s apart and fly 0.8 s; the last one's burst lasts 0.5 s.
    runSeconds(1.6f);
    EXPECT_EQ(gift->getParent(), map);
    runSeconds(0.2f);
    EXPECT_EQ(gift->getParent(), nullptr);
    EXPECT_EQ(map->calls.back(), "input on");
    EXPECT_TRUE(map->isLevelLayerTouchEnabled());
}

TEST_F(GiftPopup, APopupClosedDuringItsRewardAnimationTakesItsAnimationsWithIt)
{
    engine::RefPtr<GiftLayer> gift = open(GiftTypePack);
    gift->buySuccessAni();
    // Just before the third heart lands at 1.2 s, so the animation is cut off in mid-flight.
    runSeconds(1.1f);
    ASSERT_GT(gift->getRunningAnimationCount(), 0u);
    gift->close(nullptr);
    // Gives up the test's own reference, which would otherwise keep the popup alive and hide a
    // late callback into it.
    gift = nullptr;
    // Nothing the popup started may run on, or call back into it.
    runSeconds(2.0f);
    EXPECT_TRUE(map->isLevelLayerTouchEnabled());
}
