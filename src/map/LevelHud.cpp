/*
 * Builds the hearts, gold, gift, sign-in and video controls over the level map and keeps their
 * readouts current. addUI creates them, adding pictures and labels straight to the map and
 * collecting the tappable items into one menu whose callbacks lead back to the map. The refresh
 * methods later rewrite single readouts from the stored values or from a number the caller passes.
 * Each side button is a pair: a shaking animation is what the player sees, and a transparent menu
 * item takes the tap. The task progress bar is built and removed on its own, through a list of its
 * nodes.
 */
#include "map/LevelHud.h"

#include <algorithm>
#include <cstdio>

#include "foundation/CounterUtility.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/WinResolutionUtil.h"
#include "map/LevelLayer.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/ScreenParts.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"

namespace {

constexpr int kPanelZ = 2;
constexpr int kLabelZ = 4;
constexpr int kTaskMenuTag = 1;
constexpr int kIconTag = 3;
constexpr float kHeartPauseSeconds = 5.44f;
constexpr int kCoinFrames = 15;
constexpr float kCoinFrameSeconds = 0.04f;
constexpr float kCoinPauseSeconds = 2.0f;
constexpr int kTaskLevels = 8;
const engine::Color3B kGrey(111, 111, 111);
const engine::Color3B kDisabledTint(150, 150, 150);
const engine::Color4B kTaskTextColour(174, 69, 4, 255);

const int kTop = WinResolutionUtil::kAnchorTop;
const int kBottom = WinResolutionUtil::kAnchorBottom;
const int kLeft = WinResolutionUtil::kAnchorLeft;

// The design position is converted to the screen first and then adjusted relative to one edge, so
// every element has to name the edge it belongs to.
engine::Vec2 hudPoint(float x, float y, int edge)
{
    return WinResolutionUtil::getPositionWithRelative(WinResolutionUtil::getPositionFromWin(engine::Vec2(x, y)), edge);
}

// A tap area over an animated button: its picture, fully transparent.
engine::MenuItem* invisibleItem(engine::Sprite* picture, const engine::Vec2& position,
                                const engine::MenuItem::Callback& callback)
{
    // The picture remains the item's normal image, so its size still gives the tap area although
    // nothing of it is drawn.
    picture->setOpacity(0);
    engine::MenuItem* item = engine::MenuItemSprite::create(picture, nullptr, callback);
    item->setPosition(position);
    return item;
}

int videosLeft()
{
    // A count that was never stored reads as 0, which the button treats as having no videos left.
    return engine::UserDefault::getInstance()->getIntegerForKey("userdefault_ad_count_videonum", 0);
}

float taskProgress()
{
    const int highest = CounterUtility::getInstance()->getMaxUnlockLevel();
    if (highest <= 1) {
        return 0.0f;
    }
    // The highest unlocked level is not passed yet, hence the minus one: level 5 gives 4 / 8 =
    // 0.5. From level 9 on the result stays at 1.0, and the test above keeps it from going below
    // 0.
    return std::min(static_cast<float>(highest - 1) / static_cast<float>(kTaskLevels), 1.0f);
}

}  // namespace

LevelHud::LevelHud(LevelLayer* mapLayer) : map(mapLayer) {}

LevelHud::~LevelHud()
{
    // The gift pack's animation is freed whether or not its root is still shown.
    for (AAObject** animation : {&heartAnimation, &noviceGiftAnimation, &giftPackAnimation, &signinAnimation,
                                 &videoGoldAnimation}) {
        ScreenAnimation::discard(*animation);
    }
}

bool LevelHud::isItemGiftShown()
{
    const bool isAvailable = CounterUtility::getInstance()->getItemGift();
    engine::log("%d", isAvailable ? 1 : 0);
    return isAvailable;
}

// The four side buttons play this same file. Gift pack, sign-in and video then exchange the
// picture under kIconTag; the novice gift keeps the one the file brings.
AAObject* LevelHud::giftShake(float x, float y)
{
    return ScreenAnimation::playFile("giftShake.json", map, hudPoint(x, y, kLeft), kPanelZ);
}

