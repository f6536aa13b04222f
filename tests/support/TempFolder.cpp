/*
 * Makes a uniquely named folder, reads and writes files in it by relative name, and deletes it on
 * destruction.
 */
#include "TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempFolder::TempFolder(const std::string& purpose)
{
    std::string pattern = (std::filesystem::temp_directory_path() / ("qf-" + purpose + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place, so `pattern` then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder " + pattern);
    }
    path_ = pattern + "/";
}

TempFolder::~TempFolder()
{
    // With an error code remove_all reports failure instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& content) const
{
    // Lets `name` contain subfolders.
    std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
    std::ofstream out(file(name), std::ios::binary);
    out << content;
}

std::string TempFolder::read(const std::string& name) const
{
    // A file that cannot be opened reads as empty text.
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
