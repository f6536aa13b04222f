/*
 * Creates the temporary folder of a fuzzer run and points the engine at it.
 */
#include "FuzzWorkFolder.h"

#include <memory>

#include "TempFolder.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

std::string makeFuzzWorkFolder(const char* name)
{
    // Freed with the program's statics, when the fuzzer exits.
    static std::unique_ptr<TempFolder> workFolder;
    // A second call would replace the folder of the first and delete it.
    workFolder = std::make_unique<TempFolder>(name);
    const std::string& root = workFolder->path();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(root);
    files->setResourceRoot(root);
    engine::Log::setEchoToStderr(false);
    return root;
}
