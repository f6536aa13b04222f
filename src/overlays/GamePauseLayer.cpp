/*
 * Covers a running level with its pause panel, its result screens, the three-star purchase and the
 * reward for a watched video. Play ends in winLayer or failLayer, which store the item stocks and
 * then build labels and buttons through timed actions. A purchase either upgrades the win screen
 * in place or fades the fail screen out and runs winLayer in its stead. A watched video journals a
 * report, asks the server and grants the prize when the reply comes, even if the layer has gone by
 * then. The open dialog and the count of unanswered requests together decide whether the result
 * menu takes touches.
 */
#include "overlays/GamePauseLayer.h"

#include <random>
#include <string>

#include <json/value.h>

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/HttpResponse.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/GameConstants.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/GameUtil.h"
#include "foundation/HttpEndpoint.h"
#include "foundation/HttpGameData.h"
#include "foundation/HttpUtil.h"
#include "foundation/ScreenParts.h"
#include "foundation/ScreenRequests.h"
#include "foundation/WinResolutionUtil.h"
#include "map/HttpLoading.h"
#include "map/LevelScene.h"
#include "map/StoredItemPrices.h"
#include "overlays/GameMaskLayer.h"
#include "overlays/NextLevelRoute.h"
#include "overlays/ThreeStarPurchase.h"
#include "overlays/TipLayer.h"
#include "overlays/VideoBonus.h"
#include "play/GameScene.h"

namespace {

GamePauseLayer* instance = nullptr;

// On this level the purchase skips the gold check, shows the free button and has no price label.
constexpr int kFreeThreeStarLevel = 8;
constexpr int kDialogZOrder = 1;
// Far above the dialog and the reward, so the prompt for missing gold covers whichever of them is
// open.
constexpr int kPromptZOrder = 100;
constexpr int kRewardZOrder = 5;
// The "ad_type" of the video watched after a win.
constexpr int kAdTypeLevel = 0;
constexpr std::uint8_t kResultDimOpacity = 200;
constexpr float kDimSeconds = 0.8f;
constexpr float kFailToWinSeconds = 0.5f;
constexpr float kWinEffectDelay = 2.0f;

// Shared by the offer's button and its animation, so that the two stay on the same spot.
const engine::Vec2 kThreeStarPoint(140.25f, 710.0f);

engine::Vec2 layout(float x, float y)
{
    return WinResolutionUtil::getPositionFromWin(engine::Vec2(x, y));
}

engine::Vec2 layout(const engine::Vec2& point)
{
    return WinResolutionUtil::getPositionFromWin(point);
}

void playEffect(const char* sound)
{
    engine::AudioEngine::getInstance()->playEffect(sound);
}

// A picture that cannot be created is left out and the rest of the screen is still built.
void addPicture(engine::Node* parent, const char* file, const engine::Vec2& position)
{
    if (engine::Sprite* picture = engine::Sprite::create(file)) {
        picture->setPosition(position);
        parent->addChild(picture);
    }
}

// The tag is what later code finds the label by, to rewrite or remove it; labels that need neither
// keep the invalid tag.
engine::Label* addFontLabel(engine::Node* parent, const char* font, const std::string& text,
                            const engine::Vec2& position, int tag = engine::Node::kInvalidTag)
{
    engine::Label* label = ScreenParts::fontLabel(font, text);
    label->setPosition(position);
    parent->addChild(label, 0, tag);
    return label;
}

// Gives 0 when no round record is set, a number that matches neither the free level nor a video
// bonus level.
int runningLevel()
{
    const CellData* record = CounterUtility::getInstance()->currentRoundInfo;
    return record != nullptr ? record->levelNum : 0;
}

int runningStars()
{
    const CellData* record = CounterUtility::getInstance()->currentRoundInfo;
    return record != nullptr ? record->currentStar : 0;
}

bool isVideoBonusLevel(int level)
{
    for (const int bonusLevel : GamePauseLayer::videoBonusLevels) {
        if (bonusLevel == level) {
            return true;
        }
    }
    return false;
}

// The generator is static, so it is seeded once and each draw continues the same sequence. Both
// ends count: the result is 7, 8 or 9.
int drawVideoGift()
{
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(7, 9)(generator);
}

// The bonus an "ad_bonus.php" reply grants; false for a failure, a refusal,
// a body that does not decode and the reply of a login sent in its place.
bool grantedBonus(const engine::HttpResponse* response, VideoBonus& bonus)
{
    // The order matters: the body is looked at only after isAnswered has accepted the response,
    // and a login's reply is turned away before its body could be read as a bonus.
    if (!ScreenRequests::isAnswered(response) || ScreenRequests::isLoginReply(response) ||
        response->getResponseData()->empty()) {
        return false;
    }
    Json::Value reply;
    return GameJson::parse(HttpGameData::decodeRequestData(response->getResponseData()), reply) &&
           VideoBonus::fromReply(reply, bonus);
}

// No answer leaves the video's report for the next start's replay; any
// answer settles it, a login sent in the request's place too (the request
// is asked again under a new id). False when a replay granted the reward
// before this answer came.
bool settleVideoReport(const std::string& id, const engine::HttpResponse* response)
{
    // The short circuit keeps takeGrantReport from running when there was no answer, so the report
    // stays queued. A response with code 0 counts as no answer, just like a null one.
    return response == nullptr || response->getResponseCode() == 0 ||
           HttpGameData::getInstance()->takeGrantReport(id);
}

}  // namespace

