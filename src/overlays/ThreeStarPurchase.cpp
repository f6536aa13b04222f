/*
 * Books the purchase of a level's missing stars: it queues the gain and spend records, updates
 * gold, star total and hearts, and then writes three stars into the level's record and the save.
 * Everything that depends on the stars held before is worked out before the record is overwritten.
 */
#include "overlays/ThreeStarPurchase.h"

#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpGameData.h"

void ThreeStarPurchase::grant(CellData& record, int price, bool isFree)
{
    CounterUtility* save = CounterUtility::getInstance();
    HttpGameData* queue = HttpGameData::getInstance();
    queue->httpGameDataConfirm(ShopNewItemTypeThreeStar, HttpGameDataConfirmActionGain, 1);
    if (!isFree) {
        save->setCurrentGold(save->getCurrentGold() - price);
        queue->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionSpend, price);
    }
    save->setvalue(save->getCurrentGold(), "CurrentGold");
    queue->saveHttpConfirmData();
    // Read before currentStar becomes 3 below. The total grows only by the missing stars: with 1
    // star held and a total of 40 it becomes 42.
    const int oldStars = record.currentStar;
    save->setStarAllCount(save->getStarAllCount() + 3 - oldStars);
    grantHearts(oldStars);
    save->buyThreeStar(record.levelNum, record.cScore);
    record.currentStar = 3;
    record.bestScore = record.cScore;
    save->roundScore = record.cScore;
    save->unlockLevel(record.levelNum + 1);
}

void ThreeStarPurchase::grantHearts(int oldStars)
{
    CounterUtility* save = CounterUtility::getInstance();
    // GiveHearts shows what this level gave: after a win's single heart the
    // purchase's two make three.
    const int hearts = oldStars == 2 ? 2 : 3;
    if (oldStars == 2) {
        save->setGiveHearts(save->getGiveHearts() == 1 ? 3 : 2);
    } else {
        save->setGiveHearts(3);
    }
    HeartSystemUtil::getInstance()->addHeart(hearts);
    HttpGameData* queue = HttpGameData::getInstance();
    queue->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionGain, hearts);
    queue->saveHttpConfirmData();
}
