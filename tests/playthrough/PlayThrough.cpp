/*
 * Plays the game as a child process against a child server and reads back what the two leave on
 * disk. A run's name ties its pieces together: the writable folder, the scene dump and the log all
 * take their paths from it, so a second run of that name goes on from the first one's save. Maps
 * must be written before the run that plays them. Results come from the JSON dump, the run's save
 * and the server's SQLite file, which outlives a server stop because it lies in the test's folder.
 */
#include "PlayThrough.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sqlite3.h>

#include "BoardTestSupport.h"
#include "HostOutputs.h"
#include "HostProcess.h"

namespace {

// The server's item numbers, and the save's key of each.
const std::map<int, const char*> kStockKeys = {
    {0, "CurrentGold"}, {1, "CurrentBoom"}, {2, "CurrentColor"}, {3, "CurrentMock"}, {4, "CurrentHeart"}};

}  // namespace

void PlayThrough::SetUp()
{
    startServer();
}

// The assertion leaves only this method: after a failed start `lastPort_` keeps its earlier value.
// Called from SetUp, such a failure also keeps the test body from running.
void PlayThrough::startServer(const std::vector<std::string>& faults)
{
    // Port 0 lets the system choose a free port, so the real one is known only once the server is
    // up.
    std::vector<std::string> options{"--port", "0", "--database", folder_.file("server.sqlite"), "--maps",
                                     QF_SHIPPED_MAPS};
    for (const std::string& fault : faults) {
        // Two faults give `--fault A --fault B`: the option is repeated for each.
        options.insert(options.end(), {"--fault", fault});
    }
    server_ = std::make_unique<ChildServer>(options, std::vector<std::string>{}, folder_.file("server.log"));
    ASSERT_GT(server_->port(), 0) << server_->errorOutput();
    lastPort_ = server_->port();
}

// Does nothing when no server is held, so a test may call it twice.
void PlayThrough::stopServer()
{
    if (server_) {
        EXPECT_EQ(server_->terminate(), 0) << server_->errorOutput();
        // Emptying the pointer is what turns `serverUrl()` to the remembered port.
        server_.reset();
    }
}

std::string PlayThrough::serverUrl() const
{
    // A stopped server's port is free again; nothing else of ours listens there.
    return "http://127.0.0.1:" + std::to_string(server_ ? server_->port() : lastPort_);
}