GamePauseLayer* GamePauseLayer::create()
{
    return engine::createAndInit<GamePauseLayer>();
}

GamePauseLayer* GamePauseLayer::getInstance()
{
    return instance;
}

GamePauseLayer::~GamePauseLayer()
{
    *isLayerAlive = false;
    // A newer layer may have registered itself already; its pointer must survive the end of this
    // one.
    if (instance == this) {
        instance = nullptr;
    }
    // cleanAni covers the result animations but not the three-star one, which is therefore
    // discarded on its own.
    cleanAni();
    ScreenAnimation::discard(threeStarAnimation);
}

bool GamePauseLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    // Registered only after the base class has initialised, so a layer that failed to start is not
    // handed out by getInstance.
    instance = this;
    setVisible(false);
    // Hearts are given by this level's win; a value left by an earlier
    // level's win must not show on this one's screen.
    CounterUtility::getInstance()->setGiveHearts(0);
    resultAnimations.loadWin();
    return true;
}

void GamePauseLayer::cleanAni()
{
    // Actions stop before the animations are discarded, because the queued steps of winLayer and
    // failLayer still call into resultAnimations.
    stopAllActions();
    resultAnimations.discardAll();
}

void GamePauseLayer::cleanDel()
{
    pausePanel.remove();
}

// --- the pause panel ---

void GamePauseLayer::pauseLayer()
{
    setVisible(true);
    pausePanel.show();
}

void GamePauseLayer::cbBackToGame(engine::Ref* /*sender*/)
{
    playEffect("button.mp3");
    engine::Node* panel = getChildByTag(kPanelTag);
    // Outside a level scene there is no play to hand back, so nothing waits
    // for the swing.
    if (panel == nullptr || gameScene == nullptr) {
        continuePlay();
        return;
    }
    // continuePlay removes the panel, so it has to wait until the quarter turn that swings the
    // panel away has ended.
    panel->runAction(engine::Sequence::create(engine::RotateBy::create(PausePanel::kSwingSeconds, -90.0f),
                                              engine::CallFunc::create([this] { continuePlay(); }, this)));
}

void GamePauseLayer::continuePlay()
{
    cleanDel();
    if (gameScene != nullptr) {
        // With a level scene, resuming is handed over to it. The steps below, hiding the layer and
        // enabling the HUD's buttons, serve the case without one.
        gameScene->gameContinue();
        return;
    }
    setVisible(false);
    if (GameMaskLayer* hud = GameMaskLayer::getInstance()) {
        hud->setPauseButton(true);
        hud->setWeaponButton(true);
    }
}

void GamePauseLayer::cbMusic(engine::Ref* /*sender*/)
{
    pausePanel.toggleSetting("isMusicOpen", kMusicOffTag, true);
}

void GamePauseLayer::cbSound(engine::Ref* /*sender*/)
{
    pausePanel.toggleSetting("isSoundOpen", kSoundOffTag, false);
}


// --- leaving ---

