#pragma once

#include <json/value.h>

#include <cstddef>
#include <optional>
#include <string>

namespace gameserver {

// The id the game gives a record (a change, a purchase report, a sale it
// asks for) once, when it makes it. The game sends a record until an answer
// says it was applied, so an answer lost on the way brings a repeat, which
// the server answers as applied without applying it again.
class RecordId {
public:
    static constexpr std::size_t longest = 64;

    RecordId() = delete;

    // The "id" member: "" when there is none (a game from before ids, whose
    // records are applied as they come); null when it is not a string of 1 to
    // 64 characters.
    static std::optional<std::string> of(const Json::Value& object);
};

}  // namespace gameserver
