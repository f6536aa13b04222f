/*
 * Reads what the host program wrote, as raw bytes or as JSON, and looks up nodes of the dump's
 * tree by tag; a bad dump or a missing tag is recorded as a test failure without stopping the
 * test.
 */
#include "HostOutputs.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>
#include <json/reader.h>

namespace hosttest {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Json::Value parseDump(const std::string& text)
{
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream stream(text);
    EXPECT_TRUE(Json::parseFromStream(builder, stream, &root, &errors)) << errors;
    return root;
}

Json::Value childByTag(const Json::Value& node, int tag)
{
    for (const Json::Value& child : node["children"]) {
        if (child["tag"].asInt() == tag) {
            return child;
        }
    }
    ADD_FAILURE() << "no child with tag " << tag;
    return Json::Value();
}

}  // namespace hosttest
