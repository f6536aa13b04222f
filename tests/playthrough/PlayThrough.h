#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include "ChildServer.h"
#include "SaveFileInspector.h"
#include "TempFolder.h"

// The game as a player meets it: the `quillfire` program run headless by a
// touch script from scripts/, each run in a writable folder of its own, beside
// the local game server, whose database the test reads afterwards.
class PlayThrough : public ::testing::Test {
public:
    // Boards for writeMap (public: tests build them beside their fixtures).
    // A whole board: the top rows given, empty rows below them.
    static std::vector<std::string> emptyRowsBelow(const std::vector<std::string>& topRows);
    // A board whose one ball, the friend, falls to the first shot straight up.
    static std::vector<std::string> friendAloneBoard()
    {
        return emptyRowsBelow({"Nd0 Nd0 Nd0 Nd0 Ky0 Nd0 Nd0 Nd0 Nd0"});
    }

protected:
    using Row = std::vector<std::string>;

    void SetUp() override;

    // Starts the server on a free port over the test's server database, kept
    // from one start to the next; each fault is "ENDPOINT=SPEC" (--fault).
    void startServer(const std::vector<std::string>& faults = {});
    void stopServer();
    // The address the game is given: the running server's, else a loopback
    // port where nothing listens.
    std::string serverUrl() const;

    // One run of `seconds` game time over the writable folder `run` (made when
    // missing, kept between runs of the same name), played by scripts/<script>
    // (none when empty); the scene dump at its end. `extra`: more host options.
    Json::Value play(const std::string& run, const std::string& script, double seconds,
                     const std::vector<std::string>& extra = {});

    // A run in real time over the folder `run`, as play() has it, ended as
    // Ctrl-C ends the game `quitAfter` wall-clock seconds after its launch:
    // unlike a run of set game time, it can quit with a request unanswered.
    Json::Value playUntilInterrupted(const std::string& run, const std::string& script, double quitAfter,
                                     const std::vector<std::string>& extra = {});

    std::string writableOf(const std::string& run) const { return folder_.file(run + "/"); }
    // The board, top row first, becomes the run's map of the level, which
    // `--level` plays; the host copies no shipped map over it.
    void writeMap(const std::string& run, int level, const std::vector<std::string>& rowsTopDown) const;
    // The run's save row of the level; a failure and -1s when it has none.
    SaveFileInspector::LevelCell levelRowOf(const std::string& run, int level) const;
    std::string logOf(const std::string& run) const { return folder_.read(run + ".log"); }
    // The run's save, read by SQLite itself.
    std::unique_ptr<SaveFileInspector> saveOf(const std::string& run) const;
    // The save's row of the level; a test failure when it has none.
    static SaveFileInspector::LevelCell levelRow(const SaveFileInspector& save, int level);
    // The decoded value of a key in the run's save ("<missing>" without a row).
    std::string savedValue(const std::string& run, const std::string& key) const;
    // The rows of a query on the server's own database, each cell as text.
    std::vector<Row> serverRows(const std::string& query) const;
    // The one player's account by the server's item numbers (0 gold, 1 to 3
    // the items, 4 hearts); an item without a row holds none.
    std::map<int, int> serverStocks() const;
    // What the run's save holds of what the server keeps, by the same numbers.
    std::map<int, int> savedStocks(const std::string& run) const;

    // The first node of the dump, depth first, that passes the test; null when none.
    static Json::Value findNode(const Json::Value& node, const std::function<bool(const Json::Value&)>& test);
    // The node with the tag anywhere below `node`; null when none.
    static Json::Value findTag(const Json::Value& node, int tag);
    // Whether the node shows the picture: a sprite frame or a picture file of that name.
    static bool shows(const Json::Value& node, const std::string& picture);
    // The first node, depth first, one of whose children shows the picture; null when none.
    static Json::Value holderOf(const Json::Value& node, const std::string& picture);
    // The texts of the visible labels in the font below `node`, depth first.
    static std::vector<std::string> labelTexts(const Json::Value& node, const std::string& font);
    // Whether a visible label in the font below `node` reads the text ("" is the system font).
    static bool hasLabel(const Json::Value& node, const std::string& font, const std::string& text);
    // Whether one of the level map's counters (hearts, countdown, gold) reads the text.
    static bool mapCountersShow(const Json::Value& dump, const std::string& text)
    {
        return hasLabel(dump, "daguanka1.fnt", text);
    }

    TempFolder folder_;

private:
    // The host's options for a run over the folder `run` played by scripts/<script>.
    std::vector<std::string> hostArguments(const std::string& run, const std::string& script,
                                           const std::vector<std::string>& extra);

    std::unique_ptr<ChildServer> server_;
    int lastPort_ = -1;
};
