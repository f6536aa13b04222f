/*
 * Builds the stage that the popup tests share: it swaps in the built assets, opens a scene with a
 * recording map and starts an in-process game server. Tests then tap nodes, run frames until the
 * popup has no request pending, and read the outcome from the node tree, the save, the queue or
 * the server's own database. Much of the state is process-wide (caches, resource root, Director,
 * billing delay), so TearDown has to undo what SetUp changed. The lookup helpers share one tree
 * walk and ignore visibility, so hidden nodes are found as well.
 */
#include "ShopWorld.h"

#include "foundation/CounterUtility.h"

#include <cmath>
#include <filesystem>

#include "app/GameNativeCallbacks.h"
#include "foundation/GameJson.h"
#include "foundation/GameUtil.h"
#include "foundation/GlobalSchedule.h"
#include "foundation/HttpGameData.h"
#include "foundation/WinResolutionUtil.h"
#include "map/HttpLoading.h"
#include "overlays/TipLayer.h"
#include "OpenSslOracle.h"
#include "QfKeys.h"
#include "SqliteTool.h"
#include "engine/BMFontConfiguration.h"
#include "engine/DesktopActivity.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ServerAddress.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace {

// The sheets a level-map load adds, which the popups draw from.
const char* const kMapSheets[] = {"shopplist.plist", "giftplist.plist", "signinin.plist", "propItem.plist",
                                  "jinbiplist.plist", "levelenter.plist"};

// These caches outlive a single test. They are emptied at both ends so that no frame, texture or
// font loaded under one resource root is served under another.
void emptyCaches()
{
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::BMFontConfiguration::purgeCachedData();
}

// Visits the node itself first, then each child's whole subtree, so collected texts and names come
// out in tree order and tests can compare them as ordered lists.
template <class Visit>
void walk(const engine::Node* node, const Visit& visit)
{
    visit(node);
    for (const engine::Node* child : node->getChildren()) {
        walk(child, visit);
    }
}

}  // namespace

void ShopWorld::SetUp()
{
    ChannelWorld::SetUp();
    emptyCaches();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Read before the next lines replace the root; TearDown puts both values back.
    savedRoot_ = files->getResourceRoot();
    savedSearchPaths_ = files->getSearchPaths();
    // Must precede the sheet loading below, which passes bare file names.
    files->setResourceRoot(std::string(QF_BUILD_DIR) + "/assets/");
    engine::Director::getInstance()->setFrameSize(engine::Size(640.0f, 960.0f));
    WinResolutionUtil::winResolution();
    for (const char* sheet : kMapSheets) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    // The map opens no popup of its own: each test opens the one it tries.
    CounterUtility::getInstance()->showNoviceGift = false;
    CounterUtility::getInstance()->showSignin = false;
    map = RecordingMap::create();
    scene->addChild(map);

    GameUtil::globalSchedule = new GlobalSchedule();
    GameUtil::globalSchedule->start();
    GameNativeCallbacks::install();
    engine::DesktopActivity::install();
    engine::DesktopActivity::setBillingOutcome(engine::DesktopActivity::BillingOutcome::Success);
    // Two frames instead of the 30 that TearDown sets, so a purchase is answered within a few
    // frames.
    engine::DesktopActivity::setReplyDelayFrames(2);

    // The day is read through the callback, so a test that assigns serverDay moves the running
    // server to another day without a restart.
    server = std::make_unique<LocalGameServer>(folder_->file("server.sqlite"), folder_->file("server-maps"),
                                               [this] { return serverDay; });
    // A failure here leaves SetUp at once and the test body is skipped, but TearDown still runs.
    ASSERT_GT(server->port(), 0);
    engine::ServerAddress::set(server->address());
    runFrames(1);
}

void ShopWorld::TearDown()
{
    // The server goes first: its day callback reads this fixture and its files lie in the test's
    // folder.
    server.reset();
    TipLayer::setInstance();
    engine::DesktopActivity::setReplyDelayFrames(30);
    engine::Director::getInstance()->reset();
    emptyCaches();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths(savedSearchPaths_);
    files->setResourceRoot(savedRoot_);
    ChannelWorld::TearDown();
}

// Rounds up to whole frames, so the time run is not cut short: 0.26 s is 15.6 frames and runs 16.
void ShopWorld::runSeconds(float seconds)
{
    runFrames(static_cast<int>(std::ceil(seconds * 60.0f)));
}

// Waiting has two stages, a tagged action on the popup and then an overlay among its direct
// children; checking just one would end the wait between them. With nothing pending it returns
// true straight away, so call it after the tap that sends the request.
bool ShopWorld::settle(engine::Node* popup)
{
    return runUntil([popup] {
        const bool isPending = popup->getActionByTag(HttpLoading::kShowActionTag) != nullptr;
        bool isShown = false;
        for (const engine::Node* child : popup->getChildren()) {
            isShown = isShown || dynamic_cast<const HttpLoading*>(child) != nullptr;
        }
        return !isPending && !isShown;
    });
}

