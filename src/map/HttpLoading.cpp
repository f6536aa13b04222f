/*
 * Builds a dimmed waiting screen and controls when a host node shows it. scheduleOn runs a tagged
 * delay on the host; when the delay ends, the overlay is created, stored in the host's field and
 * added to the host. removeFrom cancels a delay still running and detaches an overlay already on
 * screen, so it works at either stage.
 */
#include "map/HttpLoading.h"

#include "foundation/GameConstants.h"
#include "foundation/WinResolutionUtil.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/ScreenParts.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"

HttpLoading* HttpLoading::create()
{
    return engine::createAndInit<HttpLoading>();
}

HttpLoading::~HttpLoading()
{
    ScreenAnimation::discard(httpLoadingAnimation);
    ScreenAnimation::discard(httpLoadingDotsAnimation);
}

bool HttpLoading::init()
{
    if (!Layer::init()) {
        return false;
    }
    addChild(engine::LayerColor::create(kBlackDim), 0);
    addBack();
    return true;
}

void HttpLoading::addBack()
{
    addChild(ScreenParts::pictureSprite("di2.png", WinResolutionUtil::getPositionFromWin(engine::Vec2(384.0f, 510.5f))),
             0);
    httpLoadingAnimation =
        ScreenAnimation::playFile("httpLoading.json", this, WinResolutionUtil::getPositionFromWin(engine::Vec2(384.5f, 475.25f)));
    httpLoadingDotsAnimation = ScreenAnimation::playFile(
        "httpLoadingDian.json", this, WinResolutionUtil::getPositionFromWin(engine::Vec2(569.75f, 559.75f)));
}

void HttpLoading::scheduleOn(engine::Node* host, HttpLoading*& overlay)
{
    // Two requests out at once share one overlay: a second would outlive the
    // removal, which takes the one the field names.
    if (overlay != nullptr || host->getActionByTag(kShowActionTag) != nullptr) {
        return;
    }
    // The callback writes through this address half a second later, so the field must still exist
    // at the same place while the host's action is pending.
    HttpLoading** field = &overlay;
    auto* show = engine::CallFunc::create(
        [host, field] {
            *field = HttpLoading::create();
            host->addChild(*field, kZOrder);
        },
        host);
    engine::Action* sequence = engine::Sequence::create(engine::DelayTime::create(kShowDelaySeconds), show);
    sequence->setTag(kShowActionTag);
    host->runAction(sequence);
}

void HttpLoading::removeFrom(engine::Node* host, HttpLoading*& overlay)
{
    // A reply can beat the delay. The field is still null then, and without this stop the overlay
    // would appear after its removal.
    host->stopActionByTag(kShowActionTag);
    if (overlay != nullptr) {
        overlay->removeFromParentAndCleanup(true);
        overlay = nullptr;
    }
}
