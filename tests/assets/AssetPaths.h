#pragma once

#include <string>

// Where the tests find the generated tree and the text sources it came from.
inline std::string generatedTree() { return std::string(QF_BUILD_DIR) + "/assets"; }
inline std::string assetSource(const std::string& name) { return std::string(QF_ASSET_SOURCE_DIR) + "/" + name; }
