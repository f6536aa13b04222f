// The confirmation queue file as it lies in the writable folder, through the
// whole chain the loader runs (AES-128 under the queue key, zlib, JSON). The
// queue must come out an object of lists or empty; what it hands out must be
// the first part of what it holds; once that part is confirmed, the rest of
// the data list must be what the file holds, the reports kept. The same file
// grown past the largest queue file must be refused unread: an empty queue.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "EncodedTextMutator.h"
#include "FuzzWorkFolder.h"
#include "QfKeys.h"
#include "foundation/HttpGameData.h"

namespace {

std::string queueFile;

bool isListOrAbsent(const Json::Value& root, const char* member)
{
    const Json::Value& list = root.isObject() ? root[member] : Json::Value::nullSingleton();
    return list.isNull() || list.isArray();
}

bool isLeadingPart(const Json::Value& part, const Json::Value& root, const char* member)
{
    const Json::Value& list = root.isObject() ? root[member] : Json::Value::nullSingleton();
    if (list.isNull()) {
        return part.isNull();
    }
    if (!part.isArray() || part.size() > list.size() || (part.empty() && !list.empty())) {
        return false;
    }
    for (Json::ArrayIndex index = 0; index < part.size(); ++index) {
        if (part[index] != list[index]) {
            return false;
        }
    }
    return true;
}

HttpGameData* reloadedQueue()
{
    HttpGameData::destroyInstance();
    HttpGameData* queue = HttpGameData::getInstance();
    queue->loadHttpData();
    return queue;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    queueFile = makeFuzzWorkFolder("queue-fuzz") + HttpGameData::kFileName;
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int /*seed*/)
{
    static const EncodedTextMutator mutator(QfKeys::confirmQueueKey(), EncodedTextMutator::Form::Bytes);
    return mutator.mutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ofstream(queueFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    HttpGameData* queue = reloadedQueue();
    const Json::Value loaded = queue->getQueueRoot();
    if (!(loaded.isNull() || loaded.isObject()) || !isListOrAbsent(loaded, "data") ||
        !isListOrAbsent(loaded, "notify")) {
        std::abort();
    }
    // The first part of each list goes out: at least one record, in order.
    const Json::Value records = queue->getHttpConfirm();
    const Json::Value reports = queue->getHttpNotifyConfirm();
    if (!isLeadingPart(records, loaded, "data") || !isLeadingPart(reports, loaded, "notify")) {
        std::abort();
    }
    queue->resetHttpConfirm();
    if (queue->saveHttpConfirmData()) {
        const Json::Value& reread = reloadedQueue()->getQueueRoot();
        if (reread["data"].size() != loaded["data"].size() - records.size() ||
            reread["notify"].size() != loaded["notify"].size()) {
            std::abort();
        }
    }
    std::ofstream(queueFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::filesystem::resize_file(queueFile, std::max(size, HttpGameData::kMaxFileBytes) + 16);
    if (!reloadedQueue()->getQueueRoot().isNull()) {
        std::abort();
    }
    HttpGameData::destroyInstance();
    return 0;
}
