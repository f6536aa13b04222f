#pragma once

#include <string>
#include <vector>

// The generated resource tree, searched the way the game searches it: the
// game's search folders in order, then the resource root itself.
class ResourceTree {
public:
    explicit ResourceTree(std::string root);

    const std::string& root() const { return root_; }
    // The search folders, relative to the root, in the game's order.
    static const std::vector<std::string>& searchFolders();

    // The path of the first file of that name, or "" when none exists.
    std::string find(const std::string& name) const;
    // Every file under a folder of the tree, as paths relative to the root.
    std::vector<std::string> filesUnder(const std::string& folder) const;

    static bool readText(const std::string& path, std::string& text);

private:
    std::string root_;
};
