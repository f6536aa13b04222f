/*
 * Plays the passing visual effects of a level on one layer, together with their sounds. Animated
 * effects go through playOneShot, which builds an animation from JSON read in init, keeps it in
 * runningEffects_ and has a finish handler free it. Text and picture pop-ups go through popUp
 * instead and remove themselves at the end of an action sequence. The win effect is a chain: the
 * freed friend's animation runs first, and its end starts the drifting path animation. init must
 * have run before any effect is asked for, since it loads the animations and font paths they use.
 */
#include "play/GameEffectsLayer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "board/GameRandom.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "play/GameBallLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameScene.h"

namespace {

// Colours above this are the colourful ball's: a sound, no burst.
constexpr int kLastBurstColour = 6;
// Both ends are included, so the tags run over 17 values and 16 of them are repainted once the
// flash is left out.
constexpr int kBurstFirstTag = 100;
constexpr int kBurstLastTag = 116;
// This piece keeps the picture of the file.
constexpr int kBurstFlashTag = 101;

constexpr int kEffectZ = 0;
// Higher than kEffectZ, so scores and praise are drawn over the bursts.
constexpr int kPopUpZ = 2;
constexpr float kSwellSeconds = 0.5f;
constexpr float kSettleSeconds = 0.3f;
constexpr float kVanishSeconds = 0.01f;
constexpr float kComboPeak = 1.5f;
constexpr float kPraisePeak = 1.2f;
constexpr float kScorePeak = 1.5f;
// The small font is kept for the plain 100 of one ball.
constexpr int kSmallFontScore = 100;

// The freed friend drifts down out of view.
constexpr float kFriendPathSeconds = 3.0f;
const engine::Vec2 kFriendPathMove(0.0f, -200.0f);

// The table below must stay sorted from the highest score down, because the lookup stops at the
// first row that fits.
struct Praise {
    int minimumScore;
    const char* frameName;
};

// The first row a shot's score reaches, from the top.
constexpr std::array<Praise, 6> kPraises{{
    {5700, "floatun.png"},
    {3800, "floatperfect.png"},
    {3000, "floatexcellent.png"},
    {2300, "floatbeautiful.png"},
    {1700, "floatgoodjob.png"},
    {1200, "floatnice.png"},
}};

// A score of 2500 fails the rows of 5700, 3800 and 3000 and stops at 2300, giving
// "floatbeautiful.png". Below 1200 no row fits and the result is null, which the caller takes as
// no praise.
const char* praiseFrameOf(int score)
{
    for (const Praise& praise : kPraises) {
        if (score >= praise.minimumScore) {
            return praise.frameName;
        }
    }
    return nullptr;
}

// The ending joins the colour's base name: colour 3 and tag 113 give "Cancellationmb3_1.png". Tags
// without a case of their own share the plain picture.
std::string burstSuffixOf(int tag)
{
    switch (tag) {
    case 111:
    case 112:
        return "_2.png";
    case 113:
    case 114:
        return "_1.png";
    case 115:
        return "_4.png";
    case 116:
        return "_3.png";
    default:
        return ".png";
    }
}

void playSound(const char* file)
{
    engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// A failure is only logged and the value is returned anyway, so callers have to cope with an
// animation that has no layers, as playOneShot does.
Json::Value readAnimationFile(const char* name)
{
    Json::Value layers;
    if (!GameJson::parse(engine::FileUtils::getInstance()->getStringFromFile(name), layers)) {
        engine::log("GameEffectsLayer: animation \"%s\" is missing or does not parse", name);
    }
    return layers;
}

// Uniform in [-1, 1).
float drawSigned()
{
    return GameRandom::draw() * 2.0f - 1.0f;
}

// Takes the animation off the screen but does not delete it; that stays with the caller. The
// animation must not be null, while its root node may be.
void stopAndDetach(AAObject* animation)
{
    animation->stopDefaultAction();
    if (engine::Node* root = animation->getRootNode()) {
        root->removeFromParentAndCleanup(true);
    }
}

}  // namespace

GameEffectsLayer::GameEffectsLayer() = default;

// The root nodes are detached while their animations still exist. The running effects are then
// deleted by their unique_ptrs, but friendPathAnimation is a raw pointer and needs its own delete.
GameEffectsLayer::~GameEffectsLayer()
{
    for (const std::unique_ptr<AAObject>& effect : runningEffects_) {
        stopAndDetach(effect.get());
    }
    if (friendPathAnimation) {
        stopAndDetach(friendPathAnimation);
        delete friendPathAnimation;
    }
}

GameEffectsLayer* GameEffectsLayer::create()
{
    return engine::createAndInit<GameEffectsLayer>();
}

bool GameEffectsLayer::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    clearBurstJson = readAnimationFile("cancellationmb.json");
    boomJson = readAnimationFile("boom.json");
    dyeLightJson = readAnimationFile("dyeLight.json");
    friendPathJson = readAnimationFile("friendPath.json");
    friendFreedomJson = readAnimationFile("friendFreedom.json");
    smallScoreFont_ = engine::FileUtils::getInstance()->fullPathForFilename("SmallFonti.fnt");
    bigScoreFont_ = engine::FileUtils::getInstance()->fullPathForFilename("BigFonti.fnt");
    // Built once here and kept for the layer's whole life, unlike the one-shot effects, which are
    // built anew on each call.
    friendPathAnimation = new AAObject();
    friendPathAnimation->initWithRootAndSheetFileSoundFolderDelegate(friendPathJson, "", nullptr, 1.0f);
    return true;
}