// The items used in the level are queued as spent; the stored stocks the
// next entry starts from must say the same, whichever way out is taken.
void GamePauseLayer::leaveLevel()
{
    balanceItems();
    // The coin count shown by addWinFailFont is cleared on the way out, so it does not carry over
    // into the next level's result.
    CounterUtility::getInstance()->setNowGetCoinNum(0);
    playEffect("button.mp3");
}

void GamePauseLayer::cbBackToLevel(engine::Ref* /*sender*/)
{
    leaveLevel();
    if (gameScene != nullptr) {
        gameScene->backToLevel();
    }
}

void GamePauseLayer::cbRepaly(engine::Ref* /*sender*/)
{
    leaveLevel();
    // Read before the record is replaced below, since the number comes from that very record.
    const int level = runningLevel();
    cleanAni();
    removeAllChildrenWithCleanup(true);
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentRoundInfo(save->getCellInfoOf(level));
    // Pages count from 0 while levels count from 1, hence the subtraction: level 1 opens page 0,
    // and the last level of a world stays on its own world's page.
    engine::Director::getInstance()->replaceScene(LevelScene::create((level - 1) / kLevelsPerWorld, false, level));
}

void GamePauseLayer::cbNextLevel(engine::Ref* /*sender*/)
{
    leaveLevel();
    const CounterUtility* save = CounterUtility::getInstance();
    // The route compares the highest unlocked level held by the scene with the one in the save
    // now. Without a scene both arguments are the same number.
    const int maxAtEntry = gameScene != nullptr ? gameScene->getMaxUnlockLevel() : save->getMaxUnlockLevel();
    const NextLevelRoute route =
        NextLevelRoute::after(runningLevel(), maxAtEntry, save->getMaxUnlockLevel(), save->getLevelNum());
    engine::Director::getInstance()->replaceScene(LevelScene::create(route.page, route.move, route.level));
}

// --- the result screens ---

void GamePauseLayer::balanceItems()
{
    // Copies the level's stocks over the current ones, then stores them. As it copies instead of
    // subtracting, running it on the result screen and again on leaving does not spend an item
    // twice.
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentBoom(save->getGameBoom());
    save->setCurrentColor(save->getGameColor());
    save->setCurrentMock(save->getGameMock());
    save->setvalue(save->getCurrentBoom(), "CurrentBoom");
    save->setvalue(save->getCurrentColor(), "CurrentColor");
    save->setvalue(save->getCurrentMock(), "CurrentMock");
}

engine::LayerColor* GamePauseLayer::addResultDim(int zOrder)
{
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(kGreyDimColor, kResultDimOpacity));
    // Created at its final opacity and set to 0 at once, so that FadeTo has a transparent start to
    // fade from.
    dim->setOpacity(0);
    addChild(dim, zOrder);
    dim->runAction(engine::FadeTo::create(kDimSeconds, kResultDimOpacity));
    return dim;
}

void GamePauseLayer::winLayer()
{
    balanceItems();
    isFailScreen = false;
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    // The tests run from the lowest threshold up and each one passed overwrites the last. With
    // thresholds of 1000, 2000 and 3000, a score of 2500 sets 1, then 2, and fails the third test,
    // leaving 2 stars. A score equal to a threshold reaches it. Below the first threshold
    // shownStars keeps the value it had, 0 on a new layer.
    if (const CellData* record = CounterUtility::getInstance()->currentRoundInfo) {
        if (record->lastScore >= record->aScore) {
            shownStars = 1;
        }
        if (record->lastScore >= record->bScore) {
            shownStars = 2;
        }
        // A bought third star counts whatever the score is; this is how a purchase made on the
        // fail screen gets its three stars here.
        if (threeStarBought || record->lastScore >= record->cScore) {
            shownStars = 3;
        }
    }
    addResultDim(-1);
    engine::Vector<engine::FiniteTimeAction*> steps;
    // Waits as long as the dim takes to fade in, so the result appears on a background that is
    // already dark.
    steps.pushBack(engine::DelayTime::create(kDimSeconds));
    steps.pushBack(engine::CallFunc::create(
        [this] {
            resultAnimations.showBack(layout(372.5f, 535.25f));
            addWinFailFont(true);
            addWinFailMenu(true);
        },
        this));
    // The star actions are built now, though they run later, so shownStars must have its final
    // value before this line.
    steps.pushBack(resultAnimations.starSequence(1, shownStars, false));
    steps.pushBack(resultAnimations.starEffects(1, shownStars));
    // Runs after the step that calls addWinFailFont, which creates the hearts label that
    // showFlower fills in.
    steps.pushBack(engine::CallFunc::create([this] { showFlower(); }, this));
    steps.pushBack(engine::DelayTime::create(kWinEffectDelay));
    steps.pushBack(engine::CallFunc::create([this] { resultAnimations.showWinEffect(); }, this));
    runAction(engine::Sequence::create(steps));
    engine::AudioEngine::getInstance()->playBackgroundMusic("win_beijing.mp3", false);
}

