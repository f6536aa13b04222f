#include <ctime>
#include <string>
#include <vector>

#include "HostOutputs.h"
#include "PlayThrough.h"

// A new player enters level 1 from the map and the application goes to the
// background while the level runs, and comes back: the level waits behind
// its pause menu, the hearts and their countdown are as they were, and play
// goes on from the menu.
namespace {

constexpr int kBubbleFieldTag = 152;
constexpr int kResultLayerTag = 156;
constexpr int kPausePanelTag = 1;
constexpr int kGuideZOrder = 6;

// The host's background and return, in game seconds.
constexpr double kAwayAt = 30.0;
constexpr double kBackAt = 35.0;
constexpr double kGuideAwayAt = 22.0;
constexpr double kGuideBackAt = 24.0;

std::vector<std::string> awayBetween(double away, double back)
{
    return {"--background-at", std::to_string(away), "--foreground-at", std::to_string(back)};
}

}  // namespace

class BackgroundPlay : public PlayThrough {
protected:
    // How far the field has crept down the screen.
    static double fieldHeight(const Json::Value& dump)
    {
        return hosttest::childByTag(dump, kBubbleFieldTag)["position"][1].asDouble();
    }

    static Json::ArrayIndex fieldNodeCount(const Json::Value& dump)
    {
        const Json::Value field = hosttest::childByTag(dump, kBubbleFieldTag);
        return field["children"].size();
    }

    static bool showsPauseMenu(const Json::Value& dump)
    {
        const Json::Value results = hosttest::childByTag(dump, kResultLayerTag);
        const Json::Value panel = findTag(results, kPausePanelTag);
        return results["visible"].asBool() && panel["frame"].asString() == "zanting_diban.png" &&
               panel["visible"].asBool();
    }

    static bool showsGuide(const Json::Value& dump)
    {
        for (const Json::Value& layer : dump["children"]) {
            if (layer["z"].asInt() == kGuideZOrder && layer["visible"].asBool()) {
                return true;
            }
        }
        return false;
    }

    int heartCountdownOf(const std::string& run) const { return std::stoi(savedValue(run, "HeartTime")); }
};

TEST_F(BackgroundPlay, AwayDuringPlay_LevelWaitsBehindPauseMenu_HeartsAndCountdownKept)
{
    const std::time_t firstLaunch = std::time(nullptr);
    const Json::Value away = play("away", "background.txt", kAwayAt + 3.0, awayBetween(kAwayAt, kBackAt));
    const Json::Value back = play("back", "background.txt", kBackAt + 5.0, awayBetween(kAwayAt, kBackAt));
    const Json::Value steady = play("steady", "background.txt", kAwayAt + 5.0);
    const std::time_t lastExit = std::time(nullptr);

    EXPECT_TRUE(showsPauseMenu(away)) << "the pause menu opens as the game leaves";
    EXPECT_TRUE(showsPauseMenu(back)) << "and is there on return";
    EXPECT_DOUBLE_EQ(fieldHeight(back), fieldHeight(away)) << "the field stood still while away and on return";
    EXPECT_LT(fieldHeight(steady), fieldHeight(away)) << "a level left alone creeps on";

    // Three hearts went on the level; the countdown to the next one stood
    // still while the game was away, and the game's own clock is saved.
    for (const std::string run : {"away", "back", "steady"}) {
        EXPECT_EQ(savedValue(run, "CurrentHeart"), "12") << run;
    }
    EXPECT_NEAR(heartCountdownOf("back"), heartCountdownOf("steady"), 1) << "five seconds away are not counted";
    const long savedClock = std::stol(savedValue("back", "LastTime"));
    EXPECT_GE(savedClock, static_cast<long>(firstLaunch));
    EXPECT_LE(savedClock, static_cast<long>(lastExit));
}

TEST_F(BackgroundPlay, BackFromBackground_ContinueAndShot_PlayGoesOn)
{
    const Json::Value back = play("back", "background.txt", kBackAt + 5.0, awayBetween(kAwayAt, kBackAt));
    // The script goes on from the pause menu at 41 s and shoots at 43 s.
    const Json::Value played = play("played", "background.txt", kBackAt + 10.0, awayBetween(kAwayAt, kBackAt));

    EXPECT_FALSE(hosttest::childByTag(played, kResultLayerTag)["visible"].asBool()) << "the pause menu closed";
    EXPECT_LT(fieldHeight(played), fieldHeight(back)) << "the field creeps again";
    EXPECT_EQ(fieldNodeCount(played), fieldNodeCount(back) + 1) << "the shot sticks in the field";
    EXPECT_EQ(savedValue("played", "CurrentHeart"), "12");
}

TEST_F(BackgroundPlay, AwayWithPauseMenuOpen_MenuStaysAndPlayStaysHeld)
{
    const Json::Value away = play("away", "background-paused.txt", kAwayAt + 1.0, awayBetween(kAwayAt, kBackAt));
    const Json::Value back = play("back", "background-paused.txt", kBackAt + 5.0, awayBetween(kAwayAt, kBackAt));

    EXPECT_TRUE(showsPauseMenu(away));
    EXPECT_TRUE(showsPauseMenu(back)) << "leaving the game does not close the menu";
    EXPECT_DOUBLE_EQ(fieldHeight(back), fieldHeight(away));
}

// While the level's guide talks, play is held with the pause button enabled;
// leaving the game then keeps it held, and the guide goes on on return.
TEST_F(BackgroundPlay, AwayDuringLevelGuide_GuideStaysAndPlayRunsWhenItEnds)
{
    const std::vector<std::string> away = awayBetween(kGuideAwayAt, kGuideBackAt);
    const Json::Value held = play("held", "background-guide.txt", kGuideBackAt + 2.0, away);
    const Json::Value guided = play("guided", "background-guide.txt", kGuideBackAt + 9.0, away);

    EXPECT_TRUE(showsGuide(held)) << "the guide waits for its taps";
    EXPECT_FALSE(showsGuide(guided));
    EXPECT_FALSE(hosttest::childByTag(guided, kResultLayerTag)["visible"].asBool());
    EXPECT_LT(fieldHeight(guided), fieldHeight(held)) << "play runs once the guide has ended";
}
