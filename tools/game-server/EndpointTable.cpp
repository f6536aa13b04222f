/*
 * Maps endpoint names to handlers; a second add under one name replaces the first, and names come
 * out sorted, as the map keeps them.
 */
#include "EndpointTable.h"

#include <utility>

namespace gameserver {

void EndpointTable::add(const std::string& name, bool needsUser, EndpointHandler handler)
{
    endpoints_[name] = Endpoint{needsUser, std::move(handler)};
}

const Endpoint* EndpointTable::find(const std::string& name) const
{
    const auto found = endpoints_.find(name);
    // The pointer stays valid when other endpoints are added, as map nodes do not move.
    return found == endpoints_.end() ? nullptr : &found->second;
}

std::vector<std::string> EndpointTable::names() const
{
    std::vector<std::string> names;
    for (const auto& entry : endpoints_) {
        names.push_back(entry.first);
    }
    return names;
}

}  // namespace gameserver
