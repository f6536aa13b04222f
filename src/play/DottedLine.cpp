/*
 * Turns the aim line's corners into dot positions and keeps a reusable set of sprites in step with
 * them.
 */
#include "play/DottedLine.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

std::vector<engine::Vec2> DottedLine::dotsAlong(const std::vector<engine::Vec2>& corners, float dotWidth)
{
    std::vector<engine::Vec2> dots;
    // Adding to corner, rather than taking one from size(), keeps an empty list from wrapping
    // round; fewer than two corners give no dots.
    for (std::size_t corner = 0; corner + 1 < corners.size(); ++corner) {
        const engine::Vec2 from = corners[corner];
        const engine::Vec2 to = corners[corner + 1];
        dots.push_back(from);
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        // From (0, 0) to (100, 40) with dots 10 wide, x allows 5 steps and y 2, so 5 are taken,
        // each (20, 8). Below two dot widths on both axes there are no steps, which also keeps
        // count from dividing by zero.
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

void DottedLine::showDots(engine::Node& parent, int z, engine::SpriteFrame* frame,
                          const std::vector<engine::Vec2>& points, std::vector<engine::Sprite*>& dots)
{
    const std::size_t shown = frame == nullptr ? 0 : points.size();
    while (dots.size() > shown) {
        dots.back()->removeFromParentAndCleanup(true);
        dots.pop_back();
    }
    for (std::size_t index = 0; index < shown; ++index) {
        // Surplus sprites are already gone, so index reaches dots.size() only when one more is
        // needed. Reused dots keep the depth they were made with.
        if (index == dots.size()) {
            engine::Sprite* dot = engine::Sprite::createWithSpriteFrame(frame);
            parent.addChild(dot, z);
            dots.push_back(dot);
        } else if (!dots[index]->isFrameDisplayed(frame)) {
            dots[index]->setSpriteFrame(frame);
        }
        dots[index]->setPosition(points[index]);
    }
}
