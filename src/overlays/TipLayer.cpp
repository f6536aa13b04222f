/*
 * Builds a small modal prompt and handles its two ways out. An empty content text turns it into a
 * video offer, which changes the background and adds a second button. A file-wide pointer marks
 * the latest prompt: closing clears it, while starting the video leaves it set after the prompt is
 * gone. The destructor clears it only for a prompt that still holds the mark and never started its
 * video.
 */
#include "overlays/TipLayer.h"

#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "foundation/GameConstants.h"
#include "foundation/GameUtil.h"
#include "foundation/ScreenParts.h"
#include "foundation/WinResolutionUtil.h"

namespace {

// A mark rather than an owner: it holds no reference, so it must not be dereferenced.
TipLayer* instance = nullptr;

constexpr float kTextLayoutSize = 25.0f;

engine::Vec2 layout(float x, float y)
{
    return WinResolutionUtil::getPositionFromWin(engine::Vec2(x, y));
}

engine::Label* promptLabel(const std::string& text, const engine::Vec2& position, const engine::Color3B& colour)
{
    engine::Label* label = engine::Label::createWithSystemFont(text, "", WinResolutionUtil::getfScaled(kTextLayoutSize),
                                                               engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                                               engine::TextVAlignment::TOP);
    label->setPosition(position);
    label->setColor(colour);
    return label;
}

}  // namespace

TipLayer* TipLayer::create(const std::string& title, const std::string& content, const Callback& callback)
{
    return engine::createAndInit<TipLayer>(title, content, callback);
}

TipLayer* TipLayer::getInstance()
{
    return instance;
}

void TipLayer::setInstance()
{
    instance = nullptr;
}

TipLayer::~TipLayer()
{
    // The first test keeps the mark of a newer prompt when an older one is destroyed late. The
    // second keeps the mark that a started video still needs.
    if (instance == this && !hasStartedVideo) {
        instance = nullptr;
    }
}

bool TipLayer::init(const std::string& title, const std::string& content, const Callback& callback)
{
    if (!Layer::init()) {
        return false;
    }
    instance = this;
    engine::LayerColor* dim = engine::LayerColor::create(kBlackDim);
    dim->setScale(kDimScaleTight);
    addChild(dim);
    // The texts are set before the parts are built, because addBack and addMenu choose their look
    // through isVideoOffer, which reads ContentStr.
    setTitleStr(title);
    setContentStr(content);
    setCallBack(callback);
    addBack();
    addTitle();
    addContent();
    addMenu();
    // Buttons stay off until the scale action calls back, so a tap during the opening cannot close
    // the prompt or start the video.
    tipMenu->setEnabled(false);
    GameUtil::runLayerScaleAction(this, [this] { tipMenu->setEnabled(true); });
    engine::AudioEngine::getInstance()->playEffect("panel_popup.mp3");
    return true;
}

void TipLayer::addBack()
{
    const engine::Vec2 position = layout(387.0f, 521.5f);
    addChild(isVideoOffer() ? ScreenParts::pictureSprite("promptback1.png", position)
                            : ScreenParts::frameSprite("promptback.png", position));
}

void TipLayer::addTitle()
{
    addChild(promptLabel(TitleStr, layout(387.0f, 640.0f), engine::Color3B(199, 103, 46)));
}

void TipLayer::addContent()
{
    addChild(promptLabel(ContentStr, layout(387.0f, 500.0f), engine::Color3B(163, 79, 31)));
}

void TipLayer::addMenu()
{
    tipMenu = engine::Menu::create();
    tipMenu->setPosition(engine::Vec2::ZERO);
    tipMenu->addChild(ScreenParts::frameButton("shopclose.png", "shopclose2.png",
                                               [this](engine::Ref* sender) { closeCB(sender); },
                                               layout(600.5f, 644.25f)));
    if (isVideoOffer()) {
        tipMenu->addChild(ScreenParts::pictureButton("diamonds_free.png", "diamonds_free1.png",
                                                     [this](engine::Ref* sender) { addGoldByVideo(sender); },
                                                     layout(387.0f, 400.0f)));
    }
    addChild(tipMenu);
}

void TipLayer::closeCB(engine::Ref*)
{
    // Removal may drop the last other reference to the prompt, and CallBack may take it off its
    // parent too. This reference keeps the members valid until the method returns.
    const engine::RefPtr<TipLayer> keepAlive(this);
    CallBack();
    instance = nullptr;
    removeFromParentAndCleanup(true);
}

void TipLayer::addGoldByVideo(engine::Ref*)
{
    const engine::RefPtr<TipLayer> keepAlive(this);
    CallBack();
    engine::AudioEngine::getInstance()->playEffect("button.mp3");
    // Has to be set before the prompt is destroyed, which can happen as soon as keepAlive goes out
    // of scope, or the destructor would clear the mark.
    hasStartedVideo = true;
    GameUtil::playVideo();
    removeFromParentAndCleanup(true);
}
