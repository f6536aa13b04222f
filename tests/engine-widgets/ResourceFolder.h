#pragma once

#include <string>

// A resource root of its own for one test: fixtures from data/ are copied in,
// PNG pictures are written by libpng, and the engine's file utilities look
// here first. The folder and everything in it go when the object does.
class ResourceFolder {
public:
    ResourceFolder();
    ~ResourceFolder();
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    const std::string& path() const { return path_; }
    // Copies tests/engine-widgets/data/<name> into the folder.
    void copyFixture(const std::string& name) const;
    void writeText(const std::string& name, const std::string& text) const;
    // An opaque RGBA picture of the given size.
    void writePng(const std::string& name, int width, int height) const;

private:
    std::string path_;
};
