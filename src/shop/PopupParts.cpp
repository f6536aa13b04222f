/*
 * Gives the popups their shared parts: coordinates, backdrop, click sound, rewards and prompts. It
 * keeps no state of its own; the parts are added to the popup passed in, and rewards go straight
 * to the player's save. The two prompts differ in how they end: a tip hands onClose to a TipLayer,
 * while a notice is put together here and runs onClose from its own close button.
 */
#include "shop/PopupParts.h"

#include "foundation/CounterUtility.h"
#include "foundation/GameConstants.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpEndpoint.h"
#include "foundation/HttpGameData.h"
#include "foundation/ScreenParts.h"
#include "foundation/StockCount.h"
#include "foundation/WinResolutionUtil.h"
#include "overlays/TipLayer.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {

constexpr int kTipZOrder = 100;
constexpr int kNoticeZOrder = 2;
constexpr float kNoticeFontSize = 15.0f;
const engine::Vec2 kNoticeCloseOffset(80.0f, 60.0f);

// The item_type numbers of the bonus lists; GiftLayer also builds its icon names from them.
enum RewardItem {
    RewardGold = 0,
    RewardBombs = 1,
    RewardColourBalls = 2,
    RewardPathMarkers = 3,
    RewardHearts = 4,
};

}  // namespace

engine::Vec2 PopupParts::layout(float x, float y)
{
    return WinResolutionUtil::getPositionFromWin(engine::Vec2(x, y));
}

void PopupParts::addDimLayer(engine::Node* popup, float scale)
{
    engine::LayerColor* dim = engine::LayerColor::create(kBlackDim);
    dim->setScale(scale);
    popup->addChild(dim);
}

void PopupParts::playClick()
{
    engine::AudioEngine::getInstance()->playEffect("button.mp3", false, 1.0f, 0.0f, 1.0f);
}

// The count is checked before any stock is touched. With 10 bombs held, item 1 with count 5 makes
// 15. An unlisted item, such as the -1 GiftLayer passes for an entry without a type, reaches the
// default and changes nothing.
void PopupParts::grantItem(int itemId, int count)
{
    if (!StockCount::isPossible(count)) {
        engine::log("reward: %d of item %d is not a count a player can have; nothing granted", count, itemId);
        return;
    }
    CounterUtility* save = CounterUtility::getInstance();
    switch (itemId) {
    case RewardGold:
        // The new sum is set first, because the next line reads it back to write it out.
        save->setCurrentGold(StockCount::add(save->getCurrentGold(), count));
        save->setvalue(save->getCurrentGold(), "CurrentGold");
        break;
    case RewardBombs:
        save->setCurrentBoom(StockCount::add(save->getCurrentBoom(), count));
        break;
    case RewardColourBalls:
        save->setCurrentColor(StockCount::add(save->getCurrentColor(), count));
        break;
    case RewardPathMarkers:
        save->setCurrentMock(StockCount::add(save->getCurrentMock(), count));
        break;
    case RewardHearts:
        HeartSystemUtil::getInstance()->addHeart(count);
        break;
    default:
        break;
    }
}

// A reply can reach a popup that has left the stage with its screen: a tip
// there would never close, and as the live prompt it would take the reward
// of the next video watched.
void PopupParts::addTip(engine::Node* popup, const std::string& text, const std::function<void()>& onClose)
{
    // onClose is not run on this path, so a menu the caller meant to unlock on closing stays as it
    // is.
    if (!popup->isRunning()) {
        engine::log("a popup off the stage shows no tip \"%s\"", text.c_str());
        return;
    }
    if (TipLayer* tip = TipLayer::create("提示", text, onClose)) {
        popup->addChild(tip, kTipZOrder);
    }
}

void PopupParts::addNetworkTip(engine::Node* popup, const std::function<void()>& onClose)
{
    addTip(popup, "网络无法连接,请重试!", onClose);
}

void PopupParts::addNotice(engine::Node* popup, const std::string& text, const std::function<void()>& onClose)
{
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(window.width / 2.0f, window.height / 2.0f);
    engine::Sprite* back = ScreenParts::frameSprite("promptback.png", centre);
    engine::Label* label = engine::Label::createWithSystemFont(text, "", kNoticeFontSize);
    label->setPosition(centre);
    label->setColor(engine::Color3B(174, 69, 4));
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, its button is placed in the popup's coordinates, like the back
    // and the text.
    menu->setPosition(engine::Vec2::ZERO);
    // The button's callback holds plain pointers: the three live on the
    // popup for as long as the button does.
    menu->addChild(ScreenParts::frameButton(
        "shopclose.png", "shopclose2.png",
        [back, label, menu, onClose](engine::Ref*) {
            // The running callback belongs to the button, and the button to the menu. Without this
            // reference, removing the menu could free the callback and its captured onClose before
            // the last line calls it.
            const engine::RefPtr<engine::Menu> keepAlive(menu);
            back->removeFromParentAndCleanup(true);
            label->removeFromParentAndCleanup(true);
            menu->removeFromParentAndCleanup(true);
            onClose();
        },
        centre + kNoticeCloseOffset));
    popup->addChild(back, kNoticeZOrder);
    popup->addChild(label, kNoticeZOrder);
    popup->addChild(menu, kNoticeZOrder);
}