void GamePauseLayer::showFlower()
{
    resultAnimations.showFlower();
    // The label exists only on the win screen. It starts at zero and receives the real count at
    // this moment, together with the flower.
    if (heartsLabel != nullptr) {
        heartsLabel->setString("×" + std::to_string(CounterUtility::getInstance()->getGiveHearts()));
    }
}

void GamePauseLayer::failLayer()
{
    balanceItems();
    isFailScreen = true;
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(kGreyDimColor, kResultDimOpacity));
    dim->setOpacity(0);
    // Added before the failure picture at the same z-order, so it is drawn beneath it.
    addChild(dim, 0);
    engine::Sprite* failure = engine::Sprite::create("Failure.png");
    if (failure != nullptr) {
        failure->setPosition(layout(384.0f, 620.0f));
        failure->setVisible(false);
        addChild(failure);
    }
    resultAnimations.addFail();
    // Fade, picture, buttons, texts and animation all start from this one callback, so they appear
    // together.
    runAction(engine::CallFunc::create(
        [this, dim, failure] {
            dim->runAction(engine::FadeTo::create(kDimSeconds, kResultDimOpacity));
            if (failure != nullptr) {
                failure->setVisible(true);
            }
            addWinFailMenu(false);
            addWinFailFont(false);
            resultAnimations.playFail();
        },
        this));
    playEffect("Failure.mp3");
}

void GamePauseLayer::addWinFailFont(bool isWin)
{
    CounterUtility* save = CounterUtility::getInstance();
    const CellData* record = save->currentRoundInfo;
    const int coins = save->getNowGetCoinNum();
    // A count of two or more digits is wider and moves 20 units to the right. On the fail screen 9
    // coins sit at x 400.5 and 10 coins at 420.5; on the win screen it is 550.5 and 570.5.
    const float coinsShift = coins <= 9 ? 0.0f : 20.0f;
    const std::string coinsText = "×" + std::to_string(coins);
    if (!isWin) {
        addFontLabel(this, "shengli_guanka.fnt", std::to_string(runningLevel()), layout(437.25f, 602.75f));
        addFontLabel(this, "shengli_fenshu.fnt", std::to_string(save->roundScore), layout(384.0f, 497.0f), kScoreTag);
        addPicture(this, "pass-coins.png", layout(330.0f, 350.0f));
        coinsLabel = addFontLabel(this, "bonus.fnt", coinsText, layout(400.5f + coinsShift, 350.0f), kCoinsTag);
        // The fail screen ends here: it has no best score and no hearts, so heartsLabel is not set
        // and its users must check it for null.
        return;
    }
    addFontLabel(this, "shengli_fenshu.fnt", std::to_string(save->roundScore), layout(386.75f, 478.0f), kScoreTag);
    addPicture(this, "bast_Success.png", layout(383.75f, 362.0f));
    addFontLabel(this, "shengli_zuijiachengji.fnt", std::to_string(record != nullptr ? record->bestScore : 0),
                 layout(412.5f, 366.0f), kBestScoreTag);
    addPicture(this, "pass-coins.png", layout(480.0f, 582.75f));
    coinsLabel = addFontLabel(this, "bonus.fnt", coinsText, layout(550.5f + coinsShift, 582.75f), kCoinsTag);
    if (engine::Sprite* heart = engine::Sprite::createWithSpriteFrameName("heart.png")) {
        heart->setPosition(layout(210.0f, 582.75f));
        addChild(heart);
    }
    heartsLabel = addFontLabel(this, "bonus.fnt", "×0", layout(280.25f, 582.75f));
}

