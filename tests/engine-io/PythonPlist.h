#pragma once

#include <string>

// Python's plistlib, run as a separate program: what another reader makes of
// our property lists, and lists that another writer made.
namespace PythonPlist {

// The file's content as compact JSON with sorted keys; "" when Python cannot read it.
std::string readAsJson(const std::string& plistPath);
// Writes the JSON value as an XML property list; false when Python fails.
bool writeFromJson(const std::string& json, const std::string& plistPath);

}  // namespace PythonPlist