void LevelHud::addUI()
{
    map->addChild(ScreenParts::frameSprite("tilizhimianban.png", hudPoint(163.0f, 950.0f, kTop)), kPanelZ);
    engine::MenuItem* back =
        ScreenParts::frameButton("return.png", "return1.png", [this](engine::Ref* sender) { map->itemBackCB(sender); },
                                 hudPoint(690.0f, 75.75f, kBottom));
    engine::MenuItem* gold = ScreenParts::pictureButton(
        "orange.png", "orange.png", [this](engine::Ref* sender) { map->addMoneyItemCB_Fake(sender); },
        hudPoint(646.75f, 954.0f, kTop));
    engine::MenuItem* heartPlus = ScreenParts::frameButton(
        "tilizhi_+1.png", "tilizhi_+2.png", [this](engine::Ref* sender) { map->addHeartItemCB(sender); },
        hudPoint(236.75f, 959.5f, kTop));

    // The menu is made from the finished list, so each add method called below must append its
    // item before createWithArray runs.
    engine::Vector<engine::MenuItem*> items;
    items.pushBack(back);
    items.pushBack(heartPlus);
    items.pushBack(gold);
    addGiftPack(items);
    addSignin(items);
    const bool isNoviceGiftOpen = CounterUtility::getInstance()->getNoviceGift();
    if (isNoviceGiftOpen) {
        addNoviceGift(items);
    }
    addVideoGold(items);
    // While the novice gift is open, the video button keeps its colour and count even with no
    // videos left.
    if (!isNoviceGiftOpen && videosLeft() <= 0) {
        greyVideoGold();
    }
    hudMenu = engine::Menu::createWithArray(items);
    // The items already carry map positions. A menu placed anywhere but the origin would shift
    // them all.
    hudMenu->setPosition(engine::Vec2::ZERO);
    map->addChild(hudMenu, kPanelZ);
    addCoinIcon();
    addHeartPanel();
}

void LevelHud::addGiftPack(engine::Vector<engine::MenuItem*>& items)
{
    const engine::Vec2 place = hudPoint(111.75f, 520.5f, kLeft);
    giftPackAnimation = giftShake(111.75f, 520.5f);
    // The cast gives null both for a missing node and for one that is not a sprite; the animation
    // then keeps its own icon.
    if (auto* icon = dynamic_cast<engine::Sprite*>(giftPackAnimation->getNodeByTag(kIconTag))) {
        icon->setTexture("gift2.png");
    }
    giftPackName = ScreenParts::pictureSprite("name_gif1.png", place);
    giftPackItem = invisibleItem(ScreenParts::frameSprite("buyshopicon.png"), place,
                                 [this](engine::Ref* sender) { map->addGift1(sender); });
    // giftShake has already put the animation on the map, so a pack that is not on offer must have
    // its root taken off again. The animation object stays in its field until the destructor
    // discards it.
    if (isItemGiftShown()) {
        map->addChild(giftPackName, kPanelZ);
        items.pushBack(giftPackItem);
    } else if (engine::Node* root = giftPackAnimation->getRootNode()) {
        root->removeFromParentAndCleanup(true);
    }
}

void LevelHud::addSignin(engine::Vector<engine::MenuItem*>& items)
{
    const engine::Vec2 place = hudPoint(110.0f, 820.0f, kLeft);
    signinAnimation = giftShake(110.0f, 820.0f);
    // Halted here so that the delayed call below decides when the shaking starts.
    signinAnimation->stopDefaultAction();
    if (auto* icon = dynamic_cast<engine::Sprite*>(signinAnimation->getNodeByTag(kIconTag))) {
        icon->setSpriteFrame("checkinsicon.png");
    }
    // The sign-in icon starts moving a second after the others.
    map->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                            engine::CallFunc::create([this] { signinAnimation->runDefaultAction(); },
                                                                     map)));
    signinName = ScreenParts::pictureSprite("name_checkins.png", place);
    map->addChild(signinName, kPanelZ);
    signinItem =
        invisibleItem(ScreenParts::frameSprite("checkinsicon.png"), place, [this](engine::Ref*) { map->httpSignin(); });
    items.pushBack(signinItem);
}

