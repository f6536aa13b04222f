#pragma once

#include <string>
#include <vector>

// Cuts `text` at every occurrence of `separator` (meant to be one character);
// the text behind the last separator is a piece too, possibly empty.
// Instantiated for C strings only.
template <class Separator>
std::vector<std::string> Split(const std::string& text, Separator separator);

extern template std::vector<std::string> Split<const char*>(const std::string& text, const char* separator);
