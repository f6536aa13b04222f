#pragma once

#include <string>

#include "engine/Value.h"

namespace engine {

// The persistent settings store: typed values by key, kept in the writable
// folder. Setting changes memory; `flush` writes the whole store to a new
// file and renames it over the old one, so a crash leaves either the old or
// the new store, never half of one. Main thread only.
class UserDefault {
public:
    // Loads the store from the writable folder on first use. A damaged file is
    // reported and read as an empty store.
    static UserDefault* getInstance();
    // Flushes unsaved changes and frees the store (the end of the process);
    // the next getInstance reads the file again.
    static void destroyInstance();
    // The store's file in the writable folder.
    static std::string getFilePath();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    // Writes the store; false, with a log line, when the file cannot be written.
    bool flush();

private:
    explicit UserDefault(std::string filePath);
    void load();
    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value value);

    const std::string filePath_;
    ValueMap values_;
    bool hasUnsavedChanges_ = false;
};

}  // namespace engine
