#pragma once

#include <string>

#include <json/value.h>

// What a run of the host program leaves for a test to read: files, and the
// scene dump with its nodes by tag.
namespace hosttest {

std::string readFile(const std::string& path);
// The dump's JSON; a test failure when it does not parse.
Json::Value parseDump(const std::string& text);
// The node's child with the tag; a test failure, and null, when it has none.
Json::Value childByTag(const Json::Value& node, int tag);

}  // namespace hosttest
