/*
 * Keeps the settings as a map of Values that mirrors one property list file. The first getInstance
 * creates the store and loads the file; getters then read memory, setters go through `set`, which
 * marks the store unsaved, and flush writes everything back. The writable folder must be set
 * before that first call, as the path is fixed then.
 */
#include "engine/UserDefault.h"

#include <memory>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"

namespace engine {

namespace {

std::unique_ptr<UserDefault>& instance()
{
    static std::unique_ptr<UserDefault> store;
    return store;
}

}  // namespace

UserDefault* UserDefault::getInstance()
{
    std::unique_ptr<UserDefault>& store = instance();
    if (!store) {
        store.reset(new UserDefault(getFilePath()));
        store->load();
    }
    return store.get();
}

void UserDefault::destroyInstance()
{
    std::unique_ptr<UserDefault>& store = instance();
    // A store without changes does not rewrite its file. If this flush fails, the changes are lost
    // with the store.
    if (store && store->hasUnsavedChanges_) {
        store->flush();
    }
    store.reset();
}

std::string UserDefault::getFilePath()
{
    return FileUtils::getInstance()->getWritablePath() + "UserDefault.plist";
}

UserDefault::UserDefault(std::string filePath) : filePath_(std::move(filePath)) {}

void UserDefault::load()
{
    const FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(filePath_)) {
        return;
    }
    Value root;
    std::string error;
    if (!Plist::parse(files->getStringFromFile(filePath_, Plist::kMaxFileBytes), root, error)) {
        log("UserDefault: %s is damaged (%s); the settings start empty", filePath_.c_str(), error.c_str());
        return;
    }
    if (root.getType() != Value::Type::Map) {
        log("UserDefault: %s is damaged (the root is not a dict); the settings start empty", filePath_.c_str());
        return;
    }
    // Assigned only after both checks, so a damaged file leaves the map empty. Loading does not
    // count as an unsaved change.
    values_ = std::move(root.asValueMap());
}

// The pointer leads into the map and holds until the store is destroyed, since no entry is removed
// before; `set` on the same key changes what it shows.
const Value* UserDefault::find(const std::string& key) const
{
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

void UserDefault::set(const std::string& key, Value value)
{
    values_[key] = std::move(value);
    hasUnsavedChanges_ = true;
}

// The default stands for an absent key alone; a stored value of another type is converted, so the
// text "12" read by getIntegerForKey gives 12.
bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    const Value* value = find(key);
    return value ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    const Value* value = find(key);
    return value ? value->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    const Value* value = find(key);
    return value ? value->asFloat() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    const Value* value = find(key);
    return value ? value->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    set(key, Value(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    set(key, Value(value));
}

// Value holds doubles; widening a float is exact, so getFloatForKey returns the same number.
void UserDefault::setFloatForKey(const std::string& key, float value)
{
    set(key, Value(static_cast<double>(value)));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    set(key, Value(value));
}

bool UserDefault::hasKey(const std::string& key) const
{
    return find(key) != nullptr;
}

bool UserDefault::flush()
{
    if (!FileUtils::getInstance()->writeDataToFile(Plist::write(Value(values_)), filePath_)) {
        log("UserDefault: cannot save the settings to %s", filePath_.c_str());
        return false;
    }
    // A failed write leaves the flag set, and destroyInstance then tries once more.
    hasUnsavedChanges_ = false;
    return true;
}

}  // namespace engine
