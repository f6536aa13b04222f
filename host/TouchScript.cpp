/*
 * Turns the text of a touch script into timed steps for one finger, or into an error message.
 * Loading checks the file's kind and size, reads it whole and hands the text to the parser. The
 * parser goes line by line: it strips the comment, reads the four words, checks the time order and
 * the finger's state, then appends the step. A script refused halfway keeps the steps before the
 * bad line, so the steps count only after a true result.
 */
#include "TouchScript.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using Phase = engine::EventDispatcher::TouchPhase;

bool readPhase(const std::string& word, Phase& phase)
{
    static const std::map<std::string, Phase> phases = {
        {"began", Phase::Began}, {"moved", Phase::Moved}, {"ended", Phase::Ended}};
    const auto found = phases.find(word);
    if (found == phases.end()) {
        return false;
    }
    phase = found->second;
    return true;
}

std::string withoutComment(const std::string& line)
{
    // Without a '#', find gives npos and substr then takes the whole line.
    return line.substr(0, line.find('#'));
}

// The finger must be down to move or lift, and up to go down.
bool fitsTheFinger(Phase phase, bool& fingerDown)
{
    // With the finger down, Began gives true != true and is refused, while Ended gives false !=
    // true and fits. The state moves on even after a misfit, which does not matter because parse
    // stops there.
    const bool fits = (phase == Phase::Began) != fingerDown;
    fingerDown = phase != Phase::Ended;
    return fits;
}

}  // namespace

bool TouchScript::parse(const std::string& text, TouchScript& script, std::string& error)
{
    script.steps_.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool fingerDown = false;
    while (std::getline(lines, line)) {
        ++number;
        const std::string content = withoutComment(line);
        // '\r' counts as blank because load reads in binary mode, where CRLF line ends keep it.
        if (content.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::istringstream words(content);
        Step step;
        std::string phaseWord;
        std::string extra;
        // A fifth word fails the line, so "0.5 160 240 began now" is refused. A time that is not a
        // number has to stop here, since both comparisons below would be false for it and let it
        // through.
        if (!(words >> step.seconds >> step.location.x >> step.location.y >> phaseWord) || (words >> extra) ||
            !std::isfinite(step.seconds) || !std::isfinite(step.location.x) || !std::isfinite(step.location.y)) {
            error = "line " + std::to_string(number) + ": expected seconds x y began|moved|ended";
            return false;
        }
        if (!readPhase(phaseWord, step.phase)) {
            error = "line " + std::to_string(number) + ": \"" + phaseWord + "\" is not began, moved or ended";
            return false;
        }
        if (step.seconds < 0.0) {
            error = "line " + std::to_string(number) + ": a time before 0";
            return false;
        }
        // Equal times pass, so a press and its release may share one moment.
        if (!script.steps_.empty() && step.seconds < script.steps_.back().seconds) {
            error = "line " + std::to_string(number) + ": the time goes back";
            return false;
        }
        if (!fitsTheFinger(step.phase, fingerDown)) {
            error = "line " + std::to_string(number) + ": " + phaseWord +
                    (step.phase == Phase::Began ? " while the finger is down" : " while the finger is up");
            return false;
        }
        script.steps_.push_back(step);
    }
    return true;
}

bool TouchScript::load(const std::string& path, TouchScript& script, std::string& error)
{
    // A folder opens as a stream, and reading it then throws.
    std::ifstream file(path, std::ios::binary);
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (!std::filesystem::is_regular_file(path) || !file || sizeError) {
        error = "cannot read " + path;
        return false;
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes) {
        error = path + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
                " a touch script may hold";
        return false;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    // An empty file passes: a read of 0 bytes succeeds and parse returns true with no steps.
    if (!file.read(text.data(), static_cast<std::streamsize>(size))) {
        error = "cannot read " + path;
        return false;
    }
    if (!parse(text, script, error)) {
        error = path + " " + error;
        return false;
    }
    return true;
}
