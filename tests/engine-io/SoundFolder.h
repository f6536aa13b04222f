#pragma once

#include <string>
#include <vector>

#include "TempFolder.h"

// A resource root of the test's own whose soundMp3/ folder the engine
// searches, as the game's sounds are found; the engine's root and search
// paths come back when it goes. The audio player is reset at both ends.
class SoundFolder {
public:
    SoundFolder();
    ~SoundFolder();
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    // The path of a sound file of that name in soundMp3/.
    std::string file(const std::string& name) const { return folder_.file("soundMp3/" + name); }

private:
    const TempFolder folder_;
    const std::string savedRoot_;
    const std::vector<std::string> savedSearchPaths_;
};
