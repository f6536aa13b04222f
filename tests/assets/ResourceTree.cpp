/*
 * Resolves resource names against a fixed, ordered list of folders below one root, and lists or
 * reads files on disk. The order of the folders decides which file wins when two of them hold the
 * same name.
 */
#include "ResourceTree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

ResourceTree::ResourceTree(std::string root) : root_(std::move(root)) {}

const std::vector<std::string>& ResourceTree::searchFolders()
{
    // Built on the first call and shared by all trees, so the returned reference stays valid.
    static const std::vector<std::string> folders = [] {
        std::vector<std::string> list = {"soundMp3/", "iphone-hd/", "aniFile/", "jsonFile/", "maps/"};
        for (const char* sub : {"balls/", "fonts/", "game/", "gift/", "guide/", "level/", "loading/", "main/",
                                "pause/", "shop/", "prop/"}) {
            list.push_back(std::string("iphone-hd/") + sub);
        }
        // The preloader appends these two ("gift/" is then listed twice).
        list.push_back("iphone-hd/level/enter/");
        list.push_back("");
        return list;
    }();
    return folders;
}

std::string ResourceTree::find(const std::string& name) const
{
    for (const std::string& folder : searchFolders()) {
        const fs::path candidate = fs::path(root_) / folder / name;
        // A directory of that name is passed over and the search goes on.
        if (fs::is_regular_file(candidate)) {
            return candidate.string();
        }
    }
    return "";
}

std::vector<std::string> ResourceTree::filesUnder(const std::string& folder) const
{
    std::vector<std::string> files;
    const fs::path base = fs::path(root_) / folder;
    // Without this check the iterator would throw on a missing folder.
    if (!fs::is_directory(base)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), root_).string());
        }
    }
    // Directory iteration has no specified order; sorting makes the list repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

bool ResourceTree::readText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves text as it was; an empty file gives an empty text and
    // true.
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}
