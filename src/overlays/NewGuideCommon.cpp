/*
 * Both queries answer with one zero rectangle rather than an empty list, so a step still has a
 * target.
 */
#include "overlays/NewGuideCommon.h"

std::vector<engine::Rect> NewGuideCommon::getGuideTouchRectByTag(int)
{
    return {engine::Rect::ZERO};
}

std::vector<engine::Rect> NewGuideCommon::getGuideTouchRectByMapCoordinate(NewGuide*)
{
    return {engine::Rect::ZERO};
}