std::vector<std::string> PlayThrough::hostArguments(const std::string& run, const std::string& script,
                                                   const std::vector<std::string>& extra)
{
    std::filesystem::create_directories(writableOf(run));
    std::vector<std::string> arguments = {"--headless", "--server", serverUrl(), "--writable", writableOf(run),
                                          "--dump", folder_.file(run + ".json"), "--log", folder_.file(run + ".log")};
    if (!script.empty()) {
        // An empty script adds no option at all, which leaves the run without touches.
        arguments.insert(arguments.end(), {"--touches", std::string(QF_PLAYTHROUGH_SCRIPTS) + "/" + script});
    }
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

Json::Value PlayThrough::play(const std::string& run, const std::string& script, double seconds,
                              const std::vector<std::string>& extra)
{
    std::vector<std::string> arguments = hostArguments(run, script, extra);
    // The time limit goes after `extra`; 9.0 is passed as "9.000000".
    arguments.insert(arguments.end(), {"--seconds", std::to_string(seconds)});
    std::string errors;
    EXPECT_EQ(HostProcess::run(arguments, &errors), 0) << errors;
    return hosttest::parseDump(folder_.read(run + ".json"));
}

Json::Value PlayThrough::playUntilInterrupted(const std::string& run, const std::string& script, double quitAfter,
                                              const std::vector<std::string>& extra)
{
    // No `--seconds` here: the interrupt is what ends the run, and the dump is read only after
    // `wait()` returns.
    HostProcess host(hostArguments(run, script, extra));
    std::this_thread::sleep_for(std::chrono::duration<double>(quitAfter));
    host.interrupt();
    EXPECT_EQ(host.wait(), 0) << host.standardError();
    return hosttest::parseDump(folder_.read(run + ".json"));
}

void PlayThrough::writeMap(const std::string& run, int level, const std::vector<std::string>& rowsTopDown) const
{
    std::filesystem::create_directories(writableOf(run) + "maps");
    const std::vector<unsigned char> bytes = boardtest::mapPicture(rowsTopDown);
    // The temporary stream closes at the end of this statement, so the map is complete on disk
    // before a later `play()`. Binary mode keeps the bytes from newline translation.
    std::ofstream(writableOf(run) + "maps/" + std::to_string(level), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> PlayThrough::emptyRowsBelow(const std::vector<std::string>& topRows)
{
    // Twelve rows of nine cells. Two given rows leave ten empty ones below; more than twelve would
    // be copied past the vector's end.
    std::vector<std::string> rows(12, "Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0");
    std::copy(topRows.begin(), topRows.end(), rows.begin());
    return rows;
}

SaveFileInspector::LevelCell PlayThrough::levelRowOf(const std::string& run, int level) const
{
    for (const SaveFileInspector::LevelCell& row : saveOf(run)->levelCells()) {
        if (row.level == level) {
            return row;
        }
    }
    ADD_FAILURE() << "no row of level " << level << " in the save of " << run;
    return {};
}

std::map<int, int> PlayThrough::serverStocks() const
{
    std::map<int, int> stocks;
    // Zeros go in first so that each known item has an entry; otherwise an item without a row
    // would make the map differ from `savedStocks()`, which fills all of them.
    for (const auto& [item, key] : kStockKeys) {
        stocks[item] = 0;
    }
    // The query names no player, so the result is one account's only while the database holds a
    // single player.
    for (const Row& row : serverRows("SELECT item_type, amount FROM stocks")) {
        stocks[std::stoi(row[0])] = std::stoi(row[1]);
    }
    return stocks;
}

std::map<int, int> PlayThrough::savedStocks(const std::string& run) const
{
    std::map<int, int> stocks;
    for (const auto& [item, key] : kStockKeys) {
        stocks[item] = std::stoi(savedValue(run, key));
    }
    return stocks;
}

std::unique_ptr<SaveFileInspector> PlayThrough::saveOf(const std::string& run) const
{
    auto save = std::make_unique<SaveFileInspector>(writableOf(run) + "usr");
    EXPECT_TRUE(save->isOpen()) << "no save in " << writableOf(run);
    return save;
}

SaveFileInspector::LevelCell PlayThrough::levelRow(const SaveFileInspector& save, int level)
{
    for (const SaveFileInspector::LevelCell& cell : save.levelCells()) {
        if (cell.level == level) {
            return cell;
        }
    }
    ADD_FAILURE() << "no row of level " << level;
    return {};
}

std::string PlayThrough::savedValue(const std::string& run, const std::string& key) const
{
    return saveOf(run)->valueOf(key);
}

std::vector<PlayThrough::Row> PlayThrough::serverRows(const std::string& query) const
{
    std::vector<Row> rows;
    sqlite3* database = nullptr;
    // Opened read-only, so a query can neither change the server's data nor create a missing file.
    if (sqlite3_open_v2(folder_.file("server.sqlite").c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "the server's database does not open: " << sqlite3_errmsg(database);
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
        sqlite3_close(database);
        return rows;
    }
    // Waits up to 3000 ms for a lock, since the server may be using the same file.
    sqlite3_busy_timeout(database, 3000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, query.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << query << ": " << sqlite3_errmsg(database);
    }
    // A failed prepare leaves the statement null: the loop is skipped, and finalizing null does
    // nothing.
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        Row row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const unsigned char* text = sqlite3_column_text(statement, column);
            // The text is copied because SQLite's pointer lasts only until the next step. An SQL
            // NULL becomes the word "NULL".
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return rows;
}

// Tests the node itself before its children. A node without "children" reads as null there, which
// iterates as empty and ends the recursion.
Json::Value PlayThrough::findNode(const Json::Value& node, const std::function<bool(const Json::Value&)>& test)
{
    if (test(node)) {
        return node;
    }
    for (const Json::Value& child : node["children"]) {
        Json::Value found = findNode(child, test);
        if (!found.isNull()) {
            return found;
        }
    }
    return Json::Value();
}

Json::Value PlayThrough::findTag(const Json::Value& node, int tag)
{
    return findNode(node, [tag](const Json::Value& candidate) {
        // A missing tag would read as 0, so without the membership check a search for tag 0 would
        // match untagged nodes.
        return candidate.isMember("tag") && candidate["tag"].asInt() == tag;
    });
}

bool PlayThrough::shows(const Json::Value& node, const std::string& picture)
{
    const std::string texture = node["texture"].asString();
    const std::string fileName = "/" + picture;
    // The slash makes the whole file name count: "win_back.png" matches "ui/win_back.png" but not
    // "ui/bigwin_back.png". The size check keeps the subtraction from wrapping around on shorter
    // paths.
    return node["frame"].asString() == picture ||
           (texture.size() >= fileName.size() && texture.compare(texture.size() - fileName.size(), fileName.size(),
                                                                 fileName) == 0);
}

// Returns the parent rather than the picture's node, so that a caller can go on to search the
// picture's siblings.
Json::Value PlayThrough::holderOf(const Json::Value& node, const std::string& picture)
{
    return findNode(node, [&picture](const Json::Value& candidate) {
        for (const Json::Value& child : candidate["children"]) {
            if (shows(child, picture)) {
                return true;
            }
        }
        return false;
    });
}

std::vector<std::string> PlayThrough::labelTexts(const Json::Value& node, const std::string& font)
{
    std::vector<std::string> texts;
    // Only the label's own flag is checked: a visible label under a hidden parent is still listed.
    if (node["kind"].asString() == "label" && node["font"].asString() == font && node["visible"].asBool()) {
        texts.push_back(node["text"].asString());
    }
    for (const Json::Value& child : node["children"]) {
        const std::vector<std::string> below = labelTexts(child, font);
        texts.insert(texts.end(), below.begin(), below.end());
    }
    return texts;
}

bool PlayThrough::hasLabel(const Json::Value& node, const std::string& font, const std::string& text)
{
    const std::vector<std::string> texts = labelTexts(node, font);
    // Compares whole texts, so "66" is not found in "660".
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
