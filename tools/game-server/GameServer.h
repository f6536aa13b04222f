#pragma once

#include "EncodedText.h"
#include "EndpointTable.h"
#include "FaultSwitches.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
class ContentReader;
struct Request;
struct Response;
}  // namespace httplib

class SqliteDatabase;

namespace gameserver {

class AccountEndpoints;
class CatalogStore;
class ConnectionGuard;
class LevelMapFolder;
class MapDelivery;
class MapEndpoints;
class PlayerStore;
class RewardEndpoints;
class ShopEndpoints;
class SigninEndpoints;

struct GameServerSettings {
    std::string databasePath;
    std::string mapsFolder;
    std::string key;                       // 16 raw bytes of serverDataKey
    std::function<std::int64_t()> today;   // day number; the local calendar when empty
    std::function<void(const std::string&)> log;  // one line per call; silent when empty
};

// The game's server on one HTTP port: every endpoint under "/services/",
// bodies in the encoded text form, state in its own SQLite file.
class GameServer {
public:
    // Bodies larger than this are refused (413), the limit held on the bytes
    // as they arrive, whatever their framing; the game's largest, a full
    // change queue, is far smaller.
    static constexpr std::size_t largestBodyBytes = 256 * 1024;
    // Connections served at once: well above what slow or idle clients of a
    // test machine hold open, so they never keep a request waiting.
    static constexpr std::size_t connectionWorkers = 256;
    // A connection that sends nothing for this long is closed, in the head
    // of a request as in its body or between requests.
    static constexpr int readTimeoutSeconds = 3;
    // Requests one connection carries before the server closes it: a whole
    // start-up exchange and more, where the library's own five made the
    // game connect again for every fifth.
    static constexpr std::size_t requestsPerConnection = 100;
    // A whole request, head and body, must arrive within this long of its
    // connection's opening or of its previous reply, so a client that drips
    // a byte inside every read timeout cannot keep a worker for ever.
    static constexpr int requestDeadlineSeconds = 5;
    // The workers the connections of one peer address may hold while they
    // wait for a request; past it that peer's oldest are closed, so the
    // others always find free workers.
    static constexpr std::size_t workersPerPeer = connectionWorkers / 4;

    // Null, with a log line, when the database cannot be opened or set up.
    static std::unique_ptr<GameServer> open(GameServerSettings settings);
    ~GameServer();

    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds (port 0: any free port) and serves on a thread of its own until
    // stop. The bound port, or -1.
    int start(const std::string& host, int port);
    void stop();

    // False for a name that is not an endpoint.
    bool setFault(const std::string& endpoint, const Fault& fault);
    void clearFaults();

    std::vector<std::string> endpointNames() const;
    int mapBuild() const;

private:
    explicit GameServer(GameServerSettings settings);
    bool prepare();
    void updateMapBuild();

    void serve(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& content);
    // The body, or null with the refusal in `response`.
    static std::optional<std::string> readBody(const httplib::Request& request, httplib::Response& response,
                                               const httplib::ContentReader& content);
    // True when the fault gave the answer; after a delay alone it is false.
    bool answerWithFault(const Fault& fault, const httplib::Request& request, httplib::Response& response);
    EndpointReply answer(const std::string& name, const Endpoint& endpoint, const std::string& body);
    std::optional<EndpointReply> identify(const std::string& name, const Endpoint& endpoint, const Json::Value& root,
                                          std::string& userId);
    void log(const std::string& line) const;

    GameServerSettings settings_;
    EncodedText codec_;
    std::unique_ptr<SqliteDatabase> database_;
    std::unique_ptr<PlayerStore> players_;
    std::unique_ptr<CatalogStore> catalog_;
    std::unique_ptr<LevelMapFolder> maps_;
    std::unique_ptr<MapDelivery> mapDelivery_;
    std::unique_ptr<AccountEndpoints> accountEndpoints_;
    std::unique_ptr<ShopEndpoints> shopEndpoints_;
    std::unique_ptr<SigninEndpoints> signinEndpoints_;
    std::unique_ptr<RewardEndpoints> rewardEndpoints_;
    std::unique_ptr<MapEndpoints> mapEndpoints_;
    EndpointTable endpoints_;
    FaultSwitches faults_;
    // One request at a time reaches the state; the database is one file.
    std::mutex stateMutex_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<ConnectionGuard> guard_;
    std::thread listener_;
};

}  // namespace gameserver
