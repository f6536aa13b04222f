#include "ZelLibs/AeAction3.2/AAObject.h"

#include <exception>
#include <memory>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <vector>

#include <json/reader.h>

#include "ZelLibs/AeAction3.2/AAObjectDelegate.h"
#include "ZelLibs/AeAction3.2/AeAnimationTimeLine.h"
#include "ZelLibs/AeAction3.2/AeAnimationTimeLineMaker.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// The first non-null result of `search` over the top-level timelines, in order.
template <class Search>
auto firstFound(const std::vector<std::unique_ptr<AATimeLine>>& timeLines, const Search& search)
    -> decltype(search(*timeLines.front()))
{
    for (const std::unique_ptr<AATimeLine>& timeLine : timeLines) {
        if (auto* found = search(*timeLine)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

AAObject::AAObject() = default;

AAObject::~AAObject()
{
    for (std::unique_ptr<AATimeLine>& timeLine : timeLines) {
        timeLine.reset();
    }
    timeLines.clear();
    if (RootNode != nullptr) {
        RootNode->release();
    }
}

bool AAObject::initWithContentsOfFileAndSheetFileSoundFolderDelegate(const char* path, const char* /*folder*/,
                                                                      AAObjectDelegate* delegate, float speed)
{
    const std::string name = path == nullptr ? "" : path;
    const std::shared_ptr<const Json::Value> layers = parsedFile(name);
    return layers != nullptr && build(*layers, delegate, speed);
}

bool AAObject::initWithRootAndSheetFileSoundFolderDelegate(const Json::Value& layers, const char* /*folder*/,
                                                           AAObjectDelegate* delegate, float speed)
{
    return build(layers, delegate, speed);
}

bool AAObject::initWithStrAndSheetFileSoundFolderDelegate(const char* text, const char* /*folder*/,
                                                          AAObjectDelegate* delegate, float speed)
{
    return parseAndBuild(text == nullptr ? "" : text, "text", delegate, speed);
}

bool AAObject::parseAndBuild(const std::string& text, const char* what, AAObjectDelegate* delegate, float speed)
{
    Json::Value layers;
    return parse(text, what, layers) && build(layers, delegate, speed);
}

std::shared_ptr<const Json::Value> AAObject::parsedFile(const std::string& name)
{
    // The shipped animations never change while the game runs, and a screen
    // loads the same few again and again; the writable folder may change.
    static std::mutex cacheMutex;
    static std::unordered_map<std::string, std::shared_ptr<const Json::Value>> parsedResources;
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->isFileExist(name) ? files->fullPathForFilename(name) : "";
    const std::string& writable = files->getWritablePath();
    const bool isResource = !path.empty() && (writable.empty() || path.compare(0, writable.size(), writable) != 0);
    const std::lock_guard<std::mutex> lock(cacheMutex);
    const auto cached = parsedResources.find(path);
    if (isResource && cached != parsedResources.end()) {
        return cached->second;
    }
    auto layers = std::make_shared<Json::Value>();
    if (!parse(files->getStringFromFile(name), name.c_str(), *layers)) {
        return nullptr;
    }
    if (isResource) {
        parsedResources.emplace(path, layers);
    }
    return layers;
}

bool AAObject::parse(const std::string& text, const char* what, Json::Value& layers)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    bool parsed = false;
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &layers, &errors);
    } catch (const std::exception& error) {
        // JsonCpp throws past its nesting limit.
        errors = error.what();
    }
    if (!parsed) {
        engine::logAssertion("animation %s does not parse: %s", what, errors.c_str());
        return false;
    }
    return true;
}

