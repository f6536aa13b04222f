#pragma once

#include <string>

// Numbers as the save stores them: the blob of their decimal text.
namespace SaveValue {

std::string ofInt(int number);
// The number at the start of a blob's text.
int toInt(const std::string& blob);
// The decimal number at the start of a text, as the save has always read it:
// 0 when there is none, clamped to the int range.
int leadingInt(const std::string& text);

}  // namespace SaveValue
