#pragma once

#include "ZelLibs/AeAction3.2/AAPAction.h"

// A keyframe of the camera's angle about x; the file format defines it, but
// no track plays it.
class AAPActionCameraX : public AAPAction {
public:
    bool initWithDurationRotate(float duration, int rotate);
    // "value" must be written as an integer.
    bool initWithJsonValue(const Json::Value& keyframe);

    int getRotate() const { return rotate; }

private:
    int rotate = 0;
};
