#pragma once

#include <string>

// While it lasts, the confirmation queue cannot be stored and the save can:
// a folder stands where the queue writes its new file before it renames it
// over the old one, so every store fails and leaves the old file as it was,
// as a disk that filled up between the save's write and the queue's does.
class QueueStoreBlock {
public:
    // Blocks the queue file of this writable folder (ending in '/').
    explicit QueueStoreBlock(const std::string& writablePath);
    ~QueueStoreBlock();
    QueueStoreBlock(const QueueStoreBlock&) = delete;
    QueueStoreBlock& operator=(const QueueStoreBlock&) = delete;

private:
    std::string blockPath_;
};