bool AAObject::build(const Json::Value& layers, AAObjectDelegate* delegate, float speed)
{
    if (RootNode != nullptr) {
        engine::logAssertion("animation: already built; a second init is refused");
        return false;
    }
    setDelegate(delegate);
    RootNode = engine::Node::create();
    RootNode->retain();
    if (!layers.isArray()) {
        engine::logAssertion("animation: the top level is not an array of layers; nothing to play");
        return true;
    }
    float maxOutPoint = 0.0f;
    for (const Json::Value& layer : layers) {
        AATimeLine* timeLine = AATimeLineMaker::timeWithJsonValueAndDelegate(layer, this);
        if (timeLine == nullptr) {
            continue;
        }
        timeLines.emplace_back(timeLine);
        timeLine->buildNodeTree();
        if (timeLine->getOutPoint() > maxOutPoint) {
            maxOutPoint = timeLine->getOutPoint();
        }
    }
    completedThisRun.assign(timeLines.size(), false);
    // Every node exists now, so a layer may hang under any other top-level
    // layer, wherever it stands in the file.
    for (auto timeLine = timeLines.rbegin(); timeLine != timeLines.rend(); ++timeLine) {
        (*timeLine)->initActionNode(RootNode, AATimeLine::parentNodeAmong(timeLines, **timeLine, RootNode));
        (*timeLine)->initAction(RootNode, maxOutPoint, speed);
    }
    return true;
}

void AAObject::runDefaultAction()
{
    completedCount = 0;
    completedThisRun.assign(timeLines.size(), false);
    for (const std::unique_ptr<AATimeLine>& timeLine : timeLines) {
        timeLine->runDefaultAction();
    }
}

void AAObject::stopDefaultAction()
{
    for (const std::unique_ptr<AATimeLine>& timeLine : timeLines) {
        timeLine->stopDefaultAction();
    }
}

engine::Node* AAObject::getNodeByTag(int tag)
{
    return firstFound(timeLines, [tag](AATimeLine& timeLine) { return timeLine.getNodeByTag(tag); });
}

engine::Node* AAObject::getNodeByName(const std::string& name)
{
    return firstFound(timeLines, [&name](AATimeLine& timeLine) { return timeLine.getNodeByName(name); });
}

AATimeLine* AAObject::getTimeLineByTag(int tag)
{
    return firstFound(timeLines, [tag](AATimeLine& timeLine) { return timeLine.getTimeLineByTag(tag); });
}

AATimeLine* AAObject::getTimeLineByName(const std::string& name)
{
    return firstFound(timeLines, [&name](AATimeLine& timeLine) { return timeLine.getTimeLineByName(name); });
}

engine::Dictionary* AAObject::getDicByTag(int tag)
{
    AATimeLine* found = getTimeLineByTag(tag);
    return found == nullptr ? nullptr : found->getDic();
}

std::vector<int> AAObject::getAllTag() const
{
    std::vector<int> tags;
    for (const std::unique_ptr<AATimeLine>& timeLine : timeLines) {
        tags.push_back(timeLine->getTag());
    }
    return tags;
}

std::string AAObject::debugOutPut() const
{
    std::ostringstream text;
    for (const std::unique_ptr<AATimeLine>& timeLine : timeLines) {
        text << timeLine->debugOutPut("") << "\r\n";
    }
    return text.str();
}

engine::Sprite* AAObject::getMeSpriteWithName(const char* name)
{
    return Delegate == nullptr ? nullptr : Delegate->getMeSpriteWithName(name);
}

bool AAObject::shouldPlaySoundWithName(const char* name)
{
    if (Delegate != nullptr && !Delegate->shouldPlaySoundWithName(name)) {
        return false;
    }
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        return false;
    }
    engine::AudioEngine::getInstance()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
    return true;
}

void AAObject::nodeActionWillStart(int tag)
{
    if (Delegate != nullptr) {
        Delegate->nodeActionWillStart(tag, this);
    }
}

void AAObject::nodeActionHasBeenComplete(int tag)
{
    if (Delegate != nullptr) {
        Delegate->nodeActionHasBeenComplete(tag, this);
    }
}

void AAObject::timeLineHasBeenComplete(AATimeLine* timeLine)
{
    nodeActionHasBeenComplete(timeLine->getTag());
    for (std::size_t index = 0; index < timeLines.size(); ++index) {
        if (timeLines[index].get() != timeLine) {
            continue;
        }
        if (completedThisRun[index]) {
            return;
        }
        completedThisRun[index] = true;
        if (++completedCount < static_cast<int>(timeLines.size())) {
            return;
        }
        completedCount = 0;
        // A copy, since the handler may delete this object and its handler with it.
        const FinishHandler handler = finishHandler;
        handler(this);
        return;
    }
}
