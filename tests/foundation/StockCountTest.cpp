/*
 * Checks in a table of cases how StockCount::add caps a grant.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundation/StockCount.h"

TEST(StockCount, AGrantSaturatesAtTheMostAPlayerCanHoldAndNeverTakesAway)
{
    // A stock already at INT_MAX must neither overflow nor be cut down to kMax, and -3 + 2 stays
    // -1, not 0.
    const struct {
        int stock;
        int added;
        int expected;
    } cases[] = {
        {5, 7, 12},
        {StockCount::kMax - 1, 108, StockCount::kMax},
        {StockCount::kMax, StockCount::kMax, StockCount::kMax},
        {INT_MAX, 108, INT_MAX},
        {0, INT_MAX, StockCount::kMax},
        {-3, 2, -1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.stock) + " + " + std::to_string(test.added));
        EXPECT_EQ(StockCount::add(test.stock, test.added), test.expected);
    }
}
