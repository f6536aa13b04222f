/*
 * Builds the boss's health bar and takes a fixed amount of health off at each strike. add() lays
 * out the pieces and stores the full width and the bar's resting place in the field; lose() reads
 * that width back to work out how far the depletion reaches. The count does not depend on the
 * pictures: health falls in lose() even when no bar could be drawn.
 */
#include "play/BossBloodBar.h"

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/ScreenAnimation.h"
#include "play/GameBallLayer.h"

namespace {

// The depletion sprite's share of the cover's width.
constexpr float kBarShare = 0.9375f;
constexpr int kDepletionTag = 1;
constexpr float kBloodBarSeconds = 0.5f;
constexpr int kBloodPerStrike = 100;

}  // namespace

void BossBloodBar::add(const engine::Vec2& anchor, float bossHeight)
{
    field.bossBloodBar = engine::Sprite::createWithSpriteFrameName("boss_loading1.png");
    engine::Sprite* cover = engine::Sprite::createWithSpriteFrameName("boss_loading3.png");
    engine::Sprite* depletion = engine::Sprite::createWithSpriteFrameName("boss_loading2_2.png");
    if (!field.bossBloodBar || !cover || !depletion) {
        engine::log("boss %d,%d: a picture of the health bar is missing; the boss shows none", field.bossCoordinate.x,
                    field.bossCoordinate.y);
        // With the bar null, lose() finds no depletion sprite and only counts, so the boss can
        // still be beaten.
        field.bossBloodBar = nullptr;
        return;
    }
    const float coverWidth = cover->getContentSize().width;
    field.bossBloodFullWidth = coverWidth * kBarShare;
    // The bar hangs three eighths of the boss's height below the anchor: 60 under it for a height
    // of 160. A flinch that is cut short puts the bar back here.
    field.bossBarHome = engine::Vec2(anchor.x, anchor.y - bossHeight * 3.0f / 8.0f);
    field.bossBloodBar->setPosition(field.bossBarHome);
    const engine::Size bar = field.bossBloodBar->getContentSize();
    const engine::Vec2 middle(bar.width / 2.0f, bar.height / 2.0f);
    field.progressBubbleAni = ScreenAnimation::load("progressBubble.json");
    if (field.progressBubbleAni) {
        field.progressBubbleAni->getRootNode()->setPosition(middle);
        field.progressBubbleAni->runDefaultAction();
        field.bossBloodBar->addChild(field.progressBubbleAni->getRootNode());
    }
    // Anchored at its right edge, the sprite keeps that edge in place and spreads leftwards as its
    // x scale grows.
    depletion->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    depletion->setPosition(middle.x + coverWidth / 2.0f * kBarShare, middle.y);
    depletion->setTag(kDepletionTag);
    depletion->setVisible(false);
    field.bossBloodBar->addChild(depletion);
    field.progressHeadAni = ScreenAnimation::load("progressHead.json");
    if (field.progressHeadAni) {
        field.progressHeadAni->getRootNode()->setPosition(bar.width, middle.y);
        field.progressHeadAni->getRootNode()->setVisible(false);
        field.progressHeadAni->runDefaultAction();
        field.bossBloodBar->addChild(field.progressHeadAni->getRootNode());
    }
    cover->setPosition(middle);
    field.bossBloodBar->addChild(cover);
    field.addChild(field.bossBloodBar, 1);
}

bool BossBloodBar::lose()
{
    field.currentBossBlood -= kBloodPerStrike;
    engine::Node* depletion = field.bossBloodBar ? field.bossBloodBar->getChildByTag(kDepletionTag) : nullptr;
    if (depletion) {
        depletion->setVisible(true);
    }
    if (field.progressHeadAni) {
        field.progressHeadAni->getRootNode()->setVisible(true);
    }
    // Health below zero returns before the sprites move; exactly zero still starts the last
    // stretch and gives false at the end.
    if (field.currentBossBlood < 0) {
        return false;
    }
    if (depletion && field.totalBossBlood > 0) {
        const float width = depletion->getContentSize().width;
        const auto lost = static_cast<float>(field.totalBossBlood - field.currentBossBlood);
        // The x scale that makes the sprite cover the lost part: with a full width of 300, 100 of
        // 500 health lost and a sprite 20 wide, 300 * 100 / 500 / 20 = 3.
        const float share = field.bossBloodFullWidth * lost / static_cast<float>(field.totalBossBlood) / width;
        depletion->stopAllActions();
        depletion->runAction(engine::ScaleTo::create(kBloodBarSeconds, share, 1.0f));
        if (field.progressHeadAni) {
            engine::Node* head = field.progressHeadAni->getRootNode();
            head->stopAllActions();
            // The head travels with the depletion's left edge, in the example 60 left of the fixed
            // right edge.
            head->runAction(engine::MoveTo::create(
                kBloodBarSeconds, engine::Vec2(depletion->getPositionX() - width * share, depletion->getPositionY())));
        }
    }
    return field.currentBossBlood != 0;
}
