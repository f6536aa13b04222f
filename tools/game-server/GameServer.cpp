#include "GameServer.h"

#include "AccountEndpoints.h"
#include "Aes128Ecb.h"
#include "CatalogStore.h"
#include "ConnectionDropper.h"
#include "ConnectionGuard.h"
#include "DayClock.h"
#include "GameSchema.h"
#include "HexText.h"
#include "JsonText.h"
#include "LevelMapFolder.h"
#include "ListenBacklog.h"
#include "MapDelivery.h"
#include "MapEndpoints.h"
#include "PlayerStore.h"
#include "RewardEndpoints.h"
#include "ShopEndpoints.h"
#include "SigninEndpoints.h"

#include "foundation/SqliteDatabase.h"
#include "foundation/SqliteTransaction.h"

#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <utility>

namespace gameserver {

namespace {

// Not a text type, so the HTTP library never compresses the body on its own.
const char* const bodyType = "application/octet-stream";

// A refusal that leaves the body unread: the connection is closed once it is
// sent, so the rest of the body is never read as a next request.
void refuseAndClose(httplib::Response& response, int status, const char* reason)
{
    response.status = status;
    response.set_header("Connection", "close");
    response.set_content(reason, "text/plain");
}

bool isMarkedToClose(const httplib::Response& response)
{
    return response.get_header_value("Connection") == "close";
}

// Well-formed hex of one well-padded block, whose plain bytes are no zlib
// stream: it fails where a damaged body fails in the game, at the checksum.
std::string undecodableBody(const std::string& key)
{
    return HexText::encode(Aes128Ecb(key).encrypt("this is not zlib"));
}

}  // namespace

std::unique_ptr<GameServer> GameServer::open(GameServerSettings settings)
{
    std::unique_ptr<GameServer> server(new GameServer(std::move(settings)));
    if (!server->prepare()) {
        return nullptr;
    }
    return server;
}

GameServer::GameServer(GameServerSettings settings) : settings_(std::move(settings)), codec_(settings_.key)
{
    if (!settings_.today) {
        settings_.today = &DayClock::localToday;
    }
}

GameServer::~GameServer()
{
    stop();
}

bool GameServer::prepare()
{
    if (settings_.key.size() != 16) {
        log("server key: expected 16 bytes");
        return false;
    }
    database_ = std::make_unique<SqliteDatabase>();
    database_->setFailureLog(settings_.log);
    const int opened = database_->open(settings_.databasePath, SqliteDatabase::OpenMode::ReadWriteCreate);
    if (opened != SQLITE_OK) {
        log("database " + settings_.databasePath + ": " + sqlite3_errstr(opened));
    }
    // Another reader (the sqlite3 tool during a test) may hold the file briefly.
    database_->setBusyTimeout(2000);
    if (opened != SQLITE_OK || !GameSchema::create(*database_)) {
        log("database " + settings_.databasePath + ": cannot be set up");
        return false;
    }
    players_ = std::make_unique<PlayerStore>(*database_);
    catalog_ = std::make_unique<CatalogStore>(*database_);
    maps_ = std::make_unique<LevelMapFolder>(LevelMapFolder::load(settings_.mapsFolder, settings_.log));
    updateMapBuild();
    mapDelivery_ = std::make_unique<MapDelivery>(
        *maps_, static_cast<int>(catalog_->integerSetting("map_build", 1)));
    log("serving " + std::to_string(maps_->maps().size()) + " level maps as map build " +
        std::to_string(mapDelivery_->build()));

    accountEndpoints_ = std::make_unique<AccountEndpoints>(*players_, *catalog_);
    shopEndpoints_ = std::make_unique<ShopEndpoints>(*players_, *catalog_);
    signinEndpoints_ = std::make_unique<SigninEndpoints>(*players_, *catalog_);
    rewardEndpoints_ = std::make_unique<RewardEndpoints>(*players_, *catalog_);
    mapEndpoints_ = std::make_unique<MapEndpoints>(*mapDelivery_, codec_);
    accountEndpoints_->registerIn(endpoints_);
    shopEndpoints_->registerIn(endpoints_);
    signinEndpoints_->registerIn(endpoints_);
    rewardEndpoints_->registerIn(endpoints_);
    mapEndpoints_->registerIn(endpoints_);
    return !database_->takeFailure();
}

// A new set of maps in the folder is a new map build, so every game that has
// the old one downloads them at its next start.
void GameServer::updateMapBuild()
{
    const std::string digest = maps_->digest();
    if (digest == catalog_->textSetting("map_digest")) {
        return;
    }
    catalog_->setIntegerSetting("map_build", catalog_->integerSetting("map_build", 1) + 1);
    catalog_->setTextSetting("map_digest", digest);
}

int GameServer::start(const std::string& host, int port)
{
    if (http_) {
        return -1;
    }
    // A dropped connection must not end the process when a write meets it.
    std::signal(SIGPIPE, SIG_IGN);
    http_ = std::make_unique<httplib::Server>();
    http_->new_task_queue = [] { return new httplib::ThreadPool(connectionWorkers); };
    http_->set_read_timeout(readTimeoutSeconds, 0);
    http_->set_keep_alive_timeout(readTimeoutSeconds);
    http_->set_keep_alive_max_count(requestsPerConnection);
    http_->set_payload_max_length(largestBodyBytes);
    // A reply leaves as its header and then its body: with Nagle's rule the
    // body would wait for the client's delayed acknowledgement of the header,
    // some 40 ms on every reply.
    http_->set_tcp_nodelay(true);
    http_->Post(R"(/services/([A-Za-z0-9_]+\.php))",
                [this](const httplib::Request& request, httplib::Response& response,
                       const httplib::ContentReader& content) { serve(request, response, content); });
    // The logger runs once the reply is written: the moment to close, or to
    // start the deadline of the connection's next request.
    http_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        if (isMarkedToClose(response)) {
            ConnectionDropper::reset(request);
        }
        guard_->answered(request.remote_addr, request.remote_port);
    });
    const int bound = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    if (bound < 0) {
        log("cannot listen on " + host + ":" + std::to_string(port));
        http_.reset();
        return -1;
    }
    ListenBacklog::widen(bound);
    guard_ = std::make_unique<ConnectionGuard>(
        bound, ConnectionGuard::Limits{std::chrono::seconds(requestDeadlineSeconds), workersPerPeer}, settings_.log);
    listener_ = std::thread([this] { http_->listen_after_bind(); });
    // stop() only reaches a server whose loop runs.
    while (!http_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return bound;
}

