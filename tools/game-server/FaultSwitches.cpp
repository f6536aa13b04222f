/*
 * Keeps the faults under one mutex, held by each method while it touches the map; a lookup returns
 * a copy, so a later change cannot alter it under the reader.
 */
#include "FaultSwitches.h"

namespace gameserver {

void FaultSwitches::set(const std::string& endpoint, const Fault& fault)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    faults_[endpoint] = fault;
}

void FaultSwitches::clearAll()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    faults_.clear();
}

Fault FaultSwitches::find(const std::string& endpoint) const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = faults_.find(endpoint);
    return found == faults_.end() ? Fault() : found->second;
}

}  // namespace gameserver