void GamePauseLayer::addWinFailMenu(bool isWin)
{
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    engine::MenuItem* replay =
        ScreenParts::pictureButton("chongwan.png", "chongwan1.png", [this](engine::Ref* sender) { cbRepaly(sender); });
    replay->setPosition(isWin ? layout(225.0f, 130.0f) : layout(382.75f, 229.5f));
    menu->addChild(replay);
    if (isWin) {
        engine::MenuItem* next = ScreenParts::pictureButton("xiayiguan.png", "xiayiguan1.png",
                                                            [this](engine::Ref* sender) { cbNextLevel(sender); });
        next->setPosition(layout(564.0f, 130.0f));
        menu->addChild(next);
    }
    engine::MenuItem* back = ScreenParts::frameButton("huizhucaidan.png", "huizhucaidan1.png",
                                                      [this](engine::Ref* sender) { cbBackToLevel(sender); });
    back->setPosition(isWin ? layout(668.5f, 692.75f) : layout(648.5f, 627.75f));
    menu->addChild(back);
    if (isWin) {
        // On a bonus level the video starts while the win menu is being built, without a press.
        // The win still passes through the counter in checkEightGift below.
        if (isVideoBonusLevel(runningLevel())) {
            upPersentForGold(nullptr);
        }
        checkEightGift();
        // Goes by the stars in the round's record, not by shownStars; a record that already holds
        // three gets no offer.
        if (runningStars() != 3) {
            addThreeStarOffer(menu);
        }
    }
    addChild(menu, 0, kResultMenuTag);
    // Level 8's guide holds every touch but the one on the three-star offer,
    // so it starts once the offer is there, and never on the fail screen,
    // which has none: the player could not leave it.
    if (isWin && gameScene != nullptr) {
        gameScene->useNewGuideFor8();
    }
}

void GamePauseLayer::addThreeStarOffer(engine::Menu* menu)
{
    engine::MenuItem* buy = ScreenParts::pictureButton("three_star.png", "three_star.png",
                                                       [this](engine::Ref*) { buyThreeStarLayerFun(); });
    buy->setPosition(layout(kThreeStarPoint));
    // The item has the same tag as the menu that holds it. The two do not clash, because
    // getChildByTag looks at direct children only: first the layer finds the menu, then the menu
    // finds the item.
    buy->setTag(kResultMenuTag);
    menu->addChild(buy);
    // An animation loaded earlier is kept, so a second call adds another button but not a second
    // animation.
    if (threeStarAnimation != nullptr) {
        return;
    }
    threeStarAnimation = ScreenAnimation::load("three_star.json");
    if (threeStarAnimation != nullptr) {
        threeStarAnimation->getRootNode()->setPosition(layout(kThreeStarPoint));
        addChild(threeStarAnimation->getRootNode(), 1, kThreeStarAnimationTag);
        threeStarAnimation->runDefaultAction();
    }
}

void GamePauseLayer::checkEightGift()
{
    CounterUtility* save = CounterUtility::getInstance();
    const int winsLeft = save->getVideoGift();
    // Counts down to a win that plays a video. After a draw of 7, six wins bring the counter to 1
    // and the seventh plays the video and draws anew. If that seventh win falls on a bonus level,
    // which has its own video, the counter stays at 1 and the next ordinary level's win plays it.
    if (winsLeft != 1) {
        save->setVideoGift(winsLeft - 1);
    } else if (!isVideoBonusLevel(runningLevel())) {
        upPersentForGold(nullptr);
        save->setVideoGift(drawVideoGift());
    }
}

void GamePauseLayer::upPersentForGold(engine::Ref* /*sender*/)
{
    playEffect("button.mp3");
    // Nothing is paid out here; the outcome arrives later in videoShowEnd.
    GameUtil::playVideo();
}

// --- the three-star purchase ---

