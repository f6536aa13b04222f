#include <string>
#include <vector>

#include "HostOutputs.h"
#include "PlayThrough.h"

// A new player enters level 1 from the map, leaves it alone until the field
// reaches the dead line, and replays it from the fail screen: back through
// the map's entry dialog of level 1 into the same level, for three hearts more.
namespace {

const char* const kScript = "fail-replay.txt";
constexpr int kBubbleFieldTag = 152;
constexpr int kResultLayerTag = 156;
constexpr int kHudTag = 155;
// Left alone, level 1 shows its fail screen at about 119.5 s; the replayed
// level runs exactly 120 s behind the first one.
constexpr double kFailScreenShown = 123.0;
constexpr double kReplayLag = 120.0;
constexpr double kEntryDialogShown = 131.0;
constexpr double kFirstLevelSettled = 28.0;
constexpr double kPlayerShot = 149.05;

}  // namespace

class FailReplay : public PlayThrough {
protected:
    static bool isShownPicture(const Json::Value& node, const std::string& picture)
    {
        const std::string texture = node["texture"].asString();
        const std::string ending = "/" + picture;
        return texture.size() >= ending.size() && texture.compare(texture.size() - ending.size(), ending.size(), ending) == 0 &&
               node["visible"].asBool();
    }

    static bool showsPicture(const Json::Value& layer, const std::string& picture)
    {
        return !findNode(layer, [&picture](const Json::Value& node) {
                    return isShownPicture(node, picture);
                }).isNull();
    }

    // The bubbles of the field, in order, each where it sits in the field.
    static std::string bubblesOf(const Json::Value& dump)
    {
        const Json::Value field = hosttest::childByTag(dump, kBubbleFieldTag);
        std::string seen;
        for (const Json::Value& child : field["children"]) {
            seen += child["frame"].asString() + "@" + child["position"].toStyledString();
        }
        return seen;
    }

