#include "ChildServer.h"
#include "OpenSslOracle.h"
#include "RawConnection.h"
#include "ServerFixture.h"
#include "QfKeys.h"
#include "ServerOptions.h"
#include "TestJson.h"

#include <httplib.h>

#include <zlib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

using gameserver::ServerOptions;

namespace {

const char* const otherKeyHex = "f0e1d2c3b4a5968778695a4b3c2d1e0f";

int loginStatus(int port, const std::string& keyBytes, int seconds = 10)
{
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(seconds);
    client.set_read_timeout(seconds);
    client.set_write_timeout(seconds);
    const std::string body = OpenSslOracle::encode("{\"device_id\":\"program\"}\n", keyBytes);
    const httplib::Result result = client.Post("/services/login.php", body, "text/plain");
    return result ? result->status : 0;
}

constexpr std::size_t kMebibyte = 1024 * 1024;
// What a refused 64 MiB body may still add to the server's peak memory.
constexpr long kMemoryGrowthAllowedKiB = 16 * 1024;

// `size` zero bytes as a gzip stream: 64 MiB make about 64 KiB.
std::string gzipOfZeros(std::size_t size)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string zeros(kMebibyte, '\0');
    std::string compressed;
    char out[16384];
    for (std::size_t fed = 0; fed < size; fed += zeros.size()) {
        stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
        stream.avail_in = static_cast<uInt>(zeros.size());
        const int flush = fed + zeros.size() >= size ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, flush);
            compressed.append(out, sizeof out - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return compressed;
}

const char* const kLoginHead = "POST /services/login.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";

}  // namespace

class Program : public ::testing::Test {
protected:
    std::vector<std::string> arguments(std::vector<std::string> extra = {}) const
    {
        std::vector<std::string> all = {"--port", "0", "--database", folder.file("state.sqlite"),
                                        "--maps", folder.file("maps")};
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }

    std::string errorFile() const { return folder.file("stderr.txt"); }

    TempFolder folder{"game-server-program"};
};

TEST_F(Program, AnnouncesItsPortServesAndStopsOnTerminate)
{
    ChildServer server(arguments(), {}, errorFile());
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(loginStatus(server.port(), QfKeys::serverDataKey()), 200);
    EXPECT_EQ(server.terminate(), 0);
    const std::string log = server.errorOutput();
    EXPECT_NE(log.find("serving 0 level maps"), std::string::npos) << log;
    EXPECT_EQ(log.find(OpenSslOracle::toHex(QfKeys::serverDataKey())), std::string::npos) << "the key is never logged";
}

TEST_F(Program, TakesItsKeyFromAKeyFile)
{
    const std::string keyFile = folder.file("server.key");
    std::ofstream(keyFile) << otherKeyHex << "\n";
    ChildServer server(arguments({"--key-file", keyFile}), {}, errorFile());
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(loginStatus(server.port(), OpenSslOracle::fromHex(otherKeyHex)), 200);
    EXPECT_EQ(loginStatus(server.port(), QfKeys::serverDataKey()), 400);
}

TEST_F(Program, TakesItsKeyFromTheEnvironment)
{
    ChildServer server(arguments(), {std::string("QF_SERVER_DATA_KEY=") + otherKeyHex}, errorFile());
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(loginStatus(server.port(), OpenSslOracle::fromHex(otherKeyHex)), 200);
}

TEST_F(Program, RefusesMalformedKeysAndKeysOnTheCommandLine)
{
    const std::string keyFile = folder.file("short.key");
    std::ofstream(keyFile) << "0011";
    const std::vector<std::vector<std::string>> refused = {
        {"--key", otherKeyHex},
        {"--key-file", keyFile},
        {"--key-file", folder.file("missing.key")},
    };
    for (const std::vector<std::string>& extra : refused) {
        ChildServer server(arguments(extra), {}, errorFile());
        EXPECT_EQ(server.port(), -1);
        EXPECT_EQ(server.waitForExit(), 2) << extra[0];
        EXPECT_EQ(server.errorOutput().find(otherKeyHex), std::string::npos) << "not even a refused key is echoed";
    }
}

TEST_F(Program, FaultOptionMakesItsEndpointMisbehave)
{
    ChildServer server(arguments({"--fault", "login.php=status:502"}), {}, errorFile());
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(loginStatus(server.port(), QfKeys::serverDataKey()), 502);
}

TEST_F(Program, FaultOptionForAnUnknownEndpointStopsTheStart)
{
    ChildServer server(arguments({"--fault", "nothing.php=status:502"}), {}, errorFile());
    EXPECT_EQ(server.port(), -1);
    EXPECT_EQ(server.waitForExit(), 2);
}

