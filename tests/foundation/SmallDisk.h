#pragma once

#include <cstddef>
#include <string>

// A file system of its own, small, for a test that needs a disk that fills
// up or turns read-only under the game: a tmpfs mounted on a fresh folder
// (which needs root; isMounted tells), taken down when the object goes.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return isMounted_; }
    // The mount point, ending in '/'.
    const std::string& path() const { return path_; }

    // Takes every free block with one file, so the next write finds no room.
    void fill() const;
    // Gives the filler's blocks back.
    void free() const;
    // False when the mount would not change: it cannot turn read-only while
    // a file on it is open for writing.
    bool setReadOnly(bool isReadOnly) const;
    // Makes the disk the game's writable folder, holding a copy of the level
    // database there as a start leaves it.
    void becomeWritableFolder(const std::string& levelDatabase) const;

private:
    std::string path_;
    std::size_t bytes_;
    bool isMounted_ = false;
};
