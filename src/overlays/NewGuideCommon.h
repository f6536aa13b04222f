#pragma once

#include <vector>

#include "engine/Rect.h"

class NewGuide;

// A screen that hosts the guide overlay: it answers where a step's touch
// area is and hears when a guide starts and a step ends. A host derives from
// its engine node first and from this second; the overlay, a direct child,
// finds it by casting its parent.
class NewGuideCommon {
public:
    // World-space rectangles of the node with `tag`; by default one zero rectangle.
    virtual std::vector<engine::Rect> getGuideTouchRectByTag(int tag);
    // One world-space rectangle per cell of the step; by default one zero rectangle.
    virtual std::vector<engine::Rect> getGuideTouchRectByMapCoordinate(NewGuide* step);
    virtual void startGuide() {}
    virtual void finishGuide(NewGuide*) {}

protected:
    // A host's life is its node's reference count, never the interface's.
    ~NewGuideCommon() = default;
};