void LevelHud::addVideoGold(engine::Vector<engine::MenuItem*>& items)
{
    videoGoldAnimation = giftShake(105.75f, 670.0f);
    if (auto* icon = dynamic_cast<engine::Sprite*>(videoGoldAnimation->getNodeByTag(kIconTag))) {
        icon->setTexture("gold-coin-collection.png");
    }
    videoGoldItem =
        invisibleItem(ScreenParts::pictureSprite("gold-coin-collection.png"), hudPoint(105.75f, 670.0f, kLeft),
                      [this](engine::Ref* sender) { map->addGoldFromVideo(sender); });
    const engine::Vec2 badge = hudPoint(140.75f, 670.5f, kLeft);
    videoCountIcon = ScreenParts::pictureSprite("video-number.png", badge);
    map->addChild(videoCountIcon, kPanelZ);
    // Label and badge share one point, which centres the number on the picture. Both have the same
    // z, so the label has to be added second to be drawn on top.
    videoCountLabel = ScreenParts::fontLabel("shengli_zuijiachengji.fnt", std::to_string(videosLeft()), badge);
    videoCountLabel->setScale(0.6f);
    map->addChild(videoCountLabel, kPanelZ);
    items.pushBack(videoGoldItem);
}

// Out of videos: the button stays tappable but shows grey, without its count.
void LevelHud::greyVideoGold()
{
    videoGoldAnimation->stopDefaultAction();
    if (engine::Node* root = videoGoldAnimation->getRootNode()) {
        // The grey is set on the root alone. Without cascading, the pictures below it would keep
        // their own colours.
        root->setCascadeColorEnabled(true);
        root->setColor(kGrey);
    }
    videoCountIcon->setVisible(false);
    videoCountLabel->setVisible(false);
}

void LevelHud::showVideosLeft(int left)
{
    videoCountLabel->setString(std::to_string(left));
    if (left <= 0) {
        videoGoldItem->setEnabled(false);
        greyVideoGold();
    }
}

void LevelHud::addNoviceGift(engine::Vector<engine::MenuItem*>& items)
{
    noviceGiftAnimation = giftShake(99.5f, 390.0f);
    noviceGiftName = ScreenParts::pictureSprite("name_gif0.png", hudPoint(110.75f, 350.25f, kLeft));
    map->addChild(noviceGiftName, kPanelZ);
    noviceGiftItem = invisibleItem(ScreenParts::frameSprite("gift1.png"), hudPoint(99.5f, 390.0f, kLeft),
                                   [this](engine::Ref*) { map->addGiftNovice(); });
    items.pushBack(noviceGiftItem);
}

void LevelHud::takeDownNoviceGift()
{
    ScreenAnimation::discard(noviceGiftAnimation);
    // The checks cover a map where the gift was not open and addNoviceGift never ran. The item is
    // hidden and disabled but remains in hudMenu.
    if (noviceGiftName != nullptr) {
        noviceGiftName->setVisible(false);
    }
    if (noviceGiftItem != nullptr) {
        noviceGiftItem->setEnabled(false);
        noviceGiftItem->setVisible(false);
    }
}

void LevelHud::addCoinIcon()
{
    engine::Vector<engine::SpriteFrame*> frames;
    for (int frame = 0; frame < kCoinFrames; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "jinbi_%d.png", frame);
        // A frame missing from the cache is left out and merely shortens the animation.
        if (engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            frames.pushBack(found);
        }
    }
    engine::Sprite* coin = ScreenParts::frameSprite("jinbi_0.png", hudPoint(607.0f, 960.25f, kTop));
    map->addChild(coin, kLabelZ);
    // With no frames found, the coin stays a still picture. With all 15, a round takes 15 * 0.04 =
    // 0.6 seconds plus the 2 second pause.
    if (!frames.empty()) {
        coin->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kCoinFrameSeconds)),
            engine::DelayTime::create(kCoinPauseSeconds))));
    }
}

