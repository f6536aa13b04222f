/*
 * Reopens the server on the same state file, and looks into that file with the sqlite3 tool, to
 * check what is kept outside the server's memory. The fixture holds the file path and the day
 * across a restart, while the port may change.
 */
#include "ServerFixture.h"
#include "TestJson.h"

using Restart = ServerFixture;

TEST_F(Restart, PlayerStateSurvivesARestartOfTheServer)
{
    const std::string userId = login("device-1");
    post("data.php", asUser(userId, object({{"data", array({changeRecord(0, 1, 500), changeRecord(1, 1, 2)})}})));
    post("check.php", asUser(userId));
    post("newusergift_get.php", asUser(userId));
    post("ad_bonus.php", asUser(userId, object({{"ad_type", 2}})));
    const Json::Value before = lastData(userId);

    // The old server has to be gone before the new one opens the state file. startServer stores
    // the new port, which later posts pick up.
    stopServer();
    startServer();

    EXPECT_EQ(login("device-1"), userId);
    EXPECT_EQ(lastData(userId), before);
    EXPECT_FALSE((*post("check.php", asUser(userId)).json)["check_status"].asBool()) << "today stays signed";
    EXPECT_EQ(post("newusergift_get.php", asUser(userId)).status, 409);
    // One of the day's five videos was watched before the restart, so 5 - 1 = 4 are left.
    EXPECT_EQ((*post("ad_count.php", asUser(userId)).json)["map_left"], 4);
}

TEST_F(Restart, StateFileIsAPlainSqliteFileOtherToolsCanRead)
{
    const std::string first = login("device-1");
    login("device-2");
    EXPECT_EQ(sqlite("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(sqlite("SELECT count(*) FROM players"), "2");
    EXPECT_EQ(sqlite("SELECT user_id FROM players WHERE device_id = 'device-1'"), first);
}

// A device id is outside input: stored as a value, never part of the SQL.
TEST_F(Restart, DeviceIdsThatLookLikeSqlAreJustNames)
{
    const std::string device = "x'); DROP TABLE players; --";
    const std::string userId = login(device);
    EXPECT_EQ(login(device), userId);
    EXPECT_EQ(sqlite("SELECT count(*) FROM players"), "1");
}
