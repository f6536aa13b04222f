#pragma once

#include <optional>
#include <string>

namespace gameserver {

// How one endpoint misbehaves on purpose, so tests can drive the game's
// failure paths. A delay comes first and then the request is handled as usual,
// unless one of the other switches answers in its place without touching the
// server's state.
struct Fault {
    int delayMilliseconds = 0;
    int status = 0;            // answer with this HTTP status and an empty body
    bool undecodable = false;  // answer 200 with a body that is not encoded text
    bool noAnswer = false;     // close the connection without a word
    bool loseAnswer = false;   // handle the request as usual, then close without a word

    // A comma-separated list of "delay:MS", "status:CODE", "undecodable",
    // "no-answer" and "lose-answer", for example "delay:500,status:503". Null
    // when malformed.
    static std::optional<Fault> parse(const std::string& spec);
};

}  // namespace gameserver
