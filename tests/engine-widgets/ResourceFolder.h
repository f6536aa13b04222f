#pragma once

#include <string>

#include "TempFolder.h"

// A resource root of its own for one test: fixtures from data/ are copied in,
// PNG pictures are written by libpng, and the engine's file utilities look
// here first. The folder and everything in it go when the object does.
class ResourceFolder {
public:
    ResourceFolder();

    const std::string& path() const { return folder_.path(); }
    // Copies tests/engine-widgets/data/<name> into the folder.
    void copyFixture(const std::string& name) const;
    void writeText(const std::string& name, const std::string& text) const;
    // An opaque RGBA picture of the given size.
    void writePng(const std::string& name, int width, int height) const;

private:
    TempFolder folder_{"widgets"};
};
