/*
 * Sizes a node to the director's window, with its position at the corner and its pivot central.
 */
#include "engine/FitToWindow.h"

#include "engine/Director.h"
#include "engine/Node.h"

namespace engine {

void fitToWindow(Node& node)
{
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node.setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace engine
