/*
 * Checks how a line through corners is turned into dots: the length along a segment's longer axis
 * sets the number of steps, and the segment's end gets a further dot of its own.
 */
#include <vector>

#include <gtest/gtest.h>

#include "play/DottedLine.h"

namespace {

using Points = std::vector<engine::Vec2>;

TEST(DottedLineTest, Segments_AreSteppedTwoToFourDotWidthsAlongTheirLongerAxis)
{
    struct Case {
        const char* what;
        Points corners;
        Points dots;
    };
    // With a dot width of 2, a length of 10 gives two steps of 5 and then the end once more: 0, 5,
    // 10, 10.
    const std::vector<Case> cases{
        {"under two widths both ways: its two ends", {{0, 0}, {3, -3}}, {{0, 0}, {3, -3}}},
        {"two and a half widths up: two steps, the last on the end", {{0, 0}, {0, 10}}, {{0, 0}, {0, 5}, {0, 10}, {0, 10}}},
        {"the longer axis decides", {{0, 0}, {-8, 4}}, {{0, 0}, {-4, 2}, {-8, 4}, {-8, 4}}},
        {"two segments: the corner carries three dots",
         {{0, 0}, {4, 0}, {4, 4}},
         {{0, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 4}, {4, 4}}},
        {"a single corner draws nothing", {{1, 1}}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DottedLine::dotsAlong(c.corners, 2.0f), c.dots) << c.what;
    }
}

TEST(DottedLineTest, StepsStayBetweenTwoAndFourWidths)
{
    // At length 3.85 one step has to do, as two would be 1.925 long; at 4.22 there must be two of
    // 2.11.
    for (float length = 2.0f; length < 200.0f; length += 0.37f) {
        const Points dots = DottedLine::dotsAlong({{0, 0}, {length, 0}}, 1.0f);
        const float step = dots.at(1).x - dots.at(0).x;
        EXPECT_GE(step, 2.0f) << length;
        EXPECT_LT(step, 4.0f) << length;
    }
}

}  // namespace
