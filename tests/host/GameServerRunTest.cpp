#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ChildServer.h"
#include "HostProcess.h"
#include "TempFolder.h"

namespace {

// The waiting overlay's z order and the action that shows it (src/map/HttpLoading.h).
constexpr int kWaitingOverlayZ = 100;
const char* const kWaitingOverlayShow = "Sequence";

std::size_t occurrences(const std::string& text, const std::string& fragment)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) {
        ++count;
    }
    return count;
}

// A dump that does not parse throws, which fails the test.
Json::Value parse(const std::string& text)
{
    Json::Value root;
    std::istringstream(text) >> root;
    return root;
}

bool anyNode(const Json::Value& node, const std::function<bool(const Json::Value&)>& test)
{
    if (test(node)) {
        return true;
    }
    for (const Json::Value& child : node["children"]) {
        if (anyNode(child, test)) {
            return true;
        }
    }
    return false;
}

// The main menu as a player finds it: its menu takes touches, and the waiting
// overlay neither shows nor is about to.
void expectUsableMainMenu(const Json::Value& scene)
{
    ASSERT_EQ(scene["children"].size(), 1u) << "the main menu's layer";
    const Json::Value& layer = scene["children"][0];
    EXPECT_FALSE(anyNode(scene, [](const Json::Value& node) { return node["z"].asInt() == kWaitingOverlayZ; }))
        << "the waiting overlay shows";
    for (const Json::Value& action : layer["actions"]) {
        EXPECT_NE(action.asString(), kWaitingOverlayShow) << "the waiting overlay is still due";
    }
    EXPECT_TRUE(anyNode(layer, [](const Json::Value& node) {
        return node["kind"].asString() == "menu" && node["enabled"].asBool();
    })) << "no enabled menu";
}

bool settingIsTrue(const std::string& settings, const std::string& key)
{
    return std::regex_search(settings, std::regex("<key>" + key + "</key>\\s*<true\\s*/>"));
}

// The game run headless for a fixed number of frames, each run in a writable
// folder of its own, beside the local game server.
class GameServerRun : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder.file(name); }

    // The run's dump; its log and settings store stay in the test's folder.
    std::string runGame(const std::string& name, std::vector<std::string> arguments)
    {
        arguments.insert(arguments.end(), {"--frames", kFrames, "--writable", path(name), "--dump",
                                           path(name + ".json"), "--log", path(name + ".log")});
        std::string errors;
        EXPECT_EQ(HostProcess::run(arguments, &errors), 0) << errors;
        return folder.read(name + ".json");
    }

    std::string logOf(const std::string& name) const { return folder.read(name + ".log"); }
    std::string settingsOf(const std::string& name) const { return folder.read(name + "/UserDefault.plist"); }

    // Fewer frames than the waiting overlay's half-second delay: the start-up
    // exchange completes only when each answer is handled on the next frame.
    const char* const kFrames = "24";
    TempFolder folder;
};

}  // namespace

TEST_F(GameServerRun, AHeadlessRunCompletesTheStartUpExchangeTheSameWayEachTime)
{
    ChildServer server({"--port", "0", "--database", path("state.sqlite"), "--maps", QF_SHIPPED_MAPS}, {},
                       path("server.log"));
    ASSERT_GT(server.port(), 0) << server.errorOutput();
    const std::vector<std::string> serverOption = {"--server", "http://127.0.0.1:" + std::to_string(server.port())};

    const std::string first = runGame("first", serverOption);
    const std::string second = runGame("second", serverOption);

    expectUsableMainMenu(parse(first));
    EXPECT_EQ(first, second);
    for (const char* run : {"first", "second"}) {
        EXPECT_TRUE(settingIsTrue(settingsOf(run), "isNetOpen")) << settingsOf(run);
        EXPECT_EQ(occurrences(logOf(run), "gave no answer"), 0u) << logOf(run);
    }
}

TEST_F(GameServerRun, WithoutAServerEachRequestFailsOnceAndTheMenuIsUsable)
{
    const Json::Value scene = parse(runGame("alone", {}));

    expectUsableMainMenu(scene);
    const std::string log = logOf("alone");
    EXPECT_EQ(occurrences(log, "HttpClient: "), 1u) << log;
    EXPECT_EQ(occurrences(log, "HttpClient: login.php gave no answer: no game server address is configured\n"), 1u)
        << log;
    EXPECT_EQ(occurrences(log, "resolve"), 0u) << log;
    EXPECT_FALSE(settingIsTrue(settingsOf("alone"), "isNetOpen"));
}
