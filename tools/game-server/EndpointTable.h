#pragma once

#include "EndpointReply.h"
#include "EndpointRequest.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gameserver {

using EndpointHandler = std::function<EndpointReply(const EndpointRequest&)>;

struct Endpoint {
    // The request must name a known player in "user_id". Any request that
    // names one is checked, whatever this says.
    bool needsUser = true;
    EndpointHandler handler;
};

// The endpoints under "/services/", by name ("login.php").
class EndpointTable {
public:
    void add(const std::string& name, bool needsUser, EndpointHandler handler);
    const Endpoint* find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Endpoint> endpoints_;
};

}  // namespace gameserver
