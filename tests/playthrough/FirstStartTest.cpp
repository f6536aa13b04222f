#include <array>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "HostOutputs.h"
#include "PlayThrough.h"

namespace {

const char* const kScript = "first-start-to-level-2.txt";
// Game time of the script up to the novice gift, popped in after the walk.
constexpr double kUpToTheNoviceGiftSeconds = 32.0;
// Game time of the whole script and a little more: level 2's entry dialog has popped in.
constexpr double kFirstStartSeconds = 38.0;
// A second launch long enough for the main menu's start-up exchange.
constexpr double kMainMenuSeconds = 4.0;
constexpr int kFullHearts = 15;
constexpr int kHeartsPerLevel = 3;
// How far the avatar bobs: 20 layout units in design units. Its place is the
// level's, a unit or two under the button's; the next level is 50 units away.
constexpr double kAvatarBob = 20.0 / 2.133;
// The server's stock of hearts (the game's item type of hearts).
const char* const kHeartStock = "4";

bool hasFrame(const Json::Value& node, const std::string& frame)
{
    return node["frame"].asString() == frame;
}

// Textures are dumped with their folder in front.
bool hasTexture(const Json::Value& node, const std::string& file)
{
    const std::string texture = node["texture"].asString();
    return texture.size() >= file.size() && texture.compare(texture.size() - file.size(), file.size(), file) == 0;
}

int litStarsOn(const Json::Value& button)
{
    int lit = 0;
    for (const Json::Value& child : button["children"]) {
        lit += hasFrame(child, "PassMarking_StarOpen.png") ? 1 : 0;
    }
    return lit;
}

// The one-, two- and three-star scores of a level in the shipped level database.
std::array<int, 3> starScoresOf(const std::string& levelDatabase, int level)
{
    std::array<int, 3> scores{-1, -1, -1};
    sqlite3* database = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(levelDatabase.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(database, "SELECT a_score, b_score, c_score FROM tb_map WHERE level_num = ?", -1,
                           &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_int(statement, 1, level);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < 3; ++column) {
                scores.at(static_cast<std::size_t>(column)) = sqlite3_column_int(statement, column);
            }
        }
    }
    EXPECT_NE(scores[0], -1) << "no star scores of level " << level << " in " << levelDatabase;
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return scores;
}

int starsEarnedBy(int score, const std::array<int, 3>& starScores)
{
    int stars = 0;
    for (const int needed : starScores) {
        stars += score >= needed ? 1 : 0;
    }
    return stars;
}

// A new player's whole first start: main menu, the map's guide, the entry
// dialog, level 1 played through its own guide to a win, and the win
// screen's next button back to the map, which walks the avatar to level 2.
class FirstStart : public PlayThrough {
protected:
    static constexpr const char* kRun = "first";

    static Json::Value nodeWithTexture(const Json::Value& scene, const std::string& file)
    {
        return findNode(scene, [&file](const Json::Value& node) { return hasTexture(node, file); });
    }

    // The entry dialog: the layer that holds its panel.
    static Json::Value entryDialog(const Json::Value& scene)
    {
        return findNode(scene, [](const Json::Value& node) {
            for (const Json::Value& child : node["children"]) {
                if (hasFrame(child, "start_game_back.png")) {
                    return true;
                }
            }
            return false;
        });
    }

    // A level button on the map: the sprite tagged with its level number.
    static Json::Value levelButton(const Json::Value& scene, int level)
    {
        return findNode(scene, [level](const Json::Value& node) {
            return node["tag"].asInt() == level &&
                   (hasFrame(node, "PassMarking_Open.png") || hasFrame(node, "PassMarking_Close.png"));
        });
    }

    // The map after the walk: level 2 open and revealed, the marker over it
    // faded, the avatar standing on it.
    static void expectMapAfterTheWalkToLevelTwo(const Json::Value& scene)
    {
        const Json::Value second = levelButton(scene, 2);
        ASSERT_FALSE(second.isNull()) << "the map shows level 2's button";
        EXPECT_TRUE(hasFrame(second, "PassMarking_Open.png")) << "level 2 is unlocked";
        EXPECT_EQ(second["opacity"].asInt(), 255) << "the walk faded level 2's button in";
        EXPECT_TRUE(hasFrame(levelButton(scene, 3), "PassMarking_Close.png")) << "level 3 stays locked";

        const Json::Value marker = findNode(scene, [&second](const Json::Value& node) {
            return node["tag"].asInt() == -1 && hasFrame(node, "PassMarking_Close.png") &&
                   node["position"] == second["position"];
        });
        ASSERT_FALSE(marker.isNull()) << "the walk's marker over level 2";
        EXPECT_EQ(marker["opacity"].asInt(), 0) << "the marker faded out as the walk began";

        const Json::Value avatar =
            findNode(scene, [](const Json::Value& node) { return hasFrame(node, "touxiang.png"); });
        ASSERT_FALSE(avatar.isNull()) << "the avatar on the map";
        EXPECT_NEAR(avatar["position"][0].asDouble(), second["position"][0].asDouble(), 0.01) << "it walked to level 2";
        EXPECT_NEAR(avatar["position"][1].asDouble(), second["position"][1].asDouble(), kAvatarBob)
            << "it bobs on level 2";
    }

