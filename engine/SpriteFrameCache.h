#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Value.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// The sprite frames of the loaded sprite sheets, by frame name. A sheet is a
// property list: "frames" maps each frame name to its "frame" rectangle,
// "offset", "rotated" flag and "sourceSize"; "metadata" names the texture
// ("textureFileName", beside the sheet) and the "format" (1 or 2).
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of the sheet, or none: a missing or damaged sheet or
    // texture is one log line and false. A sheet already added is not read again.
    bool addSpriteFramesWithFile(const std::string& sheetName);
    bool isSpriteFramesWithFileLoaded(const std::string& sheetName) const;
    // Null, with a log line, when no sheet added holds the name.
    SpriteFrame* getSpriteFrameByName(const std::string& frameName) const;
    bool hasSpriteFrame(const std::string& frameName) const;
    // Removes the frames that this sheet added.
    void removeSpriteFramesFromFile(const std::string& sheetName);
    // Removes the frames that nothing but the cache holds; a sheet that lost
    // frames this way can be added again.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

private:
    using FrameList = std::vector<std::pair<std::string, SpriteFrame*>>;

    SpriteFrameCache() = default;
    ~SpriteFrameCache();

    static std::string sheetKey(const std::string& sheetName);
    static Texture2D* loadSheetTexture(const std::string& sheetPath, const ValueMap& sheet);
    static bool readFrames(const std::string& sheetName, const ValueMap& sheet, Texture2D* texture,
                           FrameList& frames);
    struct CachedFrame {
        SpriteFrame* frame;
        // The full path of the sheet that added it: a later sheet with the
        // same frame name takes the name over.
        std::string sheetPath;
    };

    // Takes the list's references.
    void insertFrames(const std::string& sheetPath, const FrameList& frames);
    template <class Predicate>
    void eraseFramesWhere(Predicate shouldErase);

    // Each holds one reference to its frame.
    std::map<std::string, CachedFrame> frames_;
    // Full paths of the sheets added.
    std::set<std::string> loadedSheets_;
};

}  // namespace engine
