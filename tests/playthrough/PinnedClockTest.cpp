#include <string>
#include <vector>

#include "HostOutputs.h"
#include "PlayThrough.h"

// Level 10, beyond the guided levels, started at once with the game clock
// pinned (--start-time): the shots' colours are drawn from the clock, so one
// touch script plays the level the same way on every run, here to its win.
namespace {

const char* const kScript = "level10-pinned-clock.txt";
const char* const kStartTime = "1767225600";
// One second later: another seed for the shots' colours.
const char* const kOtherStartTime = "1767225601";
constexpr int kLevel = 10;
// The script clears the field at about 43 s; the win screen is up by 50 s.
constexpr double kWonSeconds = 50.0;
constexpr double kMidLevelSeconds = 25.0;
constexpr int kBubbleFieldTag = 152;
constexpr int kShooterTag = 153;
constexpr int kResultLayerTag = 156;
constexpr int kResultScoreTag = 10;

std::vector<std::string> levelTenFrom(const std::string& startTime)
{
    return {"--level", std::to_string(kLevel), "--start-time", startTime};
}

}  // namespace

class PinnedClock : public PlayThrough {
protected:
    // The field and the shooter as the player sees them: each picture where it sits.
    static std::string boardOf(const Json::Value& dump)
    {
        std::string seen;
        for (const int tag : {kBubbleFieldTag, kShooterTag}) {
            seen += hosttest::childByTag(dump, tag).toStyledString();
        }
        return seen;
    }
};

TEST_F(PinnedClock, ScriptWinsLevelTen_AndTheWinIsSaved)
{
    const Json::Value dump = play("won", kScript, kWonSeconds, levelTenFrom(kStartTime));
    EXPECT_EQ(hosttest::childByTag(dump, kBubbleFieldTag)["children"].size(), 0u) << "the field is cleared";
    const Json::Value result = hosttest::childByTag(dump, kResultLayerTag);
    EXPECT_FALSE(holderOf(result, "win_back.png").isNull()) << "the win screen shows";
    const std::string score = hosttest::childByTag(result, kResultScoreTag)["text"].asString();
    ASSERT_FALSE(score.empty()) << "the win screen shows the score";

    const std::unique_ptr<SaveFileInspector> save = saveOf("won");
    const SaveFileInspector::LevelCell won = levelRow(*save, kLevel);
    EXPECT_EQ(std::to_string(won.bestScore), score);
    EXPECT_EQ(won.lastScore, won.bestScore);
    EXPECT_GE(won.currentStar, 1);
    EXPECT_EQ(levelRow(*save, kLevel + 1).locked, 0) << "the win unlocked the next level";
}

TEST_F(PinnedClock, SameStartTime_ReplaysTheLevelShotForShot)
{
    const std::string first = boardOf(play("first", kScript, kMidLevelSeconds, levelTenFrom(kStartTime)));
    const std::string again = boardOf(play("again", kScript, kMidLevelSeconds, levelTenFrom(kStartTime)));
    EXPECT_EQ(first, again) << "the same start time gives the same shots, so the same board";
    const std::string later = boardOf(play("later", kScript, kMidLevelSeconds, levelTenFrom(kOtherStartTime)));
    EXPECT_NE(first, later) << "the board follows the clock the script was pinned to";
}