    std::string userId()
    {
        const std::string device = hosttest::readFile(writableOf(kRun) + "desktop_device_id");
        const std::vector<Row> players = serverRows("SELECT user_id FROM players WHERE device_id = '" + device + "'");
        EXPECT_EQ(players.size(), 1u) << "one player for the device " << device;
        return players.empty() ? std::string() : players.front().front();
    }

    std::string heartsOnServer(const std::string& user)
    {
        const std::vector<Row> rows =
            serverRows("SELECT amount FROM stocks WHERE user_id = '" + user + "' AND item_type = " + kHeartStock);
        return rows.empty() ? "<none>" : rows.front().front();
    }
};

TEST_F(FirstStart, TheWinsNextButtonWalksTheAvatarToLevelTwoWhereTheNoviceGiftOpens)
{
    const Json::Value scene = play("walk", kScript, kUpToTheNoviceGiftSeconds);
    expectMapAfterTheWalkToLevelTwo(scene);
    EXPECT_FALSE(nodeWithTexture(scene, "Novice_gift.png").isNull()) << "a new player's level 2 brings the novice gift";
    EXPECT_TRUE(entryDialog(scene).isNull()) << "in place of level 2's entry dialog";
}

TEST_F(FirstStart, GuidedLevelOneIsWonSavedReportedAndLevelTwoOpensNext)
{
    const Json::Value scene = play(kRun, kScript, kFirstStartSeconds);
    expectMapAfterTheWalkToLevelTwo(scene);
    EXPECT_TRUE(nodeWithTexture(scene, "Novice_gift.png").isNull()) << "the novice gift was closed";
    const Json::Value dialog = entryDialog(scene);
    ASSERT_FALSE(dialog.isNull()) << "level 2's button opened an entry dialog";
    EXPECT_FALSE(findNode(dialog, [](const Json::Value& node) {
                     return node["font"].asString() == "guankashu.fnt" && node["text"].asString() == "2";
                 }).isNull())
        << "the entry dialog is level 2's";

    const std::unique_ptr<SaveFileInspector> save = saveOf(kRun);
    const std::vector<SaveFileInspector::LevelCell> levels = save->levelCells();
    ASSERT_GE(levels.size(), 3u);
    const SaveFileInspector::LevelCell& first = levels[0];
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(first.locked, 0);
    EXPECT_GT(first.bestScore, 0) << "the win's score is kept";
    EXPECT_EQ(first.lastScore, first.bestScore);
    const int stars = starsEarnedBy(first.bestScore, starScoresOf(writableOf(kRun) + "db", 1));
    EXPECT_EQ(first.currentStar, stars) << "the stars the score earns";
    EXPECT_EQ(litStarsOn(levelButton(scene, 1)), stars) << "level 1's button shows them";
    EXPECT_EQ(levels[1].level, 2);
    EXPECT_EQ(levels[1].locked, 0) << "the win unlocked level 2";
    EXPECT_EQ(levels[2].locked, 1);
    EXPECT_EQ(save->valueOf("CurrentHeart"), std::to_string(kFullHearts - kHeartsPerLevel)) << "three hearts spent";

    // The win reports the level at once; the heart spend waits in the queue.
    const std::string user = userId();
    const std::vector<Row> reports = serverRows("SELECT level, stars, best_score, is_locked FROM level_reports "
                                                "WHERE user_id = '" + user + "'");
    EXPECT_EQ(reports, (std::vector<Row>{{"1", std::to_string(stars), std::to_string(first.bestScore), "0"}}));
    EXPECT_EQ(heartsOnServer(user), std::to_string(kFullHearts));

    // The next start's main menu replays the queue: the server takes the hearts.
    play(kRun, "", kMainMenuSeconds);
    EXPECT_EQ(heartsOnServer(user), std::to_string(kFullHearts - kHeartsPerLevel));
}

}  // namespace
