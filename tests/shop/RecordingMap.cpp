/*
 * Logs a popup's requests as words in calls; input and shop icon changes still run the LevelLayer
 * code first, while the other three are logged and nothing else.
 */
#include "RecordingMap.h"

RecordingMap* RecordingMap::create()
{
    return engine::createAndInit<RecordingMap>(0, false, 0);
}

void RecordingMap::setLevelLayerTouchEnabled(bool enabled)
{
    LevelLayer::setLevelLayerTouchEnabled(enabled);
    calls.push_back(enabled ? "input on" : "input off");
}

void RecordingMap::refreshGoldCount()
{
    calls.push_back("gold");
}

void RecordingMap::refreshAddHeartLabel()
{
    calls.push_back("hearts");
}

void RecordingMap::refreshShopIcon()
{
    LevelLayer::refreshShopIcon();
    calls.push_back("shop icon");
}

void RecordingMap::removeNewGuideUI()
{
    calls.push_back("task bar");
}
