#pragma once

#include "Fault.h"

#include <map>
#include <mutex>
#include <string>

namespace gameserver {

// The faults in force, by endpoint name; read by every request thread and
// changed while the server runs.
class FaultSwitches {
public:
    void set(const std::string& endpoint, const Fault& fault);
    void clearAll();
    // No fault (all switches off) for an endpoint without one.
    Fault find(const std::string& endpoint) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Fault> faults_;
};

}  // namespace gameserver
