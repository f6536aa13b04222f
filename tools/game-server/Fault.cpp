/*
 * Parses a fault specification item by item: the text is cut at commas, and each item sets the
 * field it names, with its number checked first where it has one. The first item that is not
 * understood makes the whole result null, so no half-read fault gets out. Repeated items are
 * allowed, and the last one counts.
 */
#include "Fault.h"

#include <cstdlib>

namespace gameserver {

namespace {

// Whole non-negative decimal numbers only: "12abc" and "" are refused.
std::optional<int> wholeNumber(const std::string& text, int largest)
{
    // Nine digits at most, so the value fits a 32-bit int and atoi cannot overflow.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) {
        return std::nullopt;
    }
    const int value = std::atoi(text.c_str());
    if (value > largest) {
        return std::nullopt;
    }
    return value;
}

bool applySwitch(Fault& fault, const std::string& item)
{
    if (item == "undecodable") {
        fault.undecodable = true;
        return true;
    }
    if (item == "no-answer") {
        fault.noAnswer = true;
        return true;
    }
    if (item == "lose-answer") {
        fault.loseAnswer = true;
        return true;
    }
    const std::size_t colon = item.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    const std::string name = item.substr(0, colon);
    const std::string value = item.substr(colon + 1);
    if (name == "delay") {
        const std::optional<int> milliseconds = wholeNumber(value, 600000);
        fault.delayMilliseconds = milliseconds.value_or(0);
        return milliseconds.has_value();
    }
    if (name == "status") {
        const std::optional<int> status = wholeNumber(value, 599);
        // Only 100 to 599 pass, so a status of 0 keeps meaning that none is set.
        if (!status || *status < 100) {
            return false;
        }
        fault.status = *status;
        return true;
    }
    return false;
}

}  // namespace

std::optional<Fault> Fault::parse(const std::string& spec)
{
    Fault fault;
    std::size_t begin = 0;
    while (true) {
        const std::size_t comma = spec.find(',', begin);
        // At the last item comma is npos, and substr cuts the huge count down to the end of the
        // text. An empty text or a trailing comma gives an empty item, which is refused.
        if (!applySwitch(fault, spec.substr(begin, comma - begin))) {
            return std::nullopt;
        }
        if (comma == std::string::npos) {
            return fault;
        }
        begin = comma + 1;
    }
}

}  // namespace gameserver
