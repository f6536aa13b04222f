#include "FuzzWorkFolder.h"

#include <cstdlib>
#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

std::string workFolder;

void removeWorkFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(workFolder, ignored);
}

}  // namespace

std::string makeFuzzWorkFolder(const char* name)
{
    std::string pattern = std::string("/tmp/qf-") + name + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    workFolder = pattern;
    std::atexit(removeWorkFolder);
    const std::string root = workFolder + "/";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(root);
    files->setResourceRoot(root);
    engine::Log::setEchoToStderr(false);
    return root;
}
