/*
 * Runs a real server inside the test process and talks to it over HTTP as the game would. A
 * request goes from post, which writes and encodes the JSON, to postBody, which sends it and
 * decodes the answer into a ServerReply; login and lastData are built on post. The day and the log
 * are shared with the server through callbacks, so the server must stop before the fixture's
 * members go away. Tests can also look at the state file directly through sqlite.
 */
#include "ServerFixture.h"

#include "OpenSslOracle.h"
#include "QfKeys.h"

#include <httplib.h>
#include <json/reader.h>
#include <json/writer.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

void ServerFixture::SetUp()
{
    mapsFolder_ = folder_.file("maps");
    databasePath_ = folder_.file("state.sqlite");
    std::filesystem::create_directory(mapsFolder_);
    startServer();
}

void ServerFixture::TearDown()
{
    // The server's callbacks use today_, logMutex_ and logLines_ through this. The last two are
    // declared after server_ and so are destroyed before it, which makes stopping the server here
    // necessary.
    stopServer();
}

void ServerFixture::startServer()
{
    gameserver::GameServerSettings settings;
    settings.databasePath = databasePath_.string();
    settings.mapsFolder = mapsFolder_.string();
    settings.key = key();
    // The day is read anew at every call, so a test can change today_ while the server runs.
    settings.today = [this] { return today_.load(); };
    settings.log = [this](const std::string& line) {
        const std::lock_guard<std::mutex> lock(logMutex_);
        logLines_.push_back(line);
    };
    server_ = gameserver::GameServer::open(settings);
    ASSERT_TRUE(server_);
    // Port 0 lets the system pick a free port, and start returns the one chosen.
    port_ = server_->start("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
}

void ServerFixture::stopServer()
{
    server_.reset();
}

void ServerFixture::writeMap(int level, const std::string& bytes)
{
    // The file is named by the bare level number, such as "maps/3". The temporary stream closes at
    // the end of the statement, so the bytes are written out before a request can ask for them.
    std::ofstream(mapsFolder_ / std::to_string(level), std::ios::binary) << bytes;
}

ServerReply ServerFixture::post(const std::string& endpoint, const Json::Value& request)
{
    return postBody(endpoint, OpenSslOracle::encode(gameJson(request), key()));
}

ServerReply ServerFixture::postBody(const std::string& endpoint, const std::string& body, const char* contentType)
{
    // A new client for each request uses the current port_, which matters after a restart.
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    const httplib::Result result = client.Post(("/services/" + endpoint).c_str(), body, contentType);
    ServerReply reply;
    if (!result) {
        // With no HTTP answer at all, isAnswered stays false and status 0, which a test can tell
        // from a refusal.
        return reply;
    }
    reply.isAnswered = true;
    reply.status = result->status;
    reply.body = result->body;
    // A body that does not decode or parse is no failure here: json stays empty, and body keeps
    // the raw bytes.
    const std::optional<std::string> plain = OpenSslOracle::decode(result->body, key());
    if (plain) {
        Json::CharReaderBuilder builder;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value value;
        if (reader->parse(plain->data(), plain->data() + plain->size(), &value, nullptr)) {
            reply.json = value;
        }
    }
    return reply;
}

std::string ServerFixture::login(const std::string& deviceId)
{
    Json::Value request(Json::objectValue);
    request["device_id"] = deviceId;
    const ServerReply reply = post("login.php", request);
    EXPECT_EQ(reply.status, 200);
    return reply.json ? (*reply.json)["user_id"].asString() : std::string();
}

Json::Value ServerFixture::asUser(const std::string& userId, Json::Value members)
{
    // members is a copy, so a request table can be reused for several posts. A "user_id" already
    // in it is replaced.
    members["user_id"] = userId;
    return members;
}

Json::Value ServerFixture::lastData(const std::string& userId)
{
    Json::Value request = asUser(userId);
    request["data"] = Json::Value(Json::arrayValue);
    const ServerReply reply = post("data.php", request);
    EXPECT_EQ(reply.status, 200);
    return reply.json ? (*reply.json)["last_data"] : Json::Value();
}

std::string ServerFixture::sqlite(const std::string& sql) const
{
    // The SQL sits between double quotes in a shell command, so it may hold single-quoted text but
    // no double quotes, dollar signs or backticks. Error messages are not captured; a failed query
    // shows up as missing output.
    const std::string command = "sqlite3 -batch '" + databasePath_.string() + "' \"" + sql + "\"";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return std::string();
    }
    std::string output;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        output += buffer.data();
    }
    pclose(pipe);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    return output;
}

bool ServerFixture::hasLogged(const std::string& text) const
{
    const std::lock_guard<std::mutex> lock(logMutex_);
    for (const std::string& line : logLines_) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string ServerFixture::gameJson(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    // writeString ends without a line feed, so it is added here.
    return Json::writeString(builder, value) + "\n";
}

const std::string& ServerFixture::key()
{
    return QfKeys::serverDataKey();
}
