#include "play/DottedLine.h"

#include <algorithm>
#include <cmath>

std::vector<engine::Vec2> DottedLine::dotsAlong(const std::vector<engine::Vec2>& corners, float dotWidth)
{
    std::vector<engine::Vec2> dots;
    for (std::size_t corner = 0; corner + 1 < corners.size(); ++corner) {
        const engine::Vec2 from = corners[corner];
        const engine::Vec2 to = corners[corner + 1];
        dots.push_back(from);
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const int steps = std::max(static_cast<int>(std::fabs(dx) / dotWidth / 2.0f),
                                   static_cast<int>(std::fabs(dy) / dotWidth / 2.0f));
        for (int step = 1; step <= steps; ++step) {
            const auto share = static_cast<float>(step);
            const auto count = static_cast<float>(steps);
            dots.push_back(from + engine::Vec2(share * dx / count, share * dy / count));
        }
        dots.push_back(to);
    }
    return dots;
}
