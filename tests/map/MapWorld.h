#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChannelWorld.h"
#include "LocalGameServer.h"
#include "RecordingProxy.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {
class HttpResponse;
class Node;
class Scene;
}  // namespace engine

class MainLayer;
class SmallDisk;

// The menus on a headless stage: a foundation world of 100 levels with the
// generated resources, a 640 by 960 screen and a running scene, and, when a
// test asks for it, the real game server in this process on a free port of
// 127.0.0.1 behind a proxy that records what the game sent.
class MapWorld : public ChannelWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // (Re)opens the server over its state file and maps folder; the game's
    // requests go through the proxy.
    void startServer();
    void stopServer();
    // A map file the server hands out from its next start.
    void putServerMap(int level, const std::string& bytes) const;
    // The game's address points at a port nobody listens on.
    static void pointAtClosedPort();

    // A new main menu on the stage; its start-up exchange begins at once.
    MainLayer* showMainMenu();
    // Game time, in frames of 1/60 s.
    static void advanceSeconds(float seconds);
    // A tap (press and release) at a node's centre, through the dispatcher.
    static void tap(const engine::Node* node);
    static engine::Scene* runningScene();
    static void unlockLevelsUpTo(int level);
    // The player of the map's dialogs, with the sheets they show: 1000 gold
    // and one bomb, saved, and the novice gift offered earlier in this
    // launch, so the map opens no popup by itself.
    static void prepareDialogPlayer(const std::vector<const char*>& sheets);
    // The game's writable folder on a small file system of its own, with a
    // save made there afresh for the dialogs' player; every notice of a full
    // disk counts in diskFullNotices. False, to skip the test, without root.
    bool moveSaveOnto(const SmallDisk& disk);
    // The save back in the usual folder.
    void moveSaveBack();
    // A reply of status 200 made here for a handler, answering a request of `tag`.
    static engine::RefPtr<engine::HttpResponse> replyTo(const char* tag, const std::vector<char>& body);

    // Pop-ins take 0.4 s; their buttons wait for them.
    static constexpr float kPoppedInSeconds = 0.45f;
    // Three hearts fly for 0.8 s, the first one's burst lasts 0.6 s.
    static constexpr float kHeartsAndBurstSeconds = 1.6f;

    std::unique_ptr<LocalGameServer> server;
    std::unique_ptr<RecordingProxy> proxy;
    engine::Scene* stage = nullptr;
    int diskFullNotices = 0;
};

std::string readFileBytes(const std::string& path);
// The map file the game ships for a level.
std::string shippedMap(int level);
