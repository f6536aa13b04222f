/*
 * Sets up and clears the process-wide state around each test, plays the start-up replay of queued
 * reports, and turns queues and server replies into text that tests can compare or feed in. The
 * report queue can be seen from two sides: in memory through HttpGameData, or from the bytes of
 * its file through OpenSslOracle. Both views pass through withoutIds and GameJson::write, so equal
 * records give equal text. Nothing here runs frames in the background, so a wait for an answer has
 * to drive the main loop itself.
 */
#include "FoundationWorld.h"

#include "foundation/BilledPurchases.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/GameUtil.h"
#include "foundation/GlobalSchedule.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpEndpoint.h"
#include "foundation/HttpGameData.h"
#include "foundation/HttpUtil.h"
#include "OpenSslOracle.h"
#include "QfKeys.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/HttpResponse.h"
#include "engine/JavaBridge.h"
#include "engine/MainThread.h"
#include "engine/NativeCallbacks.h"
#include "engine/Ref.h"
#include "engine/UserDefault.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

void FoundationWorld::SetUp()
{
    engine::Clock::setFixedTime(kStartSeconds);
    folder_ = std::make_unique<SaveFolder>();
    folder_->writeLevelDatabase(numberedLevels(30));
    log_ = std::make_unique<engine::LogCapture>();
}

void FoundationWorld::TearDown()
{
    engine::Director::getInstance()->reset();
    engine::HttpClient::destroyInstance();
    engine::MainThread::clear();
    engine::AutoreleasePool::getInstance().drain();
    // The pointer is static and outlives the test, so it is nulled after the release; otherwise
    // the next TearDown would release the same object again.
    if (GameUtil::globalSchedule != nullptr) {
        GameUtil::globalSchedule->release();
        GameUtil::globalSchedule = nullptr;
    }
    restartServices();
    engine::UserDefault::destroyInstance();
    engine::AudioEngine::end();
    engine::NativeCallbacks::clear();
    engine::JavaBridge::unregisterAll();
    // The capture lasts through the teardown above, and the folder goes after the services that
    // keep their files in it.
    log_.reset();
    folder_.reset();
    engine::Clock::useSystemTime();
}

void FoundationWorld::restartServices()
{
    HeartSystemUtil::destroyInstance();
    HttpGameData::destroyInstance();
    BilledPurchases::destroyInstance();
    CounterUtility::destroyInstance();
}

void FoundationWorld::runFrames(int count)
{
    for (int frame = 0; frame < count; ++frame) {
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
}

bool FoundationWorld::replayAtTheNextStart(std::function<void(int, int)> grantReplay,
                                           std::function<void(const Json::Value&)> heartSaleReplay)
{
    HttpGameData* queue = HttpGameData::getInstance();
    queue->setGrantReplay(std::move(grantReplay));
    queue->setHeartSaleReplay(std::move(heartSaleReplay));
    queue->loadHttpData();
    Json::Value body(Json::objectValue);
    body["data"] = queue->getHttpNotifyConfirm();
    // Null means that no report is queued, so nothing is sent.
    if (body["data"].isNull()) {
        return false;
    }
    std::vector<char> answer;
    bool isAnswered = false;
    HttpUtil::getInstance()->httpCommonRequest(
        body, HttpEndpoint::notify,
        [&answer, &isAnswered](engine::HttpClient*, engine::HttpResponse* response) {
            // A null response still ends the wait, with `answer` left empty for
            // resetHttpNotifyConfirm to judge.
            if (response != nullptr) {
                answer = *response->getResponseData();
            }
            isAnswered = true;
        },
        true);
    // The deadline uses the steady clock because engine::Clock is pinned. With at least 1 ms of
    // sleep per frame, 10 s allow at most 10,000 frames, about 166 s of game time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!isAnswered && std::chrono::steady_clock::now() < deadline) {
        runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Without an answer the queue is not touched; with one, the result is whether the queue
    // accepted it.
    return isAnswered && queue->resetHttpNotifyConfirm(&answer);
}

// Works on its own copy and recurses through arrays and objects; other values come back unchanged.
Json::Value FoundationWorld::withoutIds(Json::Value queued)
{
    if (queued.isArray()) {
        for (Json::Value& record : queued) {
            record = withoutIds(record);
        }
    } else if (queued.isObject()) {
        queued.removeMember(HttpGameData::kIdMember);
        for (const std::string& member : queued.getMemberNames()) {
            queued[member] = withoutIds(queued[member]);
        }
    }
    return queued;
}

std::string FoundationWorld::queuedRecords()
{
    return GameJson::write(withoutIds(HttpGameData::getInstance()->getQueueRoot().get("data", Json::Value())));
}

std::string FoundationWorld::queueFileText() const
{
    std::ifstream file(folder_->file(HttpGameData::kFileName), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // The file holds raw bytes while decode takes hex, hence toHex.
    const std::optional<std::string> text =
        OpenSslOracle::decode(OpenSslOracle::toHex(bytes.str()), QfKeys::confirmQueueKey());
    Json::Value root;
    if (!text || !GameJson::parse(*text, root)) {
        // Text that decodes but is not JSON is returned as it is, which tells it apart from a
        // failed decode.
        return text.value_or("(undecodable)");
    }
    return GameJson::write(withoutIds(root));
}

std::vector<char> serverBody(const std::string& plain)
{
    const std::string hex = OpenSslOracle::encode(plain, QfKeys::serverDataKey());
    return std::vector<char>(hex.begin(), hex.end());
}

std::vector<char> serverBody(const Json::Value& reply)
{
    return serverBody(GameJson::write(reply));
}
