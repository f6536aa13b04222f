#include "board/NextBulletChoice.h"

#include <algorithm>
#include <array>

#include "foundation/CounterUtility.h"
#include "board/GameRandom.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"

namespace {

constexpr int kWindowRows = 10;
constexpr int kCountedColours = 7;  // 0 to 6; the colourful ball is dealt as an item only
// With nothing to match: colour 0, 3 or 4 with the chances 0.3, 0.25 and 0.45.
constexpr float kFirstChance = 0.7f;
constexpr float kSecondChance = 0.45f;
constexpr int kRoundPhaseNoColourLeft = 3;

}  // namespace

int NextBulletChoice::drawColour(const LogicMap& map)
{
    CounterUtility* counters = CounterUtility::getInstance();
    const std::vector<int> colours = coloursNearBottom(map);
    // Every choice takes two numbers and uses the second, as the levels were
    // tuned with.
    GameRandom::draw();
    if (colours.empty()) {
        counters->roundPhase = kRoundPhaseNoColourLeft;
        const float draw = GameRandom::draw();
        return draw > kFirstChance ? 0 : draw > kSecondChance ? 3 : 4;
    }
    if (counters->nextSpecialFlag == 1 || counters->nextSpecialFlag == 2) {
        counters->nextSpecialFlag = 0;
    }
    if (counters->roundPhase == 1 || counters->roundPhase == 2) {
        counters->roundPhase = 0;
    }
    // Every present colour is equally likely; a draw that rounded up to 1
    // takes the last one.
    const int count = static_cast<int>(colours.size());
    const int position = std::min(static_cast<int>(GameRandom::draw() * static_cast<float>(count)), count - 1);
    return colours[static_cast<std::size_t>(position)];
}

std::vector<int> NextBulletChoice::coloursNearBottom(const LogicMap& map)
{
    std::vector<int> colours;
    const LogicNode* lowest = map.getLowestNode();
    if (!lowest) {
        return colours;
    }
    const int topRow = std::min(lowest->coordinate.y + kWindowRows, map.rows - 1);
    const int first = map.getIndexOf(lowest->coordinate);
    const int last = map.getIndexOf(makeMapCoordinate(map.cols - 1, topRow));
    std::array<bool, kCountedColours> present{};
    for (int index = first; index <= last; ++index) {
        const LogicNode* cell = map.cells.at(static_cast<std::size_t>(index));
        const int kind = cell->controller->kind;
        // The boss anchor carries the boss colour, so the boss can always be fed.
        const bool isCounted = kind == NodeKindPlain || kind == NodeKindSpreading || kind == NodeKindPaint ||
                               kind == NodeKindBossAnchor;
        if (isCounted && cell->color >= 0 && cell->color < kCountedColours) {
            present[static_cast<std::size_t>(cell->color)] = true;
        }
    }
    for (int colour = 0; colour < kCountedColours; ++colour) {
        if (present[static_cast<std::size_t>(colour)]) {
            colours.push_back(colour);
        }
    }
    return colours;
}
