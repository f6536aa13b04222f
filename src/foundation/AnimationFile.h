#pragma once

#include <string>

class AAObject;

// How every screen loads and lets go of its animations: the file found
// through the search paths, no sound folder, no delegate, speed 1.
class AnimationFile {
public:
    AnimationFile() = delete;

    // A new object owned by the caller; null, with a log line, when the file
    // is missing or builds no root node, so no caller ever reaches a node
    // that is not there.
    static AAObject* load(const std::string& fileName);
    // Stops the object, takes its root node off the stage with cleanup,
    // frees it and clears the pointer; nothing for null.
    static void destroy(AAObject*& animation);
};
