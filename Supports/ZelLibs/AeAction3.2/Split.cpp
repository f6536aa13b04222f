/*
 * Cuts a text at each separator and keeps empty pieces: "a,,b" cut at "," gives "a", "" and "b".
 */
#include "ZelLibs/AeAction3.2/Split.h"

#include <cstring>

template <class Separator>
std::vector<std::string> Split(const std::string& text, Separator separator)
{
    std::vector<std::string> pieces;
    if (std::strlen(separator) == 0) {
        // An empty separator is found everywhere; there is nothing to cut at.
        pieces.push_back(text);
        return pieces;
    }
    std::string::size_type start = 0;
    std::string::size_type found = text.find(separator, start);
    while (found != std::string::npos) {
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
        found = text.find(separator, start);
    }
    // A text ending in the separator adds an empty last piece; one without the separator comes
    // back whole.
    pieces.push_back(text.substr(start));
    return pieces;
}

template std::vector<std::string> Split<const char*>(const std::string& text, const char* separator);
