#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "LocalGameServer.h"
#include "LevelStage.h"
#include "QueueStoreBlock.h"
#include "engine/Director.h"
#include "engine/HttpResponse.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ServerAddress.h"
#include "foundation/CounterUtility.h"
#include "foundation/HttpEndpoint.h"
#include "foundation/HttpGameData.h"
#include "foundation/HttpUtil.h"
#include "map/LevelScene.h"
#include "overlays/GamePauseLayer.h"
#include "play/GameScene.h"
#include "shop/PopupParts.h"

namespace {

// The in-level video reward against the game's own server on 127.0.0.1.
class VideoRewardServer : public LevelStage {
protected:
    void SetUp() override
    {
        LevelStage::SetUp();
        server = std::make_unique<LocalGameServer>(folder_->file("server.sqlite"), folder_->file("server-maps"));
        ASSERT_GT(server->port(), 0);
        engine::ServerAddress::set(server->address() + "/services/");
        CounterUtility::getInstance()->setDeviceId("overlay-device-1");
    }

    void TearDown() override
    {
        server.reset();
        LevelStage::TearDown();
    }

    // Real-time frames until the overlay layer holds `children` children; false after 10 s.
    bool waitForChildren(std::size_t children)
    {
        return waitFor([this, children] { return overlay->getChildrenCount() >= children; });
    }

