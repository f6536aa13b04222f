#pragma once

#include <json/value.h>

class AATimeLine;
class AATimeLineDelegate;

// Makes the timeline of one layer object of an animation file, of the kind
// that its "type" comment names, with its "dic" entries and the timelines of
// its nested layers.
class AATimeLineMaker {
public:
    AATimeLineMaker() = delete;

    // The new timeline, owned by the caller; null, with an assertion line,
    // when the layer names no kind: no "comment" array, or a "type" outside
    // 0 to 4. Nested layers of that sort are left out the same way.
    static AATimeLine* timeWithJsonValueAndDelegate(const Json::Value& layer, AATimeLineDelegate* delegate);
};