// Returns a borrowed pointer, or null when there is nothing to show. The layer owns the animation,
// and onFinished has to end in freeFinishedEffect, or the effect stays in runningEffects_ until
// the layer is destroyed.
AAObject* GameEffectsLayer::playOneShot(const Json::Value& layers, const engine::Vec2& position,
                                        void (GameEffectsLayer::*onFinished)(AAObject*))
{
    auto animation = std::make_unique<AAObject>();
    animation->initWithRootAndSheetFileSoundFolderDelegate(layers, "", nullptr, 1.0f);
    engine::Node* root = animation->getRootNode();
    // An animation without layers would never finish and never go.
    if (!root || animation->getAAtimeLineCount() == 0) {
        engine::log("GameEffectsLayer: an effect's animation has nothing to show, it is skipped");
        return nullptr;
    }
    root->setPosition(position);
    animation->setFinishHandler([this, onFinished](AAObject* finished) { (this->*onFinished)(finished); });
    addChild(root, kEffectZ);
    animation->runDefaultAction();
    // Moving the unique_ptr leaves the animation at the same address, so the pointer handed to the
    // finish handler still matches the entry searched for later.
    runningEffects_.push_back(std::move(animation));
    return runningEffects_.back().get();
}

// Erasing the entry deletes the animation, so the pointer is dead after this call and callers must
// read what they need from it first.
void GameEffectsLayer::freeFinishedEffect(AAObject* animation)
{
    stopAndDetach(animation);
    const auto owned = std::find_if(runningEffects_.begin(), runningEffects_.end(),
                                    [animation](const std::unique_ptr<AAObject>& effect) { return effect.get() == animation; });
    if (owned != runningEffects_.end()) {
        runningEffects_.erase(owned);
    }
}

// One animation file serves each burst colour: the sprites are found by tag and given the frames
// of the wanted colour. A tag without a sprite is logged and skipped, and the rest are still
// painted.
void GameEffectsLayer::paintClearBurst(AAObject* burst, int colour)
{
    const std::string picture = "Cancellationmb" + std::to_string(colour);
    for (int tag = kBurstFirstTag; tag <= kBurstLastTag; ++tag) {
        if (tag == kBurstFlashTag) {
            continue;
        }
        auto* piece = dynamic_cast<engine::Sprite*>(burst->getNodeByTag(tag));
        if (!piece) {
            engine::log("GameEffectsLayer: the clear burst has no sprite tagged %d", tag);
            continue;
        }
        piece->setSpriteFrame(picture + burstSuffixOf(tag));
    }
}

void GameEffectsLayer::displayClearEffect(const engine::Vec2& position, int colour, bool)
{
    if (colour > kLastBurstColour) {
        playSound("game_color.mp3");
        return;
    }
    AAObject* burst = playOneShot(clearBurstJson, position, &GameEffectsLayer::freeFinishedEffect);
    if (burst) {
        paintClearBurst(burst, colour);
    }
    // Played even if the burst could not be built, so a missing animation does not silence the
    // clear.
    playSound("game_display.mp3");
}

void GameEffectsLayer::boomEffect(const engine::Vec2& position)
{
    playOneShot(boomJson, position, &GameEffectsLayer::freeFinishedEffect);
    // Without a scene the shake is left out, but the animation and the sound still play.
    if (gameScene) {
        gameScene->screenShake();
    }
    playSound("game_boom.mp3");
}

