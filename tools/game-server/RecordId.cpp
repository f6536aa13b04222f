/*
 * Looks the member up without adding it, and keeps an absent id (empty string) apart from an
 * unusable one (null), which callers must refuse.
 */
#include "RecordId.h"

namespace gameserver {

std::optional<std::string> RecordId::of(const Json::Value& object)
{
    static const std::string name = "id";
    const Json::Value* id = object.isObject() ? object.find(name.data(), name.data() + name.size()) : nullptr;
    if (id == nullptr) {
        return std::string();
    }
    if (!id->isString() || id->asString().empty() || id->asString().size() > longest) {
        return std::nullopt;
    }
    return id->asString();
}

}  // namespace gameserver
