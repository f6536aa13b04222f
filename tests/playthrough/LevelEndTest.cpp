#include <string>
#include <vector>

#include "HostOutputs.h"
#include "PlayThrough.h"

// Levels started by `--level` on boards of the test's own, played to their
// end as a player does: each level ends once, and no hold of play can keep
// its end from coming.
namespace {

constexpr int kBubbleFieldTag = 152;
constexpr int kResultLayerTag = 156;
constexpr int kPausePanelTag = 1;
constexpr int kResultMenuTag = 14;
constexpr int kLevel = 2;

const std::vector<std::string> kFriendAlone = PlayThrough::friendAloneBoard();
// The friend below the top row, held by the first of three balls of the
// first shot's colour (1 while level 1 is the newest). The shot straight up
// takes the cell beside the friend and clears the three: the friend drops,
// which frees it, and is the placed ball's neighbour.
const std::vector<std::string> kFriendHungBesideTheShot =
    PlayThrough::emptyRowsBelow({"Nd0 Nd0 Nd0 No1 No1 No1 Nd0 Nd0 Nd0", "Nd0 Nd0 Nd0 Ky0 Nd0 Nd0 Nd0 Nd0 Nd0"});

struct HeldRun {
    const char* name;
    const char* script;
    std::vector<std::string> hostOptions;
};

}  // namespace

class LevelEnd : public PlayThrough {
protected:
    Json::Value playLevel(const std::string& run, const std::string& script, double seconds,
                          std::vector<std::string> extra = {})
    {
        extra.insert(extra.begin(), {"--level", std::to_string(kLevel)});
        return play(run, script, seconds, extra);
    }

    // The win screen over the emptied field, and no pause panel left in it.
    static bool showsWinScreen(const Json::Value& dump)
    {
        const Json::Value results = hosttest::childByTag(dump, kResultLayerTag);
        return results["visible"].asBool() && !results["children"].empty() &&
               findTag(results, kPausePanelTag).isNull() &&
               hosttest::childByTag(dump, kBubbleFieldTag)["children"].empty();
    }

    static int resultMenusOf(const Json::Value& dump)
    {
        const Json::Value results = hosttest::childByTag(dump, kResultLayerTag);
        int menus = 0;
        for (const Json::Value& child : results["children"]) {
            menus += child["tag"].asInt() == kResultMenuTag ? 1 : 0;
        }
        return menus;
    }
};

TEST_F(LevelEnd, WinWhilePlayIsHeld_ComesOnceThePlayerGoesBack)
{
    const std::vector<HeldRun> runs = {
        {"paused", "win-while-paused.txt", {}},
        {"away", "win-while-away.txt", {"--background-at", "3.05", "--foreground-at", "3.6"}},
    };
    for (const HeldRun& held : runs) {
        SCOPED_TRACE(held.name);
        writeMap(held.name, kLevel, kFriendAlone);
        const Json::Value dump = playLevel(held.name, held.script, 9.0, held.hostOptions);
        EXPECT_TRUE(showsWinScreen(dump));
        EXPECT_EQ(levelRowOf(held.name, kLevel + 1).locked, 0) << "the win is saved: the next level is open";
    }
}

TEST_F(LevelEnd, FriendFreedByADropBesideThePlacedBall_WinsOnce)
{
    writeMap("hung", kLevel, kFriendHungBesideTheShot);
    const Json::Value dump = playLevel("hung", "shot-up.txt", 9.0);
    EXPECT_TRUE(showsWinScreen(dump));
    EXPECT_EQ(resultMenusOf(dump), 1) << "one win screen";
    EXPECT_EQ(levelRowOf("hung", kLevel + 1).locked, 0);
    EXPECT_GT(levelRowOf("hung", kLevel).lastScore, 0) << "the three cleared balls scored";
    EXPECT_EQ(logOf("hung").find("already has a parent"), std::string::npos);
}