void LevelHud::addHeartPanel()
{
    addHeartAnimation();
    // The labels start with placeholder text that the matching refresh replaces at once, so first
    // and later values are formatted in the same place.
    heartCountLabel = addLabel("+0", 158.0f, 958.25f);
    refreshAddHeartLabel();
    heartTimeLabel = addLabel("00:00", 186.0f, 925.5f);
    refreshHeartTimeLabel();
    goldLabel = addLabel("0", 690.0f, 960.75f);
    // Anchoring on the right edge fixes the last digit at this position, and a longer amount grows
    // to the left.
    goldLabel->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    refreshGoldCount();
}

void LevelHud::addHeartAnimation()
{
    heartAnimation = ScreenAnimation::playFile("heart.json", map, hudPoint(85.75f, 962.75f, kTop), kLabelZ);
    for (const int tag : {10, 11, 12}) {
        if (engine::Node* glow = heartAnimation->getNodeByTag(tag)) {
            // Additive blending makes these parts brighten what lies under them instead of
            // covering it.
            glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
        }
    }
    // It plays once, then again after a pause, for as long as the map lives.
    heartAnimation->setFinishHandler([](AAObject* heart) {
        heart->stopDefaultAction();
        if (engine::Node* root = heart->getRootNode()) {
            // The pause runs as an action on the animation's own root, so cleaning up that node
            // also drops the pending restart.
            root->runAction(engine::Sequence::create(engine::DelayTime::create(kHeartPauseSeconds),
                                                     engine::CallFunc::create([heart] { heart->runDefaultAction(); })));
        }
    });
    refreshHearts();
}

engine::Label* LevelHud::addLabel(const char* text, float x, float y)
{
    engine::Label* label = ScreenParts::fontLabel("daguanka1.fnt", text, hudPoint(x, y, kTop));
    map->addChild(label, kLabelZ);
    return label;
}

void LevelHud::refreshHearts()
{
    if (heartAnimation != nullptr && heartAnimation->getRootNode() != nullptr) {
        // With no hearts left the animation is only hidden, not stopped, so a later refresh can
        // bring it back by visibility alone.
        heartAnimation->getRootNode()->setVisible(HeartSystemUtil::getInstance()->getCurHearts() > 0);
    }
}

void LevelHud::refreshAddHeartLabel()
{
    refreshAddHeartLabel(HeartSystemUtil::getInstance()->getCurHearts());
}

// Shows the number it is given, which need not be the stored one. A negative count appears as +0.
void LevelHud::refreshAddHeartLabel(int hearts)
{
    if (heartCountLabel != nullptr) {
        heartCountLabel->setString("+" + std::to_string(std::max(hearts, 0)));
    }
}

void LevelHud::refreshHeartTimeLabel()
{
    if (heartTimeLabel == nullptr) {
        return;
    }
    const int seconds = HeartSystemUtil::getInstance()->getCurTime();
    char text[16];
    // 95 seconds reads 01:35. Minutes are not carried into hours, so 3600 seconds reads 60:00.
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    heartTimeLabel->setString(text);
}

void LevelHud::refreshGoldCount()
{
    refreshGoldCount(CounterUtility::getInstance()->getCurrentGold());
}

// Changes the label only. A caller can show an amount that differs from the stored gold without
// saving it.
void LevelHud::refreshGoldCount(int gold)
{
    if (goldLabel != nullptr) {
        goldLabel->setString(std::to_string(gold));
    }
}

void LevelHud::refreshShopIcon()
{
    CounterUtility* save = CounterUtility::getInstance();
    // The same condition decided in addGiftPack whether the name and the item were put on screen
    // at all, so nothing is taken down for a pack that was not on offer.
    if (save->getItemGift()) {
        save->hasGetItemGift();
        if (engine::Node* root = giftPackAnimation != nullptr ? giftPackAnimation->getRootNode() : nullptr) {
            root->removeFromParentAndCleanup(true);
        }
        if (giftPackName != nullptr) {
            giftPackName->removeFromParentAndCleanup(true);
        }
        if (hudMenu != nullptr && giftPackItem != nullptr) {
            hudMenu->removeChild(giftPackItem, true);
        }
    }
    // A received gift pack never comes back: a second refresh would
    // otherwise offer it again and grant it twice.
    engine::log("%d", save->getItemGift() ? 1 : 0);
}

