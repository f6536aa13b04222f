/*
 * Plays a level to its end against a local server and counts the reports the game sends. The game
 * talks to a proxy, which records each request and stands in front of the server, and the fixture
 * logs in first so that a report has a user id to carry. Two clocks are in use: level events
 * advance by simulated frames, while network answers need real time and waitFor. The absence of a
 * request can't be waited for, so it is checked after a fixed pause.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LocalGameServer.h"
#include "PlayWorld.h"
#include "RecordingProxy.h"
#include "TempFolder.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "board/LogicNode.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/MainThread.h"
#include "engine/ServerAddress.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/HttpUtil.h"
#include "overlays/GamePauseLayer.h"
#include "play/Ball.h"
#include "play/Bullet.h"
#include "play/GameBallLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameEffectsLayer.h"
#include "play/GameScene.h"

namespace {

using playtest::fullBoard;
using playtest::PlayTest;
using playtest::PlayWorld;

// The level's end against the game's own server on 127.0.0.1, each request
// seen by a recording proxy in front of it.
class LevelReportServer : public PlayTest {
protected:
    void SetUp() override
    {
        // The server needs its port before the proxy can point to it, and the game needs the
        // proxy's address before it logs in. A fatal failure here makes the test framework skip
        // the test body but still run TearDown.
        PlayTest::SetUp();
        PlayWorld::resetSave();
        server_ = std::make_unique<LocalGameServer>(folder_.file("server.sqlite"), folder_.file("maps"));
        ASSERT_GT(server_->port(), 0);
        proxy_ = std::make_unique<RecordingProxy>(server_->port());
        engine::ServerAddress::set(proxy_->baseAddress());
        CounterUtility::getInstance()->setDeviceId("level-report-device");
        logIn();
    }
    void TearDown() override
    {
        // The client goes first, while the proxy and server it may be talking to still exist; then
        // the proxy, then the server behind it.
        engine::HttpClient::destroyInstance();
        proxy_.reset();
        server_.reset();
        PlayTest::TearDown();
        // Login stored a user id in the save, which must not reach later tests.
        PlayWorld::resetSave();
    }

    void logIn()
    {
        HttpUtil::getInstance()->httpLogin([](engine::HttpClient* client, engine::HttpResponse* response) {
            HttpUtil::getInstance()->httpOnLoginHttpRequest(client, response);
        });
        // The user id marks a finished login. This works because SetUp has cleared the save; an id
        // left from before would end the wait at once.
        ASSERT_TRUE(waitFor([] { return !CounterUtility::getInstance()->getUserId().empty(); }));
    }
    // Frames of real time until the condition holds; false after 10 s.
    static bool waitFor(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            // Answers are handed over as pending main-thread work, so without this call the login
            // callback would not run and the wait would time out.
            engine::MainThread::runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The login passes through the same proxy, so requests are counted by endpoint rather than in
    // total.
    int levelReports() const
    {
        int reports = 0;
        for (const RecordingProxy::Request& request : proxy_->requests()) {
            reports += request.endpoint == "level.php" ? 1 : 0;
        }
        return reports;
    }
    // Game time until the field has ended the level; false after `most` seconds.
    bool runUntilEnded(float most) const
    {
        // 60 frames make a second, so 3 s is at most 180 frames, and none if the level has already
        // ended.
        for (int frame = 0; frame < static_cast<int>(most * 60.0f) && !scene_->ballLayer->hasLevelEnded; ++frame) {
            PlayWorld::runFrames(1);
        }
        return scene_->ballLayer->hasLevelEnded;
    }

    // Declared before the server and so destroyed after it, as the server's database and maps lie
    // in this folder.
    TempFolder folder_{"level-report"};
    std::unique_ptr<LocalGameServer> server_;
    std::unique_ptr<RecordingProxy> proxy_;
};

TEST_F(LevelReportServer, Win_TwoSecondsAfterTheFriendIsFreedRecordsReportsOnceAndShowsTheWin)
{
    scene_ = PlayWorld::enterLevel(playtest::friendOnlyBoard(), 2);
    ASSERT_NE(scene_, nullptr);
    PlayWorld::runSeconds(2.5f);
    GameBulletLayer* launcher = scene_->bulletLayer;
    launcher->aimPoint = launcher->currentBullet->getPosition() + engine::Vec2(0.0f, 100.0f);
    launcher->onTouchEnded(nullptr, nullptr);
    ASSERT_TRUE(runUntilEnded(3.0f)) << "the shot straight up frees the friend";

    CounterUtility* save = CounterUtility::getInstance();
    EXPECT_FALSE(scene_->ballLayer->friendBall->isVisible());
    EXPECT_GT(scene_->effectsLayer->getChildrenCount(), 0u) << "the friend's freedom shows";
    EXPECT_NE(launcher->cheerAnimation->getRootNode()->getParent(), nullptr) << "the gunner cheers";
    // The win comes 2 s after the level ends. At 1.95 s nothing may be saved, shown or sent; the
    // 0.1 s that follows crosses the mark.
    PlayWorld::runSeconds(1.95f);
    EXPECT_FALSE(scene_->pauseOverlayLayer->isVisible());
    EXPECT_EQ(save->currentRoundInfo->lastScore, 0);
    EXPECT_EQ(levelReports(), 0);

    PlayWorld::runSeconds(0.1f);
    EXPECT_EQ(save->clearPercent, 100);
    EXPECT_EQ(save->currentRoundInfo->lastScore, save->roundScore);
    const engine::RefPtr<CellData> next = save->getCellInfoOf(3);
    EXPECT_FALSE(next->locked);
    EXPECT_TRUE(scene_->pauseOverlayLayer->isVisible());
    EXPECT_FALSE(scene_->pauseOverlayLayer->isFailScreen);

    // The report needs no answer and the scene goes on; wait for it in real time.
    ASSERT_TRUE(waitFor([this] { return levelReports() > 0; }));
    // One report has been seen; the extra 200 ms gives a second one time to arrive before the
    // exact count.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(levelReports(), 1);
    for (const RecordingProxy::Request& request : proxy_->requests()) {
        if (request.endpoint == "level.php") {
            EXPECT_NE(request.body.find("\"user_id\":\"" + save->getUserId() + "\""), std::string::npos)
                << request.body;
        }
    }
    EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForConnect(), 3);
}

TEST_F(LevelReportServer, Fail_SendsNoReport)
{
    scene_ = PlayWorld::enterLevel(fullBoard(4, 9, "No2"), 2);
    ASSERT_NE(scene_, nullptr);
    // No shot is fired: the field fails by itself.
    ASSERT_TRUE(runUntilEnded(3.0f));
    // The fail screen comes 1.5 s after the end, so 1.6 s is past the moment at which a report
    // could go out with it.
    PlayWorld::runSeconds(1.6f);
    EXPECT_TRUE(scene_->pauseOverlayLayer->isFailScreen);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    engine::MainThread::runPending();
    EXPECT_EQ(levelReports(), 0);
}

}  // namespace