void GamePauseLayer::buyThreeStarLayerFun()
{
    // Read at each opening, so the label, the gold check and the grant all work with the same
    // price.
    readThreeStarPrice();
    const bool isFree = runningLevel() == kFreeThreeStarLevel;
    // Set before refreshResultMenu, which reads this pointer to decide that the buttons behind the
    // dialog must stop taking touches.
    threeStarDialog = engine::Layer::create();
    refreshResultMenu();
    engine::LayerColor* dim = engine::LayerColor::create(kBlackDim);
    threeStarDialog->addChild(dim);
    addPicture(threeStarDialog, "buystarback.png", layout(387.0f, 521.5f));
    addChild(threeStarDialog, kDialogZOrder);

    const auto buyAction = [this](engine::Ref* sender) { buyThreeStar(sender); };
    engine::MenuItem* buy = isFree ? ScreenParts::pictureButton("free_buy.png", "free_buy1.png", buyAction)
                                   : ScreenParts::frameButton("diamonds_buy.png", "diamonds_buy1.png", buyAction);
    buy->setPosition(layout(390.0f, 385.25f));
    buy->setTag(kThreeStarMenuTag);
    engine::MenuItem* close = ScreenParts::frameButton("shopclose.png", "shopclose2.png",
                                                       [this](engine::Ref* sender) { buyThreeStarClose(sender); });
    close->setPosition(layout(600.5f, 644.25f));
    engine::Menu* menu = engine::Menu::create(buy, close);
    menu->setPosition(engine::Vec2::ZERO);
    // The menu is a child of the layer, not of the dialog, so removing the dialog does not remove
    // it; buyThreeStarClose does that by tag.
    addChild(menu, kDialogZOrder, kThreeStarMenuTag);
    if (!isFree) {
        engine::Label* price =
            addFontLabel(this, "buyprices.fnt", std::to_string(threeStarPrice), layout(416.0f, 394.25f), kPriceTag);
        price->setScale(0.9f);
        // addFontLabel adds at z-order 0, which would leave the price hidden behind the dialog.
        reorderChild(price, kDialogZOrder);
    }
}

void GamePauseLayer::readThreeStarPrice()
{
    threeStarPrice = StoredItemPrices::getPrice(ShopNewItemTypeThreeStar);
}

void GamePauseLayer::buyThreeStar(engine::Ref* /*sender*/)
{
    playEffect("button.mp3");
    CounterUtility* save = CounterUtility::getInstance();
    // Gold equal to the price is enough: at a price of 400, 400 gold buys and 399 opens the
    // prompt. The dialog stays open behind the prompt.
    if (runningLevel() != kFreeThreeStarLevel && threeStarPrice > save->getCurrentGold()) {
        save->isVideoUpGoldInGame();
        // The offer's video is paid through the prompt's own mark; once the
        // prompt is gone the purpose must not linger for a later map video.
        addChild(TipLayer::create("Tip", "", [] { CounterUtility::getInstance()->isNotVideoUpPersent(); }),
                 kPromptZOrder);
        return;
    }
    buyThreeStarAction();
}

void GamePauseLayer::buyThreeStarAction()
{
    CellData* record = CounterUtility::getInstance()->currentRoundInfo;
    // Without a round record there is nothing to grant the stars to, so neither the record nor the
    // screen changes.
    if (record == nullptr) {
        return;
    }
    ThreeStarPurchase::grant(*record, threeStarPrice, record->levelNum == kFreeThreeStarLevel);
    // Must be set before the win screen is built, as winLayer reads it to give three stars to a
    // score that did not earn them.
    threeStarBought = true;
    if (isFailScreen) {
        runAction(engine::Sequence::create(engine::FadeOut::create(kFailToWinSeconds),
                                           engine::CallFunc::create([this] { replaceWithWinScreen(); }, this)));
        return;
    }
    showBoughtStars();
}

void GamePauseLayer::replaceWithWinScreen()
{
    removeAllChildrenWithCleanup(true);
    // These pointed at children removed above. A stale dialog pointer would also make
    // refreshResultMenu treat the dialog as open and keep the new win menu disabled.
    threeStarDialog = nullptr;
    coinsLabel = nullptr;
    heartsLabel = nullptr;
    // The fade-out left the layer transparent; the win screen shows at full.
    setOpacity(255);
    winLayer();
}

