#pragma once

#include <gtest/gtest.h>
#include <json/value.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "SaveFolder.h"
#include "engine/Log.h"

// A fresh game world for one test: a writable folder with a level database
// of 30 levels, the clock pinned, and every singleton of the foundation made
// anew on first use and freed at the end, so no test sees another's state.
class FoundationWorld : public ::testing::Test {
public:
    static constexpr std::int64_t kStartSeconds = 1700000000;

    // Frees the save, the heart timer and the queue, as a restart of the app does.
    static void restartServices();
    // Frames of 1/60 s through the engine's main loop.
    static void runFrames(int count);
    // The next start's replay of the queued reports, as the start-up exchange
    // makes it: the queue read anew from its file with these replay
    // handlers, its reports sent to "notify.php" over the request channel
    // and the answer handed back. False when no report was queued or no
    // answer came within 10 s.
    static bool replayAtTheNextStart(std::function<void(int, int)> grantReplay,
                                     std::function<void(const Json::Value&)> heartSaleReplay = nullptr);
    // The queue's change records as compact JSON, "null" when there are none,
    // without their ids, which are random.
    static std::string queuedRecords();
    // The records (or the queue) without their ids.
    static Json::Value withoutIds(Json::Value queued);

protected:
    void SetUp() override;
    void TearDown() override;

    // The records of the queue file, decoded with OpenSSL and zlib, without ids.
    std::string queueFileText() const;

    std::unique_ptr<SaveFolder> folder_;
    std::unique_ptr<engine::LogCapture> log_;
};

// The encoded text of a JSON value as the server sends it, made with OpenSSL
// and zlib under the test build's serverDataKey.
std::vector<char> serverBody(const Json::Value& reply);
std::vector<char> serverBody(const std::string& plain);