    static int bubbleCountOf(const Json::Value& dump)
    {
        const Json::Value field = hosttest::childByTag(dump, kBubbleFieldTag);
        int count = 0;
        for (const Json::Value& child : field["children"]) {
            count += child["frame"].asString().rfind("No", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    // The field as the player sees it: where it has crept to, and its bubbles.
    static std::string fieldOf(const Json::Value& dump)
    {
        return hosttest::childByTag(dump, kBubbleFieldTag)["position"].toStyledString() + bubblesOf(dump);
    }

    // The entry dialog of `level` over the map.
    static bool showsEntryDialogOf(const Json::Value& dump, int level)
    {
        const Json::Value back = findNode(dump, [](const Json::Value& node) {
            return node["frame"].asString() == "start_game_back.png" && node["visible"].asBool();
        });
        const Json::Value number = findNode(dump, [](const Json::Value& node) {
            return node["font"].asString() == "guankashu.fnt";
        });
        return !back.isNull() && number["text"].asString() == std::to_string(level);
    }

    static bool isPauseButtonEnabled(const Json::Value& dump)
    {
        const Json::Value pauseItem = findNode(hosttest::childByTag(dump, kHudTag), [](const Json::Value& node) {
            return node.isMember("item") && !findNode(node, [](const Json::Value& image) {
                                                  return image["frame"].asString() == "zanting1.png";
                                              }).isNull();
        });
        return pauseItem["enabled"].asBool();
    }

    // What a lost level leaves: level 1 open but without a score or a star,
    // level 2 still locked, and nothing reported to the server.
    void expectLevelOneUnscored(const std::string& run)
    {
        const std::unique_ptr<SaveFileInspector> save = saveOf(run);
        const SaveFileInspector::LevelCell first = levelRow(*save, 1);
        EXPECT_EQ(first.locked, 0);
        EXPECT_EQ(first.bestScore, 0);
        EXPECT_EQ(first.lastScore, 0);
        EXPECT_EQ(first.currentStar, 0);
        EXPECT_EQ(levelRow(*save, 2).locked, 1);
        EXPECT_TRUE(serverRows("SELECT user_id, level FROM level_reports").empty());
    }
};

TEST_F(FailReplay, LevelLeftAlone_ShowsFailScreen_AndKeepsLevelUnscored)
{
    const Json::Value dump = play("failed", kScript, kFailScreenShown);

    const Json::Value results = hosttest::childByTag(dump, kResultLayerTag);
    EXPECT_TRUE(results["visible"].asBool());
    EXPECT_TRUE(showsPicture(results, "Failure.png"));
    EXPECT_TRUE(showsPicture(results, "chongwan.png")) << "the replay button";
    EXPECT_FALSE(showsPicture(results, "xiayiguan.png")) << "a fail has no next button";
    EXPECT_TRUE(hosttest::childByTag(dump, kBubbleFieldTag)["children"].empty()) << "the lost field is cleared away";

    EXPECT_EQ(savedValue("failed", "CurrentHeart"), "12");
    expectLevelOneUnscored("failed");
}

TEST_F(FailReplay, ReplayFromFailScreen_StartsLevelAfresh_ForThreeHeartsMore)
{
    const Json::Value dialog = play("dialog", kScript, kEntryDialogShown);
    EXPECT_TRUE(showsEntryDialogOf(dialog, 1)) << "the replay button opens the map with the level's entry dialog";
    EXPECT_EQ(savedValue("dialog", "CurrentHeart"), "12") << "the replay button itself spends nothing";

    const Json::Value firstStart = play("first", kScript, kFirstLevelSettled);
    const Json::Value replayed = play("replayed", kScript, kFirstLevelSettled + kReplayLag);

    EXPECT_EQ(fieldOf(replayed), fieldOf(firstStart)) << "the replay begins with the field the level began with";
    EXPECT_EQ(hosttest::childByTag(replayed, kHudTag), hosttest::childByTag(firstStart, kHudTag))
        << "and with the score, stars and items of a level begun";
    EXPECT_FALSE(hosttest::childByTag(replayed, kResultLayerTag)["visible"].asBool());
    EXPECT_TRUE(isPauseButtonEnabled(replayed)) << "play runs";
    EXPECT_EQ(savedValue("replayed", "CurrentHeart"), "9");

    const Json::Value shot = play("shot", kScript, kPlayerShot + 1.5);
    EXPECT_EQ(bubbleCountOf(shot), bubbleCountOf(replayed) + 1) << "the player's own shot sticks in the field";
    EXPECT_FALSE(hosttest::childByTag(shot, kResultLayerTag)["visible"].asBool());
    expectLevelOneUnscored("shot");

    // The spends wait in the queue until the next start of the game hands
    // them to the server.
    const std::string userId = savedValue("shot", "UserId");
    ASSERT_EQ(userId.find_first_not_of("0123456789abcdef"), std::string::npos) << userId;
    const std::string serverHearts = "SELECT amount FROM stocks WHERE item_type = 4 AND user_id = '" + userId + "'";
    EXPECT_EQ(serverRows(serverHearts), std::vector<Row>{{"15"}});
    play("shot", "", 6.0);
    EXPECT_EQ(serverRows(serverHearts), std::vector<Row>{{"9"}});
    EXPECT_EQ(savedValue("shot", "CurrentHeart"), "9");
    expectLevelOneUnscored("shot");
}

// Level 8 shows its guide to the three-star purchase on its result screens;
// the fail screen has no such offer, and its buttons stay the player's.
TEST_F(FailReplay, LevelEightLost_FailScreenHoldsNoGuide_AndReplayLeavesForTheMap)
{
    // Level 8 is started with --level: reaching it as a player takes seven
    // scripted wins. The fail screen shows before 100 s, when replay is tapped.
    const std::vector<std::string> levelEight = {"--level", "8"};
    const Json::Value failed = play("eight", "fail-replay-level8.txt", 99.9, levelEight);
    EXPECT_TRUE(showsPicture(hosttest::childByTag(failed, kResultLayerTag), "Failure.png"));
    EXPECT_EQ(failed["children"].size(), 6u) << "the level's six layers, no guide over them";

    const Json::Value replayed = play("eight-replayed", "fail-replay-level8.txt", 104.0, levelEight);
    // A new save has only level 1 open, so the map opens its dialog in place of level 8's.
    EXPECT_TRUE(showsEntryDialogOf(replayed, 1)) << "the replay button left the fail screen for the map";
}