void GameServer::stop()
{
    if (!http_) {
        return;
    }
    http_->stop();
    if (listener_.joinable()) {
        listener_.join();
    }
    http_.reset();
    guard_.reset();
}

bool GameServer::setFault(const std::string& endpoint, const Fault& fault)
{
    if (!endpoints_.find(endpoint)) {
        return false;
    }
    faults_.set(endpoint, fault);
    return true;
}

void GameServer::clearFaults()
{
    faults_.clearAll();
}

std::vector<std::string> GameServer::endpointNames() const
{
    return endpoints_.names();
}

int GameServer::mapBuild() const
{
    return mapDelivery_->build();
}

void GameServer::serve(const httplib::Request& request, httplib::Response& response,
                       const httplib::ContentReader& content)
{
    const std::string name = request.matches[1];
    const std::optional<std::string> body = readBody(request, response, content);
    if (!body) {
        log(name + ": " + std::to_string(response.status) + " " + response.body);
        return;
    }
    guard_->answering(request.remote_addr, request.remote_port);
    const Endpoint* endpoint = endpoints_.find(name);
    if (!endpoint) {
        response.status = 404;
        response.set_content("no such endpoint", "text/plain");
        return;
    }
    const Fault fault = faults_.find(name);
    if (answerWithFault(fault, request, response)) {
        return;
    }
    const EndpointReply reply = answer(name, *endpoint, *body);
    if (fault.loseAnswer) {
        ConnectionDropper::drop(request);
        return;
    }
    response.status = reply.status;
    if (reply.status != 200) {
        log(name + ": " + std::to_string(reply.status) + " " + reply.reason);
        response.set_content(reply.reason, "text/plain");
        return;
    }
    response.set_content(reply.encodedBody.empty() ? codec_.encode(JsonText::write(reply.body)) : reply.encodedBody,
                         bodyType);
}

