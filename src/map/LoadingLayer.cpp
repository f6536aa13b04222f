/*
 * Shows the loading screen and carries one load through it. init reads the three animation files
 * and builds the bar, its cover, the background and the clipped animal. startLoading gathers the
 * texture names, fixes totalCount and sends the requests; each completion raises loadedCount in
 * loadTextureCB, moves the cover in setProgressNow and, once the count is met, reaches
 * finishLoading, which adds the sheets, waits and calls back. Neither loadedCount nor hasFinished
 * is reset, so a layer serves a single load.
 */
#include "map/LoadingLayer.h"

#include <algorithm>
#include <vector>

#include "foundation/GameJson.h"
#include "foundation/GameUtil.h"
#include "foundation/WinResolutionUtil.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/ScreenParts.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ClippingNode.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

constexpr const char* kOwnSheet = "loadingplist.plist";
constexpr const char* kBackground = "Loading.png";
constexpr const char* kBarFrame = "LoadingProgress_3.png";
constexpr float kStencilAlphaThreshold = 0.5f;

const engine::Vec2 kBarPoint(383.75f, 158.0f);
const engine::Vec2 kBackgroundPoint(384.0f, 512.0f);
const engine::Vec2 kLoadingAnimationPoint(328.0f, 208.75f);
const engine::Vec2 kAnimalPoint(190.75f, 194.0f);

const char* const kLevelMapLists[] = {"level_img.json", "shop_img.json", "gift_img.json"};
const char* const kLevelLists[] = {"game.json", "shop_img.json", "game_balls.json"};

const char* const kLevelMapSheets[] = {"jinbiplist.plist",  "leveleffects.plist", "levelenter.plist",
                                       "levelexplain.plist", "levelplist.plist",  "giftplist.plist",
                                       "shopplist.plist",    "signinin.plist",    "guideplist.plist",
                                       "propItem.plist",     "balls.plist"};
const char* const kLevelSheets[] = {"shopplist.plist",    "balls.plist",    "goldballs.plist",  "boomeffect.plist",
                                    "bossballs.plist",    "bossover.plist", "bossplist.plist",  "friend.plist",
                                    "gameui.plist",       "gunnerbird.plist", "gunnerpig.plist", "progressplist.plist",
                                    "guideplist.plist",   "failureplist.plist", "fsbuttons.plist", "successplist.plist",
                                    "buyweapon.plist"};

// The three page pictures of a world are named by this prefix and 1 to 3.
const char* pagePrefixOf(int world)
{
    static const char* const prefixes[] = {"xiaweiyi0", "yamaxun0", "aiji0", "yueguangshendian0"};
    // A world outside 0 to 3 must not index the table, so it takes the first prefix. World 2 with
    // page 1 becomes "aiji0" + "1" + ".png", that is "aiji01.png".
    return world >= 1 && world <= 3 ? prefixes[world] : prefixes[0];
}

engine::Vec2 layoutPoint(const engine::Vec2& point)
{
    return WinResolutionUtil::getPositionFromWin(point);
}

Json::Value parsedFile(const char* file)
{
    Json::Value root;
    if (!GameJson::parse(engine::FileUtils::getInstance()->getStringFromFile(file), root)) {
        root = Json::Value(Json::arrayValue);
    }
    return root;
}

template <std::size_t Count>
void appendListedNames(const char* const (&lists)[Count], std::vector<std::string>& names)
{
    // Duplicates are kept. A name that stands in two lists is requested twice and counted twice,
    // so totalCount still equals the number of requests.
    for (const char* list : lists) {
        const std::vector<std::string> listed = GameUtil::getFilesNameList(list);
        names.insert(names.end(), listed.begin(), listed.end());
    }
}

}  // namespace

LoadingLayer* LoadingLayer::create()
{
    return engine::createAndInit<LoadingLayer>();
}

LoadingLayer::~LoadingLayer()
{
    ScreenAnimation::discard(progressAnimation);
    ScreenAnimation::discard(loadingAnimation);
    ScreenAnimation::discard(animalAnimation);
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kOwnSheet);
    engine::TextureCache::getInstance()->removeTextureForKey(kBackground);
}

bool LoadingLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kOwnSheet);
    // parseJson has to come first, since addProgress and addAni play what it stored. The other
    // three calls set the drawing order, because children that share z order 0 are drawn as they
    // were added: cover, background, clipped animal.
    parseJson();
    addProgress();
    addBack();
    addAni();
    return true;
}

void LoadingLayer::parseJson()
{
    animalAnimationJson = parsedFile("loading_animal.json");
    progressAnimationJson = parsedFile("loading_progress.json");
    loadingAnimationJson = parsedFile("Loading.json");
}

