/*
 * Stores values by text key and looks them up without adding missing keys.
 */
#include "engine/Dictionary.h"

namespace engine {

Dictionary* Dictionary::create()
{
    return createAndInit<Dictionary>();
}

void Dictionary::setObject(const Value& value, const std::string& key)
{
    values_[key] = value;
}

const Value& Dictionary::objectForKey(const std::string& key) const
{
    // Static, so the reference returned for a missing key outlives the call.
    static const Value absent;
    const auto found = values_.find(key);
    return found == values_.end() ? absent : found->second;
}

}  // namespace engine