    // Real-time frames until the condition holds; false after 10 s.
    static bool waitFor(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // A new account on the server for this device, so its first level video pays one bomb.
    static bool logInAs(const std::string& device)
    {
        CounterUtility* save = CounterUtility::getInstance();
        save->setUserId("");
        save->setDeviceId(device);
        HttpUtil::getInstance()->httpLogin([](engine::HttpClient*, engine::HttpResponse*) {});
        return waitFor([save] { return !save->getUserId().empty(); });
    }

    // The win screen of level 1 once its stars and effects have played.
    engine::Menu* showWinScreen(const std::function<void()>& win)
    {
        enterLevel(1);
        win();
        runSeconds(6.0f);
        return dynamic_cast<engine::Menu*>(overlay->getChildByTag(GamePauseLayer::kResultMenuTag));
    }

    // The win video of level 1 on a new account, whose answer the server
    // loses after granting it; the win screen's buttons come back.
    void watchWithTheAnswerLost(const std::string& device)
    {
        ASSERT_TRUE(logInAs(device));
        engine::Menu* buttons = showWinScreen([this] { scene->gameWin(); });
        ASSERT_NE(buttons, nullptr);
        ASSERT_TRUE(server->get().setFault("ad_bonus.php", *gameserver::Fault::parse("lose-answer")));
        overlay->videoShowEnd(true);
        ASSERT_FALSE(buttons->isEnabled());
        ASSERT_TRUE(waitFor([buttons] { return buttons->isEnabled(); }));
        server->get().clearFaults();
    }

    std::unique_ptr<LocalGameServer> server;
};

TEST_F(VideoRewardServer, AWatchedVideoLogsInAsksAgainAndShowsTheServersBonus)
{
    enterLevel(1);
    CounterUtility* save = CounterUtility::getInstance();
    ASSERT_EQ(save->getUserId(), "");
    const int bombs = save->getCurrentBoom();
    const int colourBalls = save->getCurrentColor();
    const std::size_t children = overlay->getChildrenCount();

    overlay->videoShowEnd(true);
    ASSERT_TRUE(waitForChildren(children + 1)) << log_->text();
    EXPECT_NE(save->getUserId(), "");
    // The server's first level video pays one bomb.
    EXPECT_EQ(save->getCurrentBoom(), bombs + 1);
    EXPECT_EQ(save->getValueOf("CurrentBoom"), bombs + 1);
    EXPECT_EQ(queuedRecords(), "null\n");
    EXPECT_TRUE(HttpGameData::getInstance()->getQueueRoot().get("notify", Json::Value()).empty())
        << "the answer settles the video's report";
    bool showsCount = false;
    for (const engine::Node* child : overlay->getChildren().back()->getChildren()) {
        const auto* label = dynamic_cast<const engine::Label*>(child);
        showsCount = showsCount || (label != nullptr && label->getString() == "×1");
    }
    EXPECT_TRUE(showsCount);

    // The next video, with the user id known, goes straight to the reward.
    overlay->videoShowEnd(true);
    ASSERT_TRUE(waitForChildren(children + 2));
    EXPECT_EQ(save->getCurrentColor(), colourBalls + 1) << "the second level video pays a colour ball";
}

// The client posts a request once more when its connection dies before the
// answer; the server counts the video once all the same, so the next video
// pays the second reward of the list (a colour ball), not the third.
TEST_F(VideoRewardServer, AVideoWhoseAnswerIsLostIsCountedOnceOnTheServer)
{
    CounterUtility* save = CounterUtility::getInstance();
    const int colourBalls = save->getCurrentColor();
    const int markers = save->getCurrentMock();
    ASSERT_NO_FATAL_FAILURE(watchWithTheAnswerLost("answer-lost"));
    const std::size_t children = overlay->getChildrenCount();

    overlay->videoShowEnd(true);
    ASSERT_TRUE(waitForChildren(children + 1)) << log_->text();
    EXPECT_EQ(save->getCurrentColor(), colourBalls + 1);
    EXPECT_EQ(save->getCurrentMock(), markers);
}

// The server granted the video while its answer was lost: the report
// journaled before the request stays for the next start, whose replay
// through "notify.php" grants the reward once.
TEST_F(VideoRewardServer, AVideoWhoseAnswerIsLostIsGrantedOnceWhenTheNextStartReplaysIt)
{
    CounterUtility* save = CounterUtility::getInstance();
    const int bombs = save->getCurrentBoom();
    ASSERT_NO_FATAL_FAILURE(watchWithTheAnswerLost("replayed"));
    ASSERT_EQ(save->getValueOf("CurrentBoom"), bombs);
    ASSERT_EQ(HttpGameData::getInstance()->getQueueRoot().get("notify", Json::Value()).size(), 1u);

    HttpGameData::destroyInstance();
    HttpGameData* queue = HttpGameData::getInstance();
    queue->setGrantReplay(&PopupParts::grantItem);
    queue->loadHttpData();
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        Json::Value body(Json::objectValue);
        body["data"] = queue->getHttpNotifyConfirm();
        if (body["data"].isNull()) {
            continue;
        }
        std::vector<char> reply;
        bool isAnswered = false;
        HttpUtil::getInstance()->httpCommonRequest(
            body, HttpEndpoint::notify,
            [&](engine::HttpClient*, engine::HttpResponse* response) {
                reply = *response->getResponseData();
                isAnswered = true;
            },
            true);
        ASSERT_TRUE(waitFor([&isAnswered] { return isAnswered; }));
        EXPECT_TRUE(queue->resetHttpNotifyConfirm(&reply));
    }
    EXPECT_EQ(save->getValueOf("CurrentBoom"), bombs + 1) << "the first level video pays one bomb, once";
    EXPECT_TRUE(queue->getHttpNotifyConfirm().isNull());
}

// The reward is granted, but the report's removal from the queue cannot be
// stored: the next start replays the report, and the server names the
// reward under its id once more. The save took it already, so the replay
// grants nothing, and the report leaves the queue.
TEST_F(VideoRewardServer, AVideoRewardGrantedWhoseReportStayedQueuedIsNotGrantedAgainByTheReplay)
{
    ASSERT_TRUE(logInAs("report-stayed"));
    engine::Menu* buttons = showWinScreen([this] { scene->gameWin(); });
    ASSERT_NE(buttons, nullptr);
    CounterUtility* save = CounterUtility::getInstance();
    const int bombs = save->getValueOf("CurrentBoom");
    overlay->videoShowEnd(true);
    {
        const QueueStoreBlock block(folder_->path());
        ASSERT_TRUE(waitFor([buttons] { return buttons->isEnabled(); }));
    }
    EXPECT_EQ(save->getValueOf("CurrentBoom"), bombs + 1);
    ASSERT_EQ(HttpGameData::getInstance()->getQueueRoot().get("notify", Json::Value()).size(), 1u)
        << "its removal was not stored";

    HttpGameData::destroyInstance();
    ASSERT_TRUE(replayAtTheNextStart(&PopupParts::grantItem));
    EXPECT_EQ(save->getValueOf("CurrentBoom"), bombs + 1) << "the first level video pays one bomb, once";
    EXPECT_TRUE(HttpGameData::getInstance()->getHttpNotifyConfirm().isNull());
}

// The win screen's buttons lead out of the level: while the reward of its
// video is on the way they take no touch, and every end of the request
// gives them back.
TEST_F(VideoRewardServer, WhileTheVideoRewardIsOnItsWayTheWinScreenTakesNoTouch)
{
    const struct {
        const char* name;
        const char* fault;
        std::size_t dialogs;
    } cases[] = {
        {"granted", "delay:300", 1},
        {"refused with 500", "delay:300,status:500", 0},
        {"no answer", "delay:300,no-answer", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(logInAs(std::string("win-screen-") + test.name));
        engine::Menu* buttons = showWinScreen([this] { scene->gameWin(); });
        ASSERT_NE(buttons, nullptr);
        ASSERT_TRUE(buttons->isEnabled());
        ASSERT_TRUE(server->get().setFault("ad_bonus.php", *gameserver::Fault::parse(test.fault)));
        const std::size_t children = overlay->getChildrenCount();

        overlay->videoShowEnd(true);
        EXPECT_FALSE(buttons->isEnabled());
        const engine::Node* next = buttons->getChildren().at(1);
        tap(buttons->convertToWorldSpace(next->getPosition()));
        runFrames(1);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene) << "the tap on next leaves nothing";
        EXPECT_TRUE(waitFor([buttons] { return buttons->isEnabled(); }));
        EXPECT_EQ(overlay->getChildrenCount(), children + test.dialogs);
        server->get().clearFaults();
        tap(buttons->convertToWorldSpace(next->getPosition()));
        runFrames(2);
        EXPECT_NE(engine::Director::getInstance()->getRunningScene(), scene) << "with the buttons back, next leaves";
    }
}

// The three-star dialog holds the win screen's buttons too (level 8's guide
// opens it by itself): the buttons come back once both have ended, in
// either order.
TEST_F(VideoRewardServer, TheWinScreenWaitsForBothTheThreeStarDialogAndTheReward)
{
    for (const bool closesFirst : {true, false}) {
        SCOPED_TRACE(closesFirst ? "the dialog closes first" : "the reward comes first");
        ASSERT_TRUE(logInAs(closesFirst ? "three-star-first" : "reward-first"));
        engine::Menu* buttons = showWinScreen([this] { scene->gameWin(); });
        ASSERT_NE(buttons, nullptr);
        ASSERT_TRUE(server->get().setFault("ad_bonus.php", *gameserver::Fault::parse("delay:300")));
        const int bombs = CounterUtility::getInstance()->getCurrentBoom();
        overlay->videoShowEnd(true);
        overlay->buyThreeStarLayerFun();
        const auto rewardIn = [bombs] { return CounterUtility::getInstance()->getCurrentBoom() == bombs + 1; };
        if (closesFirst) {
            overlay->buyThreeStarClose(nullptr);
            EXPECT_FALSE(buttons->isEnabled());
            ASSERT_TRUE(waitFor(rewardIn));
        } else {
            ASSERT_TRUE(waitFor(rewardIn));
            EXPECT_FALSE(buttons->isEnabled());
            overlay->buyThreeStarClose(nullptr);
        }
        EXPECT_TRUE(buttons->isEnabled());
        server->get().clearFaults();
    }
}

// The level left while the server grants the reward of its win video (its
// buttons are off then, so the scene is left as any other way out leaves
// it): the save keeps the reward, whether or not the win sent its level report.
TEST_F(VideoRewardServer, LeavingTheLevelWhileTheVideoRewardIsOnItsWayKeepsTheReward)
{
    const struct {
        const char* name;
        std::function<void(GameScene&, GamePauseLayer&)> win;
    } cases[] = {
        {"a win, which sends the level report", [](GameScene& level, GamePauseLayer&) { level.gameWin(); }},
        {"a win bought on the fail screen, which sends none",
         [](GameScene& level, GamePauseLayer& pause) {
             level.gameFail();
             runSeconds(1.0f);
             CounterUtility::getInstance()->setCurrentGold(10000);
             pause.buyThreeStarLayerFun();
             pause.buyThreeStar(nullptr);
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(logInAs(std::string("leaving-") + test.name));
        ASSERT_NE(showWinScreen([this, &test] { test.win(*scene, *overlay); }), nullptr);
        CounterUtility* save = CounterUtility::getInstance();
        const int bombs = save->getCurrentBoom();
        ASSERT_TRUE(server->get().setFault("ad_bonus.php", *gameserver::Fault::parse("delay:300")));
        overlay->videoShowEnd(true);
        scene->backToLevel();
        runFrames(2);
        ASSERT_EQ(GamePauseLayer::getInstance(), nullptr) << "the level has gone";
        ASSERT_NE(dynamic_cast<LevelScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);

        EXPECT_TRUE(waitFor([save, bombs] { return save->getValueOf("CurrentBoom") == bombs + 1; }))
            << save->getValueOf("CurrentBoom");
        EXPECT_TRUE(log_->contains("ad_bonus.php: the reply came after the level had gone; the reward is kept"))
            << log_->text();
        server->get().clearFaults();
    }
}

}  // namespace