void GamePauseLayer::showBoughtStars()
{
    if (auto* resultMenu = getChildByTag(kResultMenuTag)) {
        if (engine::Node* offer = resultMenu->getChildByTag(kResultMenuTag)) {
            offer->setVisible(false);
        }
    }
    ScreenAnimation::discard(threeStarAnimation);
    // Read after the grant, so that both labels show the score as the purchase left it.
    const int score = CounterUtility::getInstance()->roundScore;
    for (const int tag : {kScoreTag, kBestScoreTag}) {
        if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(tag))) {
            label->setString(std::to_string(score));
        }
    }
    // Takes the number of stars on screen before the purchase, so it has to be built before
    // shownStars becomes 3.
    engine::FiniteTimeAction* stars = resultAnimations.boughtStars(shownStars);
    shownStars = 3;
    if (CounterUtility::getInstance()->getGiveHearts() > 0 && heartsLabel != nullptr) {
        heartsLabel->setString("×" + std::to_string(CounterUtility::getInstance()->getGiveHearts()));
    }
    runAction(stars);
    // Comes last and goes through the ordinary close, which removes dialog, menu and price and
    // lets the result menu take touches again.
    buyThreeStarClose(nullptr);
}

void GamePauseLayer::buyThreeStarClose(engine::Ref* /*sender*/)
{
    // The dialog may be gone already; the menu and the price are still looked up by tag, and the
    // result menu is refreshed in either case.
    if (threeStarDialog != nullptr) {
        threeStarDialog->removeFromParentAndCleanup(true);
        threeStarDialog = nullptr;
    }
    removeChildByTag(kThreeStarMenuTag);
    removeChildByTag(kPriceTag);
    refreshResultMenu();
}

void GamePauseLayer::refreshResultMenu()
{
    if (auto* resultMenu = dynamic_cast<engine::Menu*>(getChildByTag(kResultMenuTag))) {
        // Worked out afresh from both conditions, so every change to either must be followed by a
        // call. Closing the dialog while a reward request is still out leaves the menu disabled
        // until the reply comes.
        resultMenu->setEnabled(threeStarDialog == nullptr && videoRequestsOut == 0);
    }
}

// --- the in-level video reward ---

void GamePauseLayer::videoShowEnd(bool watched)
{
    engine::log("GamePauseLayer: rewarded video ended (%s)", watched ? "watched" : "not watched");
    if (!watched) {
        return;
    }
    // Each watched video gets its own single repeat after a login.
    hasAskedAfterLogin = false;
    askVideoReward();
}

void GamePauseLayer::askVideoReward()
{
    Json::Value body(Json::objectValue);
    body["ad_type"] = kAdTypeLevel;
    // A request posted again (its answer lost) is granted once, under its
    // id; journaled first, so a grant whose answer was lost reaches the save
    // at the next start's replay.
    HttpGameData* queue = HttpGameData::getInstance();
    const std::string id = queue->httpGameNotifyConfirm(HttpGameData::kVideoAction, kAdTypeLevel, 0);
    queue->saveHttpConfirmData();
    body[HttpGameData::kIdMember] = id;
    // A count and not a flag, because the repeat after a login is sent before the first request is
    // closed: the count goes from 1 to 2, back to 1 in endVideoRequest, and to 0 with the second
    // reply.
    ++videoRequestsOut;
    refreshResultMenu();
    // The server may grant the reward after the level is left: the reply
    // then reaches the save alone, never a freed layer.
    HttpUtil::getInstance()->httpCommonRequest(
        body, HttpEndpoint::adBonus,
        [this, alive = isLayerAlive, id](engine::HttpClient* client, engine::HttpResponse* response) {
            // Settled before the layer is looked at, so the report is closed in the same way
            // whether or not the layer still exists. The id and the shared flag are copies held by
            // the callback and can be read without the layer.
            const bool isGrantLeft = settleVideoReport(id, response);
            if (!*alive) {
                if (isGrantLeft) {
                    keepVideoRewardOffStage(response);
                }
                return;
            }
            if (isGrantLeft) {
                httpOnVideoShowEndRequestCB(client, response);
            } else {
                // A replay has already paid this reward, so only the waiting overlay goes and no
                // second grant is made.
                removeHttpLoading();
            }
            endVideoRequest();
        },
        true);
}

void GamePauseLayer::endVideoRequest()
{
    --videoRequestsOut;
    refreshResultMenu();
}

