/*
 * Moves the field one timer step at a time, at a speed taken either from a short override or from
 * the zone the lowest ball is in. lift and pullDown only write the override into the field. move
 * then counts it down, picks the speed, shifts the layer and lets updateDanger switch the warning
 * on or off. A positive speed moves the field down toward the launcher, a negative one moves it
 * up.
 */
#include "play/FieldScroll.h"

#include <optional>

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "board/LogicNode.h"
#include "engine/Director.h"
#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameConstants.h"
#include "play/GameBallLayer.h"
#include "play/HudView.h"

namespace {

// The lift of a clear is 0.5 s of this many units per 480 of window height a
// second, by combo level.
constexpr float kLiftSeconds = 0.5f;
// Zone speeds in units per second per 480 units of window height.
constexpr double kEntryZoneTop = 0.77;
constexpr float kEntrySpeed = 70.0f;
constexpr float kFastSpeed = 16.0f;
constexpr float kPullDownRadii = 9.0f;
constexpr float kPullDownSeconds = 0.3f;
constexpr float kHeartSoundInterval = 3.0f;
constexpr int kPhaseDanger = 1;
constexpr int kPhaseNoColourLeft = 3;

const ConfigUtility& config()
{
    return *ConfigUtility::getInstence();
}

float windowHeight()
{
    return engine::Director::getInstance()->getWinSize().height;
}

// 0 when the combo level gives no lift.
float liftSpeedOf(int comboLevel)
{
    if (comboLevel <= 2) {
        return -8.0f;
    }
    switch (comboLevel) {
    case 3:
        return -10.0f;
    case 4:
        return -12.0f;
    case 5:
        return -15.0f;
    default:
        return 0.0f;
    }
}

}  // namespace

void FieldScroll::lift()
{
    // A running override is left alone, whether it came from a lift or a pull-down, so quick
    // clears do not add up or restart the half second.
    if (field.speedOverrideTime != 0.0f) {
        return;
    }
    const float speed = liftSpeedOf(CounterUtility::getInstance()->comboLevel);
    if (speed == 0.0f) {
        return;
    }
    // With a window twice the design height, combo level 3 gives 2 * -10 = -20 units a second,
    // about 10 units up over the half second.
    field.speedOverride = windowHeight() / kDesignHeight * speed;
    field.speedOverrideTime = kLiftSeconds;
}

// The tests run from the top of the window down and the first match wins, so each zone needs only
// its lower edge. The configured lines are shares of the height measured from the top, hence the 1
// - line.
std::optional<float> FieldScroll::zoneSpeedAt(float yLow) const
{
    const float height = windowHeight();
    const float scale = height / kDesignHeight;
    if (static_cast<double>(yLow) >= kEntryZoneTop * static_cast<double>(height)) {
        return kEntrySpeed * scale;
    }
    if (yLow >= height * (1.0f - config().normalLine)) {
        return kFastSpeed * scale;
    }
    if (yLow >= height * (1.0f - config().slowLine)) {
        return field.normalSpeed * scale;
    }
    if (yLow >= height * (1.0f - config().deadLine)) {
        return field.slowSpeed * scale;
    }
    return std::nullopt;
}

void FieldScroll::move(float dt)
{
    if (field.speedOverrideTime != 0.0f) {
        field.speedOverrideTime -= dt;
    }
    if (field.speedOverrideTime <= 0.0f) {
        // The time must land on exactly 0, because lift and pullDown compare it with 0 and would
        // refuse a new override after a negative remainder.
        field.speedOverrideTime = 0.0f;
        field.speedOverride = 0.0f;
    }
    if (!field.lowestNode) {
        return;
    }
    const float yLow = field.getWindowPositionOf(field.lowestNode->coordinate).y;
    float speed = field.speedOverride;
    // While an override holds, the zones are not looked up, so the dead line cannot fail the level
    // during a lift or pull-down. Phase 3 ignores the override.
    if (field.speedOverride == 0.0f || CounterUtility::getInstance()->roundPhase == kPhaseNoColourLeft) {
        const std::optional<float> zoneSpeed = zoneSpeedAt(yLow);
        if (!zoneSpeed) {
            field.unschedule(&GameBallLayer::mapMove);
            field.fail();
            return;
        }
        speed = *zoneSpeed;
    }
    field.setPositionY(field.getPositionY() - speed * dt);
    updateDanger(yLow);
}

void FieldScroll::updateDanger(float yLow)
{
    // A ball exactly on the line changes nothing, whichever state the field is in.
    const auto dangerLine = static_cast<float>(static_cast<int>(windowHeight() * (1.0f - config().slowLine)));
    if (yLow < dangerLine && !field.isDanger) {
        enterDanger();
    } else if (yLow > dangerLine && field.isDanger) {
        leaveDanger();
    }
}

void FieldScroll::enterDanger()
{
    if (field.maskLayer) {
        if (field.maskLayer->isRemindArmed()) {
            field.maskLayer->updateRemindWeapon(1.0f);
            field.maskLayer->scheduleRemindWeapon(true);
        }
        if (AAObject* line = field.maskLayer->getDangerLineAnimation()) {
            line->getRootNode()->setVisible(true);
            line->runDefaultAction();
        }
    }
    field.schedule(&GameBallLayer::playHeartSound, kHeartSoundInterval);
    field.isDanger = true;
    CounterUtility* counters = CounterUtility::getInstance();
    // Phase 3 must survive here, since move tests for it at every step.
    if (counters->roundPhase != kPhaseNoColourLeft) {
        counters->roundPhase = kPhaseDanger;
    }
}

void FieldScroll::leaveDanger()
{
    field.unschedule(&GameBallLayer::playHeartSound);
    if (field.maskLayer && field.maskLayer->isRemindArmed()) {
        field.maskLayer->scheduleRemindWeapon(false);
    }
    field.isDanger = false;
    if (AAObject* line = field.maskLayer ? field.maskLayer->getDangerLineAnimation() : nullptr) {
        line->stopDefaultAction();
        line->getRootNode()->setVisible(false);
        line->runDefaultAction();
    }
}

void FieldScroll::pullDown()
{
    if (field.speedOverrideTime != 0.0f) {
        return;
    }
    // 9 radii a second for 0.3 s pulls the field down by about 2.7 radii.
    field.speedOverride = kPullDownRadii * config().ballRadius;
    field.speedOverrideTime = kPullDownSeconds;
}

