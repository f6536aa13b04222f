/*
 * Answers the overlay's two questions for target rectangles from lists the test has filled
 * beforehand, and appends a line of text for every call, so that a test can compare the whole
 * exchange, order included, with a single list.
 */
#include "GuideHostRecorder.h"

#include "overlays/NewGuide.h"

GuideHostRecorder* GuideHostRecorder::create()
{
    return engine::createAndInit<GuideHostRecorder>();
}

std::vector<engine::Rect> GuideHostRecorder::getGuideTouchRectByTag(int tag)
{
    calls.push_back("tag " + std::to_string(tag));
    return rectsByTag;
}

std::vector<engine::Rect> GuideHostRecorder::getGuideTouchRectByMapCoordinate(NewGuide* step)
{
    calls.push_back("cells " + std::to_string(step->points.size()));
    return rectsByCells;
}

void GuideHostRecorder::startGuide()
{
    calls.push_back("start");
}

void GuideHostRecorder::finishGuide(NewGuide* step)
{
    calls.push_back("finish " + std::to_string(step->getIndex()) + " type " + std::to_string(step->getType()) +
                    " last " + std::to_string(step->getIsLast() ? 1 : 0));
}
