/*
 * Holds an empty directory at the queue's temporary file path from construction to destruction,
 * and fails the test if one stood there already.
 */
#include "QueueStoreBlock.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "foundation/HttpGameData.h"

QueueStoreBlock::QueueStoreBlock(const std::string& writablePath)
    : blockPath_(writablePath + HttpGameData::kFileName + ".tmp")
{
    EXPECT_TRUE(std::filesystem::create_directory(blockPath_)) << blockPath_;
}

QueueStoreBlock::~QueueStoreBlock()
{
    std::filesystem::remove(blockPath_);
}