// Showing and recording go together because removeNewGuideUI knows only this list; a bar node
// added to the map directly would be left behind. Children of a listed node leave with their
// parent.
void LevelHud::addTaskNode(engine::Node* node)
{
    map->addChild(node, kPanelZ);
    taskBarNodes.pushBack(node);
}

void LevelHud::addNewGuideGift()
{
    const float progress = taskProgress();
    engine::Sprite* background = ScreenParts::frameSprite("noviceloading_2.png", hudPoint(404.75f, 952.0f, kTop));
    addTaskNode(background);
    const float backWidth = background->getContentSize().width;
    engine::Sprite* fill = ScreenParts::frameSprite("noviceloading_4.png");
    fill->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // With its anchor on the left, the fill starts at the background's left edge and stretching
    // moves only its right end.
    fill->setPosition(background->getPositionX() - backWidth / 2, background->getPositionY());
    const float fillWidth = fill->getContentSize().width;
    // The scale turns the fill's own width into the wanted share of the background. For a
    // background 200 wide, a fill 10 wide and progress 0.5, it is 200 * 0.5 / 10 = 10, so the fill
    // covers 100. The width test avoids dividing by zero.
    fill->setScale(fillWidth > 0.0f ? backWidth * progress / fillWidth : 0.0f, 1.0f);
    addTaskNode(fill);
    // The bounding box includes the scale, unlike the content size, so this is the right end of
    // the visible fill. At zero progress it equals the left edge.
    const float end = fill->getPositionX() + fill->getBoundingBox().size.width;
    addTaskNode(ScreenParts::frameSprite("noviceloading_3.png", engine::Vec2(end, fill->getPositionY())));
    addTaskNode(ScreenParts::pictureSprite("noviceloading_1.png", hudPoint(434.75f, 952.5f, kTop)));
    engine::Sprite* bubble = ScreenParts::frameSprite("carry.png");
    // The bubble follows the end of the fill and is set back by 10 once the bar is full.
    bubble->setPosition(progress < 1.0f ? end : end - 10.0f, hudPoint(309.5f, 928.0f, kTop).y);
    addTaskNode(bubble);
    engine::Label* percent = engine::Label::createWithSystemFont(
        std::to_string(static_cast<int>(progress * 100.0f)) + "%", "", WinResolutionUtil::getfScaled(13.0f),
        engine::Size(WinResolutionUtil::getfScaled(200.0f), WinResolutionUtil::getfScaled(50.0f)),
        engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    percent->setTextColor(kTaskTextColour);
    const engine::Size bubbleSize = bubble->getContentSize();
    // The label is a child of the bubble, so half the bubble's size is its centre and the text
    // moves along with it.
    percent->setPosition(bubbleSize.width / 2, bubbleSize.height / 2);
    bubble->addChild(percent);
    engine::Sprite* disabled = ScreenParts::frameSprite("novice_task_gif.png");
    disabled->setColor(kDisabledTint);
    engine::MenuItem* button =
        engine::MenuItemSprite::create(ScreenParts::frameSprite("novice_task_gif.png"), nullptr, disabled,
                                       [this](engine::Ref* sender) { map->addNewGuideGiftUI(sender); });
    button->setPosition(hudPoint(537.25f, 959.0f, kTop));
    // Only the menu goes into the node list; the button is its child and is removed with it.
    engine::Menu* menu = engine::Menu::create(button);
    menu->setPosition(engine::Vec2::ZERO);
    menu->setTag(kTaskMenuTag);
    addTaskNode(menu);
}

void LevelHud::removeNewGuideUI()
{
    // Each node leaves the map before it leaves the list, so the list's reference still holds it
    // during the removal. The list ends empty, so a repeated call does nothing and the bar can be
    // built again.
    while (!taskBarNodes.empty()) {
        engine::Node* node = taskBarNodes.back();
        node->removeFromParentAndCleanup(true);
        taskBarNodes.popBack();
    }
}