// A login may be answered first. With 2 replies before the call, a login reply makes 3 and the
// wait goes on until the endpoint's own reply makes 4. A timeout records a failure but does not
// stop the test.
std::vector<char> ShopWorld::serverReply(const Json::Value& members, const char* endpoint)
{
    const std::size_t before = replies.size();
    send(members, endpoint, true);
    EXPECT_TRUE(runUntil([&] { return replies.size() > before && replies.back().tag != "login.php"; })) << endpoint;
    return replies.empty() ? std::vector<char>() : replies.back().rawBody;
}

// Queries the same file the server was opened on in SetUp, so it shows what the server stored
// rather than what the client believes.
std::vector<std::string> ShopWorld::serverRows(const std::string& sql) const
{
    return SqliteTool::query(folder_->file("server.sqlite"), sql).lines;
}

// Ids are stripped so that tests can compare the whole text. The text ends with a newline: an
// empty queue gives "null\n".
std::string ShopWorld::queuedNotify()
{
    return GameJson::write(withoutIds(HttpGameData::getInstance()->getQueueRoot().get("notify", Json::Value())));
}

// A node's position is in its parent's space, so the parent converts it and the node must have
// one. The touch goes through the dispatcher rather than to a handler, so a disabled menu can
// ignore it.
void ShopWorld::tap(const engine::Node* node)
{
    const engine::Vec2 point = node->getParent()->convertToWorldSpace(node->getPosition());
    engine::EventDispatcher* touches = engine::Director::getInstance()->getEventDispatcher();
    touches->dispatchTouch(engine::EventDispatcher::TouchPhase::Began, 0, point);
    touches->dispatchTouch(engine::EventDispatcher::TouchPhase::Ended, 0, point);
}

std::vector<std::string> ShopWorld::labelTexts(const engine::Node* node, const std::string& font)
{
    std::vector<std::string> texts;
    walk(node, [&](const engine::Node* each) {
        const auto* label = dynamic_cast<const engine::Label*>(each);
        // Matches any part of the font's path, so a bare file name such as "cansign.fnt" is
        // enough.
        if (label != nullptr && label->getBMFontFilePath().find(font) != std::string::npos) {
            texts.push_back(label->getString());
        }
    });
    return texts;
}

// The whole string must be equal; a label that merely contains the text does not count.
bool ShopWorld::showsText(const engine::Node* node, const std::string& text)
{
    bool isShown = false;
    walk(node, [&](const engine::Node* each) {
        const auto* label = dynamic_cast<const engine::Label*>(each);
        isShown = isShown || (label != nullptr && label->getString() == text);
    });
    return isShown;
}

std::vector<std::string> ShopWorld::pictureNames(const engine::Node* node)
{
    std::vector<std::string> names;
    walk(node, [&](const engine::Node* each) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(each);
        // Sprites without a frame are skipped, since the name below is read through the frame.
        if (sprite == nullptr || sprite->getSpriteFrame() == nullptr) {
            return;
        }
        const std::string& frame = sprite->getSpriteFrame()->getName();
        // A frame cut from a sheet has a name. A whole picture has none, so its texture path is
        // reduced to the file name, and tests can name both kinds alike.
        names.push_back(!frame.empty() ? frame
                                       : std::filesystem::path(sprite->getTexture()->getPath()).filename().string());
    });
    return names;
}

int ShopWorld::countPicture(const engine::Node* node, const std::string& name)
{
    int count = 0;
    for (const std::string& each : pictureNames(node)) {
        count += each == name ? 1 : 0;
    }
    return count;
}

// Makes a finished exchange without any network, for passing straight to a handler. Both bodies
// are encoded, so the handler's decoding is exercised too.
engine::RefPtr<engine::HttpResponse> ShopWorld::reply(const char* tag, long status, const Json::Value& body,
                                                      const Json::Value& sent)
{
    engine::RefPtr<engine::HttpRequest> request(new engine::HttpRequest());
    // The new object already carries one reference and the RefPtr adds its own; dropping the first
    // leaves the RefPtr as owner. The response below is handled the same way.
    request->release();
    request->setTag(tag);
    const std::string sentText = OpenSslOracle::encode(GameJson::write(sent), QfKeys::serverDataKey());
    request->setRequestData(sentText.data(), sentText.size());
    engine::RefPtr<engine::HttpResponse> response(new engine::HttpResponse(request.get()));
    response->release();
    response->setResponseCode(status);
    response->setResponseData(serverBody(body));
    return response;
}
