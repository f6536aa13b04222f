/*
 * Builds one level's button as a sprite from its record. The lock state picks the frame; a locked
 * level that closes a world gets the gate plate with its star count, and the others get a number.
 * Open buttons also receive three star places. Children sit in scaled coordinates inside the
 * button, whose tag is the level number.
 */
#include "map/LevelButton.h"

#include <string>

#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameConstants.h"
#include "foundation/ScreenParts.h"
#include "foundation/WinResolutionUtil.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

constexpr int kOnButtonZ = 2;
const engine::Color4B kGateTextColour(174, 69, 4, 255);

engine::Vec2 scaled(float x, float y)
{
    return WinResolutionUtil::getPositionScaled(engine::Vec2(x, y));
}

bool isGateLevel(int level)
{
    return level % kLevelsPerWorld == 0;
}

}  // namespace

engine::Sprite* LevelButton::create(const CellData& record)
{
    engine::Sprite* button = ScreenParts::frameSprite(record.locked ? "PassMarking_Close.png" : "PassMarking_Open.png");
    button->setTag(record.levelNum);
    // An opened gate shows its number like an ordinary level. With 25 levels to a world, locked
    // level 50 gets the gate and locked level 51 a number.
    if (!record.locked || !isGateLevel(record.levelNum)) {
        addNumber(record, button);
    } else {
        addGate(record, button);
    }
    if (!record.locked) {
        addStars(record.currentStar, button);
    }
    return button;
}

int LevelButton::starsRequiredForGate(int level)
{
    static const int required[] = {50, 106, 172, 259};
    // Level 25 gives index 0 and 50 stars, level 100 index 3 and 259. Division rounds down, so 26
    // also lands on index 0: the result has meaning for gate levels only. Levels 1 to 24 give -1
    // and therefore 0 stars.
    const int gate = level / kLevelsPerWorld - 1;
    return gate >= 0 && gate < 4 ? required[gate] : 0;
}

void LevelButton::addNumber(const CellData& record, engine::Sprite* button)
{
    engine::Label* number = engine::Label::createWithBMFont(
        record.locked ? "xiaoguanka1.fnt" : "xiaoguanka.fnt", std::to_string(record.levelNum));
    if (number == nullptr) {
        return;
    }
    number->setPosition(record.locked ? scaled(38.75f, 14.25f) : scaled(30.25f, 43.9f));
    button->addChild(number, kOnButtonZ);
}

void LevelButton::addGate(const CellData& record, engine::Sprite* button)
{
    button->addChild(ScreenParts::frameSprite("bossguan2.png", scaled(47.75f, 5.25f)), kOnButtonZ);
    button->addChild(ScreenParts::frameSprite("lock_boss.png", scaled(7.25f, 10.75f)), kOnButtonZ);
    const std::string text = std::to_string(CounterUtility::getInstance()->getStarAllCount()) + "/" +
                             std::to_string(starsRequiredForGate(record.levelNum));
    engine::Label* stars = engine::Label::createWithSystemFont(
        text, "", WinResolutionUtil::getfScaled(16.0f),
        engine::Size(WinResolutionUtil::getfScaled(200.0f), WinResolutionUtil::getfScaled(50.0f)),
        engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    stars->setTextColor(kGateTextColour);
    stars->setPosition(scaled(54.25f, 4.0f));
    button->addChild(stars, kOnButtonZ);
}

void LevelButton::addStars(int stars, engine::Sprite* button)
{
    const engine::Vec2 places[] = {scaled(4.5f, 73.4f), scaled(30.0f, 81.4f), scaled(55.5f, 73.4f)};
    // With 2 stars the first two places are open and the third closed. Zero or less closes all
    // three, and more than 3 opens no extra place.
    for (int star = 0; star < 3; ++star) {
        const char* frame = star < stars ? "PassMarking_StarOpen.png" : "PassMarking_StarClose.png";
        button->addChild(ScreenParts::frameSprite(frame, places[star]), 0);
    }
}
