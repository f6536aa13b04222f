#include "PlayThrough.h"

#include <sqlite3.h>

// The daily sign-in as a new player meets it: the popup that the map opens by
// itself after the main menu has asked the server for the day, its sign
// button, and what later launches of the same install see.
class Signin : public PlayThrough {
protected:
    static constexpr double kFirstDaySeconds = 6.5;
    static constexpr double kLaunchSeconds = 6.0;
    static constexpr double kHudButtonSeconds = 9.0;

    // The sign-in popup, found by its panel.
    static Json::Value popupOf(const Json::Value& dump) { return holderOf(dump, "check_back.png"); }

    static int signedMarks(const Json::Value& popup)
    {
        int marks = 0;
        for (const Json::Value& child : popup["children"]) {
            marks += shows(child, "received.png") ? 1 : 0;
        }
        return marks;
    }

    static bool isButtonShown(const Json::Value& popup, const std::string& picture)
    {
        return holderOf(popup, picture)["visible"].asBool();
    }

    std::vector<std::string> savedDays() const
    {
        std::vector<std::string> days;
        const auto save = saveOf("player");
        for (int day = 0; day < 7; ++day) {
            days.push_back(save->valueOf("Signin" + std::to_string(day)));
        }
        return days;
    }

    // The server's cycle start beside the day the player joined, and the mask of signed days.
    std::vector<Row> serverCycle() const
    {
        return serverRows("SELECT signin_start - joined_day, signin_mask FROM players");
    }
    std::vector<Row> stocks() const { return serverRows("SELECT item_type, amount FROM stocks ORDER BY item_type"); }

    // The server's calendar a day on: the player joined and began the cycle a day earlier.
    void aDayLater()
    {
        stopServer();
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(folder_.file("server.sqlite").c_str(), &database), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(database,
                               "UPDATE players SET joined_day = joined_day - 1, signin_start = signin_start - 1",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(database);
        sqlite3_close(database);
        startServer();
    }
};

TEST_F(Signin, ANewPlayerSignsTheFirstDayOnceAndLaterLaunchesThatDayGrantNothing)
{
    const Json::Value firstDay = play("player", "signin-first-day.txt", kFirstDaySeconds);
    const Json::Value popup = popupOf(firstDay);
    ASSERT_FALSE(popup.isNull()) << "the sign-in popup is not open";
    EXPECT_EQ(signedMarks(popup), 1);
    EXPECT_FALSE(isButtonShown(popup, "checkins.png"));
    EXPECT_FALSE(isButtonShown(popup, "Sign_up.png")) << "no day was missed";
    EXPECT_TRUE(mapCountersShow(firstDay, "100"));
    const std::vector<std::string> dayOneSigned = {"1", "0", "0", "0", "0", "0", "0"};
    EXPECT_EQ(savedValue("player", "SigninDay"), "0");
    EXPECT_EQ(savedDays(), dayOneSigned);
    EXPECT_EQ(savedValue("player", "CurrentGold"), "100");
    EXPECT_EQ(serverCycle(), (std::vector<Row>{{"0", "1"}}));
    const std::vector<Row> grantedOnce = {{"0", "100"}, {"4", "15"}};
    EXPECT_EQ(stocks(), grantedOnce);

    const Json::Value relaunch = play("player", "signin-launch.txt", kLaunchSeconds);
    EXPECT_TRUE(popupOf(relaunch).isNull()) << "the map offers a signed day again";
    EXPECT_FALSE(holderOf(relaunch, "Novice_gift.png").isNull()) << "the novice gift is offered instead";

    // The map's own sign-in button asks the server again and shows the day signed.
    const Json::Value fromHud = play("player", "signin-hud-button.txt", kHudButtonSeconds);
    const Json::Value again = popupOf(fromHud);
    ASSERT_FALSE(again.isNull()) << "the map's sign-in button opens no popup";
    EXPECT_EQ(signedMarks(again), 1);
    EXPECT_FALSE(isButtonShown(again, "checkins.png"));
    EXPECT_TRUE(mapCountersShow(fromHud, "100"));
    EXPECT_EQ(savedDays(), dayOneSigned);
    EXPECT_EQ(savedValue("player", "CurrentGold"), "100");
    EXPECT_EQ(serverCycle(), (std::vector<Row>{{"0", "1"}}));
    EXPECT_EQ(stocks(), grantedOnce);
}

TEST_F(Signin, TheNextDayComesFromTheServerAndTheMapOffersItBySelf)
{
    play("player", "signin-first-day.txt", kFirstDaySeconds);
    aDayLater();

    const Json::Value nextDay = play("player", "signin-first-day.txt", kFirstDaySeconds);
    const Json::Value popup = popupOf(nextDay);
    ASSERT_FALSE(popup.isNull()) << "the map does not offer the new day's sign-in";
    EXPECT_EQ(signedMarks(popup), 2);
    EXPECT_FALSE(isButtonShown(popup, "checkins.png"));
    EXPECT_EQ(savedValue("player", "SigninDay"), "1");
    EXPECT_EQ(savedDays(), (std::vector<std::string>{"1", "1", "0", "0", "0", "0", "0"}));
    // The second day's reward is one bomb; the first day's gold stays as it was.
    EXPECT_EQ(savedValue("player", "CurrentBoom"), "1");
    EXPECT_EQ(savedValue("player", "CurrentGold"), "100");
    EXPECT_EQ(serverCycle(), (std::vector<Row>{{"0", "3"}}));
    EXPECT_EQ(stocks(), (std::vector<Row>{{"0", "100"}, {"1", "1"}, {"4", "15"}}));
}
