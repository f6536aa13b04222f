#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "LocalGameServer.h"
#include "LevelStage.h"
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
