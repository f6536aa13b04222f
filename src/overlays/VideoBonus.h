#pragma once

#include <string>

#include <json/value.h>

// What the server grants for a rewarded video watched after a win: one of
// the three items (1 bomb, 2 colour ball, 3 path marker) into the stored
// stock, or hearts (4).
struct VideoBonus {
    int itemId = 0;
    int count = 0;

    // The bonus of an "ad_bonus.php" reply; false when the server declined
    // ("bonus_status" not 1) or named no item.
    static bool fromReply(const Json::Value& reply, VideoBonus& bonus);
    // Adds the bonus and saves the stored stocks. An unknown item or a count
    // outside 1 to 99 grants nothing and gives false: the server's word is
    // not trusted with the economy. False too, granting nothing, when the
    // stocks could not be stored (the player is told). A bonus that answers
    // the journaled report `reportId` is stored with the mark that its grant
    // is taken.
    bool grant(const std::string& reportId = "") const;

private:
    void addToStocks() const;
};
