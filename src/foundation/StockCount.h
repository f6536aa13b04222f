#pragma once

#include <json/value.h>

// Counts of what a player holds (gold, hearts, bombs, colour balls, path
// markers) and of what is granted to them. A count from outside that no
// player can have is refused; sums saturate instead of overflowing.
class StockCount {
public:
    StockCount() = delete;

    // Far above what play and purchases reach, and low enough that the sum of
    // two counts never overflows an int.
    static constexpr int kMax = 99999999;

    static bool isPossible(int count) { return count >= 0 && count <= kMax; }
    // stock + added for a grant (added >= 0), held to kMax; a stock already
    // past kMax (a save from before the limit) neither grows nor shrinks.
    static int add(int stock, int added);
    // True, with the count, when the member is an integer of 0..kMax. A member
    // of any other value is refused with a log line naming `where` and the
    // member; a missing one quietly.
    static bool read(const Json::Value& object, const char* key, const char* where, int& count);
    // The member read as above; 0 when it is missing or refused.
    static int readOrZero(const Json::Value& object, const char* key, const char* where);
};
