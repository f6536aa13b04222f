#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "GameServer.h"
#include "LevelStage.h"
#include "QfKeys.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/ServerAddress.h"
#include "foundation/CounterUtility.h"
#include "overlays/GamePauseLayer.h"

namespace {

// The in-level video reward against the game's own server on 127.0.0.1.
class VideoRewardServer : public LevelStage {
protected:
    void SetUp() override
    {
        LevelStage::SetUp();
        std::filesystem::create_directory(folder_->file("server-maps"));
        gameserver::GameServerSettings settings;
        settings.databasePath = folder_->file("server.sqlite");
        settings.mapsFolder = folder_->file("server-maps");
        settings.key = QfKeys::serverDataKey();
        settings.today = [] { return std::int64_t{19000}; };
        server = gameserver::GameServer::open(settings);
        ASSERT_TRUE(server);
        const int port = server->start("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        engine::ServerAddress::set("http://127.0.0.1:" + std::to_string(port) + "/services/");
        CounterUtility::getInstance()->setDeviceId("overlay-device-1");
    }

    void TearDown() override
    {
        // The client's kept-alive connections go first, or the server waits them out.
        engine::HttpClient::destroyInstance();
        server.reset();
        LevelStage::TearDown();
    }

    // Real-time frames until the overlay layer holds `children` children; false after 10 s.
    bool waitForChildren(std::size_t children)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (overlay->getChildrenCount() < children) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::unique_ptr<gameserver::GameServer> server;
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

}  // namespace