TEST(ServerOptionsParse, ReadsEveryOptionAndRefusesTheMalformed)
{
    std::string error;
    const std::optional<ServerOptions> options = ServerOptions::parse(
        {"--host", "127.0.0.2", "--port", "8123", "--database", "db.sqlite", "--maps", "m", "--key-file", "k",
         "--fault", "check.php=delay:10", "--fault", "data.php=no-answer"},
        error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->host, "127.0.0.2");
    EXPECT_EQ(options->port, 8123);
    EXPECT_EQ(options->databasePath, "db.sqlite");
    EXPECT_EQ(options->mapsFolder, "m");
    EXPECT_EQ(options->keyFile, "k");
    ASSERT_EQ(options->faults.size(), 2u);
    EXPECT_EQ(options->faults[1].first, "data.php");
    EXPECT_TRUE(options->faults[1].second.noAnswer);

    const std::vector<std::vector<std::string>> malformed = {
        {"--port", "65536"}, {"--port", "http"}, {"--port"}, {"--fault", "check.php"},
        {"--fault", "=status:500"}, {"--fault", "check.php=often"}, {"--verbose"}, {"--key", "00"},
    };
    for (const std::vector<std::string>& arguments : malformed) {
        EXPECT_FALSE(ServerOptions::parse(arguments, error).has_value()) << arguments[0];
    }
}

TEST(ServerOptionsParse, DefaultsToLoopbackAndTheBuildsMaps)
{
    std::string error;
    const std::optional<ServerOptions> options = ServerOptions::parse({}, error);
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->host, "127.0.0.1");
    EXPECT_EQ(options->port, 0);
    EXPECT_EQ(options->mapsFolder, std::string(QF_BUILD_DIR) + "/assets/maps");
}

TEST_F(Program, ChunkedBodyIsRefusedOnceItPassesTheLimitWithoutBeingHeld)
{
    ChildServer server(arguments(), {}, errorFile());
    ASSERT_GT(server.port(), 0);
    ASSERT_EQ(loginStatus(server.port(), QfKeys::serverDataKey()), 200);
    const long idleKiB = server.peakMemoryKiB();

    RawConnection connection(server.port());
    ASSERT_TRUE(connection.send(std::string(kLoginHead) + "Transfer-Encoding: chunked\r\n\r\n"));
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
    for (std::size_t sent = 0; sent < 64 * kMebibyte && connection.send(chunk); sent += 0x10000) {
    }
    connection.send("0\r\n\r\n");
    const int status = connection.replyStatus(5);

    EXPECT_TRUE(status == 413 || status == 0) << status << " (0: closed before the refusal was read)";
    EXPECT_LT(server.peakMemoryKiB() - idleKiB, kMemoryGrowthAllowedKiB);
    EXPECT_EQ(loginStatus(server.port(), QfKeys::serverDataKey()), 200);
}

TEST_F(Program, CompressedBodyIsRefusedUninflated)
{
    ChildServer server(arguments(), {}, errorFile());
    ASSERT_GT(server.port(), 0);
    ASSERT_EQ(loginStatus(server.port(), QfKeys::serverDataKey()), 200);
    const long idleKiB = server.peakMemoryKiB();

    const std::string body = gzipOfZeros(64 * kMebibyte);
    ASSERT_LT(body.size(), gameserver::GameServer::largestBodyBytes);
    RawConnection connection(server.port());
    connection.send(std::string(kLoginHead) + "Content-Encoding: gzip\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + body);
    const int status = connection.replyStatus(5);

    EXPECT_TRUE(status == 415 || status == 0) << status << " (0: closed before the refusal was read)";
    EXPECT_LT(server.peakMemoryKiB() - idleKiB, kMemoryGrowthAllowedKiB);
    EXPECT_EQ(loginStatus(server.port(), QfKeys::serverDataKey()), 200);
}

TEST_F(Program, ClientsThatDripTheirHeadsLeaveRoomForOthers)
{
    ChildServer server(arguments(), {}, errorFile());
    ASSERT_GT(server.port(), 0);
    // More of them than the server has workers, all from one address.
    std::vector<std::unique_ptr<RawConnection>> drippers;
    for (std::size_t index = 0; index < gameserver::GameServer::connectionWorkers + 4; ++index) {
        drippers.push_back(std::make_unique<RawConnection>(server.port()));
        ASSERT_TRUE(drippers.back()->send(kLoginHead));
    }
    // A header line every 200 ms keeps each of them well inside any read timeout.
    std::atomic<bool> isDripping{true};
    std::thread drip([&] {
        while (isDripping) {
            for (const auto& dripper : drippers) {
                dripper->send("X-Drip: 1\r\n");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    const auto start = std::chrono::steady_clock::now();
    const int status = loginStatus(server.port(), QfKeys::serverDataKey(), 1);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    isDripping = false;
    drip.join();

    EXPECT_EQ(status, 200);
    EXPECT_LT(elapsed, std::chrono::seconds(1));
}
