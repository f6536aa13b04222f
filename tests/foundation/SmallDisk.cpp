/*
 * Mounts a tmpfs of a chosen size on a fresh temporary folder, and fills it, empties it or
 * switches it to read-only while a test runs. The constructor does not throw when the folder or
 * mount fails, so a caller asks isMounted before using the rest.
 */
#include "SmallDisk.h"

#include <stdlib.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileUtils.h"

namespace {

std::string fillerPath(const std::string& folder)
{
    return folder + "filler";
}

}  // namespace

SmallDisk::SmallDisk(std::size_t bytes) : bytes_(bytes)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-small-disk-XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why it gets the string's own buffer.
    if (mkdtemp(pattern.data()) == nullptr) {
        return;
    }
    path_ = pattern + "/";
    const std::string options = "size=" + std::to_string(bytes_);
    isMounted_ = mount("qf-small-disk", pattern.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (isMounted_) {
        // MNT_DETACH takes the mount away even while a file on it is open. It comes before
        // remove_all because a folder cannot be removed while something is mounted on it.
        umount2(path_.c_str(), MNT_DETACH);
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void SmallDisk::fill() const
{
    std::FILE* filler = std::fopen(fillerPath(path_).c_str(), "ab");
    const std::vector<char> block(4096, '\0');
    // Each block is flushed, since fwrite alone may succeed into the buffer of a disk that is
    // already full.
    while (filler != nullptr && std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
           std::fflush(filler) == 0) {
    }
    // The last partial block, a byte at a time.
    while (filler != nullptr && std::fputc(0, filler) != EOF && std::fflush(filler) == 0) {
    }
    if (filler != nullptr) {
        std::fclose(filler);
    }
}

void SmallDisk::free() const
{
    std::remove(fillerPath(path_).c_str());
}

bool SmallDisk::setReadOnly(bool isReadOnly) const
{
    // The mount's own flag: a remount of the whole file system would be
    // refused while the game holds its save open for writing.
    // The flags it has are kept (changing them may be refused).
    struct statvfs state = {};
    if (statvfs(path_.c_str(), &state) != 0) {
        return false;
    }
    // Leaving out MS_RDONLY makes the mount writable again. ST_RDONLY is missing from the table
    // below for that reason: copying it would keep a read-only mount read-only.
    unsigned long flags = MS_REMOUNT | MS_BIND | (isReadOnly ? MS_RDONLY : 0);
    const struct {
        unsigned long statFlag;
        unsigned long mountFlag;
    } kept[] = {{ST_NOSUID, MS_NOSUID}, {ST_NODEV, MS_NODEV},       {ST_NOEXEC, MS_NOEXEC},
                {ST_NOATIME, MS_NOATIME}, {ST_NODIRATIME, MS_NODIRATIME}, {ST_RELATIME, MS_RELATIME}};
    for (const auto& flag : kept) {
        flags |= (state.f_flag & flag.statFlag) != 0 ? flag.mountFlag : 0;
    }
    return mount(nullptr, path_.c_str(), nullptr, flags, nullptr) == 0;
}

void SmallDisk::becomeWritableFolder(const std::string& levelDatabase) const
{
    // copy_file throws if "db" already exists there, so this works once per disk.
    std::filesystem::copy_file(levelDatabase, path_ + "db");
    engine::FileUtils::getInstance()->setWritablePath(path_);
}
