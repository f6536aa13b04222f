/*
 * Loads sprite sheets into a map from frame name to frame. A sheet is resolved to its full path,
 * parsed, given its texture and read into a temporary list; the shared map is touched only after
 * every entry has proved valid. The creation reference of each frame moves from that list into the
 * map and is released when the entry is replaced or erased. The set of loaded paths must stay in
 * step with the map, since it decides whether a sheet is read again.
 */
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// The numbers of a geometry text such as "{{1,2},{3,4}}" or "{5,6}"; false
// unless it holds exactly `count` finite numbers.
bool parseNumbers(const std::string& text, std::size_t count, std::vector<float>& numbers)
{
    // Braces carry no meaning here: "{{1,2},{3,4}}" is flattened to "1,2,3,4" and split at the
    // commas.
    std::string flat;
    for (const char c : text) {
        if (c != '{' && c != '}' && c != ' ') {
            flat += c;
        }
    }
    numbers.clear();
    std::size_t start = 0;
    // The test is <= so that a trailing comma yields one last empty part and is refused: "1,2,"
    // has length 4 and start reaches 4. After a proper last number start is one past the length,
    // which ends the loop.
    while (start <= flat.size()) {
        const std::size_t comma = std::min(flat.find(',', start), flat.size());
        const std::string part = flat.substr(start, comma - start);
        char* end = nullptr;
        errno = 0;
        const float number = std::strtof(part.c_str(), &end);
        // strtof stops at the first character it cannot use, so text left over means a bad number.
        // An empty part needs its own test, since its end is also a terminator; isfinite refuses
        // "inf" and "nan", which strtof accepts.
        if (part.empty() || *end != '\0' || errno != 0 || !std::isfinite(number)) {
            return false;
        }
        numbers.push_back(number);
        start = comma + 1;
    }
    return numbers.size() == count;
}

