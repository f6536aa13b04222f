#include <string>

#include "PlayThrough.h"

// The level map's cloud band to the next world lies in the map, beneath
// whatever popup opens over it: a player who has won level 1 scrolls to the
// top of the first world, opens the sign-in popup from the HUD and taps its
// top edge, where the band's button lies behind it.
namespace {

constexpr double kFirstStartSeconds = 40.0;
constexpr double kNextStartSeconds = 16.0;

}  // namespace

class WorldBand : public PlayThrough {
protected:
    // Only a world after the first has the band back to the previous one.
    static bool showsALaterWorld(const Json::Value& dump)
    {
        return !findNode(dump, [](const Json::Value& node) { return shows(node, "switch2.png"); }).isNull();
    }
    static bool showsSigninPopup(const Json::Value& dump) { return !holderOf(dump, "check_back.png").isNull(); }
};

TEST_F(WorldBand, ATapOnAPopupOverTheBandLeavesTheWorldBeneathIt)
{
    play("player", "first-start-to-level-2.txt", kFirstStartSeconds);
    const Json::Value dump = play("player", "band-under-popup.txt", kNextStartSeconds);

    EXPECT_TRUE(showsSigninPopup(dump)) << "the popup stays up";
    EXPECT_FALSE(showsALaterWorld(dump)) << "the first world stays under it";
    const auto save = saveOf("player");
    EXPECT_EQ(save->valueOf("Signin0"), "0") << "the tap on the popup's edge signed nothing";
}