void LoadingLayer::addProgress()
{
    progressAnimation = ScreenAnimation::playLayers(progressAnimationJson, this, layoutPoint(kBarPoint));
    progressCover = ScreenParts::frameSprite(kBarFrame, layoutPoint(kBarPoint));
    addChild(progressCover, 0);
}

void LoadingLayer::addBack()
{
    addChild(ScreenParts::pictureSprite(kBackground, layoutPoint(kBackgroundPoint)), 0);
}

void LoadingLayer::addAni()
{
    loadingAnimation = ScreenAnimation::playLayers(loadingAnimationJson, this, layoutPoint(kLoadingAnimationPoint));
    // The stencil is a second sprite of the bar frame that stays in place while the cover moves.
    // Inverted, it cuts the animal away wherever the frame is more opaque than the threshold, so
    // the animal shows only outside the bar's shape.
    engine::ClippingNode* clipping =
        engine::ClippingNode::create(ScreenParts::frameSprite(kBarFrame, layoutPoint(kBarPoint)));
    clipping->setPosition(engine::Vec2::ZERO);
    clipping->setAnchorPoint(engine::Vec2::ZERO);
    clipping->setInverted(true);
    clipping->setAlphaThreshold(kStencilAlphaThreshold);
    animalAnimation = ScreenAnimation::playLayers(animalAnimationJson, clipping,
                                            clipping->convertToNodeSpace(layoutPoint(kAnimalPoint)));
    addChild(clipping, 0);
}

void LoadingLayer::startLoading(LoadingType type, const std::function<void()>& callback, int world)
{
    setLoadingType(type);
    setLoadOverCallBack(callback);
    // Every name is known before the first request, so no completion can
    // count against a total that is still growing.
    std::vector<std::string> names;
    if (type == LoadingTypeLevelMap) {
        for (int page = 1; page <= 3; ++page) {
            names.push_back(pagePrefixOf(world) + std::to_string(page) + ".png");
        }
        appendListedNames(kLevelMapLists, names);
    } else {
        appendListedNames(kLevelLists, names);
    }
    totalCount = static_cast<int>(names.size());
    for (const std::string& name : names) {
        requestTexture(name);
    }
    // Without names there is no completion to finish the load, so it ends here. Only a level load
    // can come to this, as a level-map load has its three pages in any case.
    if (totalCount == 0) {
        finishLoading();
    }
}

void LoadingLayer::requestTexture(const std::string& name)
{
    // The callback holds a counted reference, so a layer already removed from its scene lives on
    // until its last completion has run, and loadTextureCB does not touch a destroyed object.
    const engine::RefPtr<LoadingLayer> self(this);
    engine::TextureCache::getInstance()->addImageAsync(
        name, [self](engine::Texture2D* texture) { self->loadTextureCB(texture); });
}

void LoadingLayer::loadTextureCB(engine::Texture2D* /*texture*/)
{
    // The texture is not looked at, so a completion without one counts as well. With 11 textures
    // steps is 10: the tenth completion gives 1.0, the eleventh 1.1. With one texture steps is 1
    // and the first completion gives 1.0.
    ++loadedCount;
    // The bar is full one texture before the last, which carries it one step
    // further; a single texture fills it at once.
    const int steps = std::max(totalCount - 1, 1);
    setProgressNow(static_cast<float>(loadedCount) / static_cast<float>(steps));
}

void LoadingLayer::setProgressNow(float progress)
{
    ProgressNow = progress;
    const engine::Vec2 bar = layoutPoint(kBarPoint);
    // The place is worked out from the bar's fixed point, so repeated calls do not add up. At 0.5
    // the cover stands half its width to the right.
    progressCover->setPosition(bar.x + progressCover->getContentSize().width * progress, bar.y);
    // The counts decide, not `progress`, which already reaches 1.0 with one texture still to come.
    if (loadedCount >= totalCount) {
        finishLoading();
    }
}

void LoadingLayer::finishLoading()
{
    if (hasFinished) {
        return;
    }
    hasFinished = true;
    addSheetsOfType();
    runAction(engine::Sequence::create(engine::DelayTime::create(kFinishDelaySeconds),
                                       engine::CallFunc::create([this] { callLoadOverCallBack(); }, this)));
}

void LoadingLayer::addSheetsOfType() const
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (loadingType == LoadingTypeLevelMap) {
        for (const char* sheet : kLevelMapSheets) {
            frames->addSpriteFramesWithFile(sheet);
        }
    } else {
        for (const char* sheet : kLevelSheets) {
            frames->addSpriteFramesWithFile(sheet);
        }
    }
}

void LoadingLayer::callLoadOverCallBack()
{
    if (LoadOverCallBack) {
        // The callback may remove this layer and so destroy the member while it runs. The local
        // copy keeps the function and its captures alive until it returns.
        const std::function<void()> callback = LoadOverCallBack;
        callback();
    }
}