bool parseRect(const std::string& text, Rect& rect)
{
    std::vector<float> n;
    // The origin may be negative, the width and height may not. The rectangle is written only on
    // success.
    if (!parseNumbers(text, 4, n) || n[2] < 0.0f || n[3] < 0.0f) {
        return false;
    }
    rect = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool parsePoint(const std::string& text, Vec2& point)
{
    std::vector<float> n;
    if (!parseNumbers(text, 2, n)) {
        return false;
    }
    point = Vec2(n[0], n[1]);
    return true;
}

bool parseSize(const std::string& text, Size& size)
{
    Vec2 pair;
    if (!parsePoint(text, pair) || pair.x < 0.0f || pair.y < 0.0f) {
        return false;
    }
    size = Size(pair.x, pair.y);
    return true;
}

const Value* findKey(const ValueMap& map, const std::string& key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot counts only after the last slash: "ui/main.plist" gives "ui/main.png", but "v1.2/main"
    // gives "v1.2/main.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

// The geometry of one frame entry; `why` says what is wrong when it returns false.
bool readFrameGeometry(const ValueMap& entry, Rect& rect, bool& rotated, Vec2& offset, Size& sourceSize,
                       std::string& why)
{
    const Value* frame = findKey(entry, "frame");
    if (frame == nullptr || !parseRect(frame->asString(), rect)) {
        why = "no valid \"frame\" rectangle";
        return false;
    }
    const Value* rotatedValue = findKey(entry, "rotated");
    rotated = rotatedValue != nullptr && rotatedValue->asBool();
    offset = Vec2::ZERO;
    const Value* offsetValue = findKey(entry, "offset");
    if (offsetValue != nullptr && !parsePoint(offsetValue->asString(), offset)) {
        why = "bad \"offset\" \"" + offsetValue->asString() + "\"";
        return false;
    }
    // Without a "sourceSize" the picture counts as untrimmed. This has to follow the parsing of
    // the rectangle it copies.
    sourceSize = rect.size;
    const Value* sourceValue = findKey(entry, "sourceSize");
    if (sourceValue != nullptr && !parseSize(sourceValue->asString(), sourceSize)) {
        why = "bad \"sourceSize\" \"" + sourceValue->asString() + "\"";
        return false;
    }
    return true;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    // Never destroyed: frames released while the process exits still reach it.
    static SpriteFrameCache* const instance = new SpriteFrameCache();
    return instance;
}

SpriteFrameCache::~SpriteFrameCache()
{
    removeSpriteFrames();
}

std::string SpriteFrameCache::sheetKey(const std::string& sheetName)
{
    const FileUtils* files = FileUtils::getInstance();
    // A missing sheet gives an empty key. That key is never put in loadedSheets_, so such a sheet
    // counts as not loaded and removing it does nothing.
    return files->isFileExist(sheetName) ? files->fullPathForFilename(sheetName) : std::string();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& sheetName) const
{
    return loadedSheets_.count(sheetKey(sheetName)) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetName)
{
    const std::string sheetPath = sheetKey(sheetName);
    if (sheetPath.empty()) {
        log("SpriteFrameCache: no sprite sheet \"%s\"", sheetName.c_str());
        return false;
    }
    // Keyed by full path, so two names that resolve to the same file count as one sheet.
    if (loadedSheets_.count(sheetPath) != 0) {
        return true;
    }
    Value root;
    std::string error;
    if (!Plist::parse(FileUtils::getInstance()->getStringFromFile(sheetPath, Plist::kMaxFileBytes), root, error)) {
        log("SpriteFrameCache: sprite sheet \"%s\": %s", sheetName.c_str(), error.c_str());
        return false;
    }
    const ValueMap& sheet = root.asValueMap();
    const Value* frames = findKey(sheet, "frames");
    if (frames == nullptr || frames->getType() != Value::Type::Map) {
        log("SpriteFrameCache: sprite sheet \"%s\" has no \"frames\" dict", sheetName.c_str());
        return false;
    }
    Texture2D* texture = loadSheetTexture(sheetPath, sheet);
    if (texture == nullptr) {
        log("SpriteFrameCache: sprite sheet \"%s\": its texture cannot be loaded", sheetName.c_str());
        return false;
    }
    FrameList read;
    if (!readFrames(sheetName, sheet, texture, read)) {
        // Frames read before the bad entry are still owned by the list, so they are released here;
        // the map has not been changed.
        for (auto& entry : read) {
            entry.second->release();
        }
        return false;
    }
    insertFrames(sheetPath, read);
    loadedSheets_.insert(sheetPath);
    return true;
}

Texture2D* SpriteFrameCache::loadSheetTexture(const std::string& sheetPath, const ValueMap& sheet)
{
    // The fallback when the metadata names no texture: the sheet's own path with a .png extension.
    std::string textureName = withPngExtension(sheetPath);
    const Value* metadata = findKey(sheet, "metadata");
    if (metadata != nullptr) {
        const Value* named = findKey(metadata->asValueMap(), "textureFileName");
        if (named != nullptr && !named->asString().empty()) {
            // Named relative to the sheet; a bare name may also come from the search paths.
            const std::string beside = folderOf(sheetPath) + named->asString();
            textureName = FileUtils::getInstance()->isFileExist(beside) ? beside : named->asString();
        }
    }
    return TextureCache::getInstance()->addImage(textureName);
}

bool SpriteFrameCache::readFrames(const std::string& sheetName, const ValueMap& sheet, Texture2D* texture,
                                  FrameList& frames)
{
    // A sheet that does not state its format is read as format 2.
    int format = 2;
    const Value* metadata = findKey(sheet, "metadata");
    if (metadata != nullptr) {
        const Value* formatValue = findKey(metadata->asValueMap(), "format");
        format = formatValue == nullptr ? format : formatValue->asInt();
    }
    if (format != 1 && format != 2) {
        log("SpriteFrameCache: sprite sheet \"%s\": format %d is not supported", sheetName.c_str(), format);
        return false;
    }
    // The lookup is not checked for null: the caller has already made sure that "frames" is there
    // and is a dict.
    for (const auto& named : findKey(sheet, "frames")->asValueMap()) {
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size sourceSize;
        std::string why = "not a dict";
        // The type test runs first, so an entry of another type is logged with the initial "not a
        // dict" and readFrameGeometry is not called.
        if (named.second.getType() != Value::Type::Map ||
            !readFrameGeometry(named.second.asValueMap(), rect, rotated, offset, sourceSize, why)) {
            log("SpriteFrameCache: sprite sheet \"%s\": frame \"%s\": %s", sheetName.c_str(), named.first.c_str(),
                why.c_str());
            return false;
        }
        auto* frame = new SpriteFrame();
        // The rotated flag is honoured in format 2 only. The result needs no check, as init
        // refuses nothing but a null texture and the caller has ruled that out.
        frame->init(texture, rect, format == 2 && rotated, offset, sourceSize);
        frame->setName(named.first);
        // The frame is not autoreleased: its creation reference goes to the list, and the caller
        // must insert or release it.
        frames.emplace_back(named.first, frame);
    }
    return true;
}

void SpriteFrameCache::insertFrames(const std::string& sheetPath, const FrameList& frames)
{
    for (const auto& entry : frames) {
        const auto existing = frames_.find(entry.first);
        if (existing != frames_.end()) {
            // A later sheet takes the name over along with its path. If a.plist and then b.plist
            // both hold "star", removing a.plist afterwards leaves the "star" of b.plist in place.
            existing->second.frame->release();
            frames_.erase(existing);
        }
        frames_.emplace(entry.first, CachedFrame{entry.second, sheetPath});
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& frameName) const
{
    const auto found = frames_.find(frameName);
    if (found == frames_.end()) {
        log("SpriteFrameCache: no sprite frame \"%s\"", frameName.c_str());
        return nullptr;
    }
    // No reference is added for the caller, so code that keeps the frame must retain it.
    return found->second.frame;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& frameName) const
{
    return frames_.count(frameName) != 0;
}

template <class Predicate>
void SpriteFrameCache::eraseFramesWhere(Predicate shouldErase)
{
    // Frames are released after the walk, so whatever a release sets off cannot disturb the
    // iterator, and the predicate sees every reference count before any has dropped.
    std::vector<SpriteFrame*> released;
    for (auto entry = frames_.begin(); entry != frames_.end();) {
        if (shouldErase(entry->second)) {
            released.push_back(entry->second.frame);
            entry = frames_.erase(entry);
        } else {
            ++entry;
        }
    }
    for (SpriteFrame* frame : released) {
        frame->release();
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetName)
{
    const std::string sheetPath = sheetKey(sheetName);
    if (loadedSheets_.erase(sheetPath) == 0) {
        return;
    }
    // Only the cache's references go; a sprite still showing one of these frames keeps it alive.
    eraseFramesWhere([&sheetPath](const CachedFrame& cached) { return cached.sheetPath == sheetPath; });
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    eraseFramesWhere([this](const CachedFrame& cached) {
        // A count of 1 is the cache's own reference, so nobody else holds the frame.
        if (cached.frame->getReferenceCount() != 1) {
            return false;
        }
        // Forgetting the sheet lets addSpriteFramesWithFile read it again. That makes new objects
        // for all its names, while frames still in use elsewhere live on outside the map.
        loadedSheets_.erase(cached.sheetPath);
        return true;
    });
}

void SpriteFrameCache::removeSpriteFrames()
{
    loadedSheets_.clear();
    eraseFramesWhere([](const CachedFrame&) { return true; });
}

}  // namespace engine
