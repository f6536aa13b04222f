#pragma once

#include <cstddef>
#include <string>

#include "engine/Ref.h"
#include "engine/Value.h"

namespace engine {

// A reference-counted dictionary of values by text key, for a table that
// several owners share and release.
class Dictionary : public Ref {
public:
    static Dictionary* create();
    bool init() { return true; }

    // A later value under the same key replaces the earlier one.
    void setObject(const Value& value, const std::string& key);
    // A null value when the key is absent.
    const Value& objectForKey(const std::string& key) const;
    std::size_t count() const { return values_.size(); }
    const ValueMap& getValues() const { return values_; }

private:
    ValueMap values_;
};

}  // namespace engine