std::optional<std::string> GameServer::readBody(const httplib::Request& request, httplib::Response& response,
                                               const httplib::ContentReader& content)
{
    // The game never compresses a body, and the library would inflate one
    // before any limit could hold.
    const std::string encoding = request.get_header_value("Content-Encoding");
    if (!encoding.empty() && encoding != "identity") {
        refuseAndClose(response, 415, "compressed bodies are refused");
        return std::nullopt;
    }
    std::string body;
    bool isTooLarge = false;
    const bool isRead = content([&](const char* data, std::size_t length) {
        isTooLarge = body.size() + length > largestBodyBytes;
        if (!isTooLarge) {
            body.append(data, length);
        }
        return !isTooLarge;
    });
    if (isTooLarge) {
        refuseAndClose(response, 413, "body over the size limit");
        return std::nullopt;
    }
    if (!isRead && response.status == 413) {
        // The library has read and dropped a body whose declared length
        // passes the limit: the connection can serve the next request.
        response.set_content("body over the size limit", "text/plain");
        return std::nullopt;
    }
    if (!isRead) {
        refuseAndClose(response, 400, "body cannot be read");
        return std::nullopt;
    }
    return body;
}

bool GameServer::answerWithFault(const Fault& fault, const httplib::Request& request, httplib::Response& response)
{
    if (fault.delayMilliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMilliseconds));
    }
    if (fault.noAnswer) {
        ConnectionDropper::drop(request);
        return true;
    }
    if (fault.status != 0) {
        response.status = fault.status;
        return true;
    }
    if (fault.undecodable) {
        response.set_content(undecodableBody(settings_.key), bodyType);
        return true;
    }
    return false;
}

EndpointReply GameServer::answer(const std::string& name, const Endpoint& endpoint, const std::string& body)
{
    const std::optional<std::string> plain = codec_.decode(body);
    if (!plain) {
        return EndpointReply::badRequest("body is not encoded text under the server key");
    }
    const std::optional<Json::Value> root = JsonText::parse(*plain);
    if (!root || !root->isObject()) {
        return EndpointReply::badRequest("body is not a JSON object");
    }
    const std::lock_guard<std::mutex> lock(stateMutex_);
    // Any failure this request meets makes it a 500; one an earlier request
    // left behind is not its own.
    database_->takeFailure();
    std::string userId;
    const std::optional<EndpointReply> refusal = identify(name, endpoint, *root, userId);
    if (refusal) {
        return *refusal;
    }
    SqliteTransaction transaction(*database_, SqliteTransaction::Lock::AtStart);
    EndpointReply reply = endpoint.handler(EndpointRequest{*root, userId, settings_.today()});
    if (database_->takeFailure() || (reply.status == 200 && !transaction.commit())) {
        return EndpointReply::refused(500, "the server's state could not be read or written");
    }
    return reply;
}

// A request that names a player must name a known one, whichever endpoint it
// is for: the user id is the only proof of who is asking.
std::optional<EndpointReply> GameServer::identify(const std::string& name, const Endpoint& endpoint,
                                                  const Json::Value& root, std::string& userId)
{
    static const std::string userIdMember = "user_id";
    const Json::Value* member = root.find(userIdMember.data(), userIdMember.data() + userIdMember.size());
    if (!member) {
        if (endpoint.needsUser) {
            return EndpointReply::badRequest(name + " needs a user_id");
        }
        return std::nullopt;
    }
    if (!member->isString()) {
        return EndpointReply::badRequest("member \"user_id\": expected a string");
    }
    userId = member->asString();
    const bool isKnown = players_->hasPlayer(userId);
    if (database_->takeFailure()) {
        return EndpointReply::refused(500, "the server's state could not be read");
    }
    if (!isKnown) {
        return EndpointReply::refused(403, "unknown user id");
    }
    // The game has the id of an account made at its login: from now on a
    // login holding stocks no longer resets that account.
    players_->clearFlag(userId, PlayerFlag::UnclaimedHeldStocks);
    return std::nullopt;
}

void GameServer::log(const std::string& line) const
{
    if (settings_.log) {
        settings_.log(line);
    }
}

}  // namespace gameserver
