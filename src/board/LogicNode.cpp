/*
 * Makes cells and shots from two-letter tokens and gives up their controllers when they die.
 * nodeWithTexture looks the token up through kindOfToken before it allocates anything, so a
 * refused token leaves nothing to release.
 */
#include "board/LogicNode.h"

#include <array>
#include <utility>

#include "board/LogicController.h"
#include "board/NodeKind.h"
#include "engine/Log.h"

namespace {

// The factory's token table; "Ai" and "Dp" keep their factory numbers here,
// the loader decides what they become.
const std::array<std::pair<const char*, int>, 13> kTokenKinds{{
    {"Nd", NodeKindEmpty},
    {"No", NodeKindPlain},
    {"Sp", NodeKindSpreading},
    {"Pr", NodeKindPaint},
    {"Wd", NodeKindBlock},
    {"St", NodeKindTwoHit},
    {"Mo", NodeKindGold},
    {"Ai", NodeKindBossBodyToken},
    {"Dp", NodeKindBossAnchorToken},
    {"Ga", NodeKindStone},
    {"Mt", NodeKindSteel},
    {"Bm", NodeKindBomb},
    {"Ky", NodeKindFriend},
}};

}  // namespace

LogicNode::LogicNode() = default;

LogicNode::~LogicNode()
{
    // A node made with the bare constructor has no controller until its maker sets one, as the map
    // reader does.
    if (controller) {
        controller->release();
    }
}

int LogicNode::kindOfToken(const std::string& token)
{
    for (const auto& [text, kind] : kTokenKinds) {
        if (token == text) {
            return kind;
        }
    }
    return -1;
}

LogicNode* LogicNode::nodeWithTexture(const char* token, int colour, LogicMap* map)
{
    const int kind = kindOfToken(token ? token : "");
    if (kind < 0) {
        engine::log("LogicNode::nodeWithTexture: unknown token \"%s\"", token ? token : "(null)");
        return nullptr;
    }
    // The new node keeps the coordinate (-1, -1) and doubleTexture false; neither is set here, so
    // its user must not rely on them.
    auto* node = new LogicNode();
    node->controller = new LogicController();
    node->controller->kind = kind;
    node->name = std::string(token) + std::to_string(colour);
    node->color = colour;
    node->map = map;
    return node;
}