void GameEffectsLayer::dyeEffect(const engine::Vec2& position)
{
    playOneShot(dyeLightJson, position, &GameEffectsLayer::freeFinishedEffect);
}

void GameEffectsLayer::dpEffect(const engine::Vec2&) {}

void GameEffectsLayer::popUp(engine::Node* picture, const engine::Vec2& position, const engine::Vec2& offset,
                             float peakScale, float delay)
{
    picture->setPosition(position + offset);
    // Zero scale keeps the picture unseen while the delay runs.
    picture->setScale(0.0f);
    picture->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::ScaleTo::create(kSwellSeconds, peakScale),
        engine::ScaleTo::create(kSettleSeconds, 1.0f), engine::FadeOut::create(kVanishSeconds),
        engine::CallFuncN::create([this](engine::Node* node) { cbClearChild(node); }, this)));
    addChild(picture, kPopUpZ);
}

void GameEffectsLayer::displayCombo(const engine::Vec2& position, float delay)
{
    // Reseeded by the second: pop-ups of one moment share their offsets.
    GameRandom::seedWithClock();
    const float a = drawSigned();
    const float b = drawSigned();
    const int comboLevel = CounterUtility::getInstance()->comboLevel;
    // Level 0 means no combo, and nothing is shown.
    if (comboLevel == 0) {
        return;
    }
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("combo" + std::to_string(comboLevel) + ".png");
    if (picture) {
        popUp(picture, position, engine::Vec2(40.0f * a, 50.0f * b), kComboPeak, delay);
    }
}

void GameEffectsLayer::displayFloatLabel(int score, const engine::Vec2& position, float delay)
{
    GameRandom::seedWithClock();
    const float a = drawSigned();
    // Unsigned, unlike the sideways draw: the praise is shifted by 0 up to 50 in y and never below
    // the given position.
    const float r = GameRandom::draw();
    const char* frameName = praiseFrameOf(score);
    if (!frameName) {
        return;
    }
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frameName)) {
        popUp(picture, position, engine::Vec2(18.0f * a, 50.0f * r), kPraisePeak, delay);
    }
}

void GameEffectsLayer::displayScore(const char* text, const engine::Vec2& position, float delay)
{
    GameRandom::seedWithClock();
    const float a = drawSigned();
    const float b = drawSigned();
    // The whole number is compared, so "100" gets the small font and "1000" the big one. Text that
    // does not start with a number reads as 0 and gets the big font.
    const std::string& font = std::atoi(text) == kSmallFontScore ? smallScoreFont_ : bigScoreFont_;
    if (engine::Label* label = engine::Label::createWithBMFont(font, text, engine::TextHAlignment::LEFT, 0)) {
        popUp(label, position, engine::Vec2(18.0f * a, 18.0f * b), kScorePeak, delay);
    }
}

void GameEffectsLayer::gameWinEffect(const engine::Vec2& position)
{
    GameBallLayer* field = gameScene ? gameScene->ballLayer : nullptr;
    if (field && field->friendFlounceAni) {
        stopAndDetach(field->friendFlounceAni);
        delete field->friendFlounceAni;
        // Cleared because the field still holds the pointer; a second win effect would otherwise
        // delete it again.
        field->friendFlounceAni = nullptr;
    }
    playOneShot(friendFreedomJson, position, &GameEffectsLayer::onFriendFreedomFinished);
    // The cheer starts together with the friend's animation and does not wait for its end.
    if (gameScene && gameScene->bulletLayer) {
        gameScene->bulletLayer->showGunnerCheer();
    }
}

// Second step of the win: the path animation takes over at the spot where the finished one stood,
// and its root moves 200 down over 3 seconds. It stays on the layer until the destructor detaches
// it.
void GameEffectsLayer::onFriendFreedomFinished(AAObject* finished)
{
    engine::Node* path = friendPathAnimation ? friendPathAnimation->getRootNode() : nullptr;
    if (path && finished->getRootNode()) {
        path->setPosition(finished->getRootNode()->getPosition());
        addChild(path, kEffectZ);
        friendPathAnimation->runDefaultAction();
        path->runAction(engine::MoveBy::create(kFriendPathSeconds, kFriendPathMove));
    } else {
        engine::log("GameEffectsLayer: the friend's path animation has no root node, it is not shown");
    }
    // Comes last, and on both branches, because the position above is read from the animation that
    // this deletes.
    freeFinishedEffect(finished);
}

// Ends each popUp sequence; the cleanup flag also stops whatever actions the node still has.
void GameEffectsLayer::cbClearChild(engine::Node* node)
{
    removeChild(node, true);
}
