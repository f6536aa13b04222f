#pragma once

#include <functional>
#include <string>

#include "engine/Vec2.h"

namespace engine {
class Node;
}  // namespace engine

// What the shop, gift and sign-in popups share beyond the screens' own
// parts: their layout, backdrop, click, rewards and prompts.
class PopupParts {
public:
    PopupParts() = delete;

    // Popups are built at this scale; their opener grows them to full size.
    static constexpr float kPopInStartScale = 0.1f;

    // A point of the 768 x 1024 layout in design space.
    static engine::Vec2 layout(float x, float y);

    // The popup's black backdrop, scaled so it covers the screen while the
    // popup grows from a tenth of its size.
    static void addDimLayer(engine::Node* popup, float scale);

    static void playClick();

    // A reward of the server's numbering (0 gold, 1 bombs, 2 colour balls,
    // 3 path markers, 4 hearts) added to the player's stocks, the sums held
    // to StockCount::kMax; any other item, or a count no player can have,
    // grants nothing. The gold and the hearts are saved at once, the item
    // stocks by the caller, which grants within a StoredGrant.
    static void grantItem(int itemId, int count);

    // The prompt "提示" with `text` over the popup at z 100.
    static void addTip(engine::Node* popup, const std::string& text, const std::function<void()>& onClose);
    static void addNetworkTip(engine::Node* popup, const std::function<void()>& onClose);
    // A notice centred on the window at z 2: the prompt's back, `text`, and a
    // close button that takes all three away and then runs `onClose`.
    static void addNotice(engine::Node* popup, const std::string& text, const std::function<void()>& onClose);
};
