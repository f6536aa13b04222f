/*
 * Keeps one process-wide server address, normalised when set so that a non-empty one ends in the
 * services path.
 */
#include "engine/ServerAddress.h"

namespace engine {

namespace {

std::string baseAddress;

bool endsWith(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

void ServerAddress::set(const std::string& serverUrl)
{
    baseAddress = serverUrl;
    if (baseAddress.empty() || endsWith(baseAddress, "/services/")) {
        return;
    }
    if (baseAddress.back() != '/') {
        baseAddress += '/';
    }
    // The added slash may have completed the path, as when the address ended in "/services", so it
    // is checked again.
    if (!endsWith(baseAddress, "/services/")) {
        baseAddress += "services/";
    }
}

const std::string& ServerAddress::get()
{
    return baseAddress;
}

}  // namespace engine