void GamePauseLayer::httpOnVideoShowEndRequestCB(engine::HttpClient* client, engine::HttpResponse* response)
{
    removeHttpLoading();
    if (ScreenRequests::isLoginReply(response)) {
        // The channel logged in first: the reward is asked for once more.
        HttpUtil::getInstance()->httpOnLoginHttpRequest(client, response);
        // The flag is set before asking, so a second login reply cannot start an endless round of
        // requests. Without a user id after the login there is no repeat.
        if (!hasAskedAfterLogin && !CounterUtility::getInstance()->getUserId().empty()) {
            hasAskedAfterLogin = true;
            askVideoReward();
        }
        return;
    }
    VideoBonus bonus;
    if (grantedBonus(response, bonus)) {
        addVideoRewardLayer(bonus.itemId, bonus.count, ScreenRequests::sentRecordId(response));
    }
}

// The server made the grant; nothing is queued for it, as when it shows.
// A login in place of the request means no grant was made.
void GamePauseLayer::keepVideoRewardOffStage(const engine::HttpResponse* response)
{
    VideoBonus bonus;
    // Static, so it cannot reach the members of a layer that has gone; it works from the response
    // and the save alone.
    if (!grantedBonus(response, bonus)) {
        engine::log("ad_bonus.php: the reply came after the level had gone; nothing was granted");
    } else if (bonus.grant(ScreenRequests::sentRecordId(response))) {
        engine::log("ad_bonus.php: the reply came after the level had gone; the reward is kept");
    } else {
        engine::log("ad_bonus.php: video reward of %d of item %d refused", bonus.count, bonus.itemId);
    }
}

void GamePauseLayer::addVideoRewardLayer(int itemId, int count, const std::string& reportId)
{
    // The reward is granted before the dialog is built. The receive button merely closes the
    // dialog, so a player who leaves without pressing it keeps the reward, and a refused grant
    // shows no dialog.
    if (!VideoBonus{itemId, count}.grant(reportId)) {
        engine::log("GamePauseLayer: video reward of %d of item %d refused", count, itemId);
        return;
    }
    engine::Layer* dialog = engine::Layer::create();
    addChild(dialog, kRewardZOrder);
    engine::LayerColor* dim = engine::LayerColor::create(kBlackDim);
    dim->setScale(kDimScaleTight);
    dialog->addChild(dim);
    addPicture(dialog, "videoReward.png", layout(387.25f, 525.0f));
    // The frames must be in the cache before the item's picture is looked up by name; item 3, for
    // example, asks for "propItem3.png". If no such frame is found, the dialog opens without the
    // picture.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("propItem.plist");
    const std::string frame = "propItem" + std::to_string(itemId) + ".png";
    if (engine::Sprite* item = engine::Sprite::createWithSpriteFrameName(frame)) {
        item->setPosition(layout(383.5f, 542.25f));
        dialog->addChild(item);
    }
    addFontLabel(dialog, "buyprices.fnt", "×" + std::to_string(count), layout(385.5f, 490.75f));
    engine::MenuItem* receive =
        ScreenParts::pictureButton("receive.png", "receive.png", [this, itemId, count](engine::Ref* sender) {
            getVideoRewardCB(sender, itemId, count);
        });
    receive->setPosition(layout(386.25f, 387.0f));
    engine::Menu* menu = engine::Menu::create(receive);
    menu->setPosition(engine::Vec2::ZERO);
    dialog->addChild(menu);
    GameUtil::runLayerScaleAction(dialog, [] {});
}

void GamePauseLayer::getVideoRewardCB(engine::Ref* sender, int /*itemId*/, int /*count*/)
{
    playEffect("button.mp3");
    auto* item = dynamic_cast<engine::Node*>(sender);
    // Climbs from the button to its menu and from there to the dialog; if a link is missing,
    // nothing is removed. Moving the menu out of the dialog would make this remove the wrong node.
    if (item == nullptr || item->getParent() == nullptr || item->getParent()->getParent() == nullptr) {
        return;
    }
    // The item's menu sits in the dialog.
    item->getParent()->getParent()->removeFromParentAndCleanup(true);
}

void GamePauseLayer::removeHttpLoading()
{
    HttpLoading::removeFrom(this, waitingOverlay);
}
