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
constexpr int kLevel = 2;

std::vector<std::string> emptyRowsBelow(const std::vector<std::string>& topRows)
{
    std::vector<std::string> rows(12, "Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0");
    std::copy(topRows.begin(), topRows.end(), rows.begin());
    return rows;
}

const std::vector<std::string> kFriendAlone = emptyRowsBelow({"Nd0 Nd0 Nd0 Nd0 Ky0 Nd0 Nd0 Nd0 Nd0"});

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
