#include "overlays/VideoBonus.h"

#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/StockCount.h"
#include "foundation/StoredGrant.h"

namespace {

// The most one video may bring; the server sends a handful at most.
constexpr int kMaxCount = 99;

}  // namespace

bool VideoBonus::fromReply(const Json::Value& reply, VideoBonus& bonus)
{
    int status = 0;
    return GameJson::readInt(reply, "bonus_status", status) && status == 1 &&
           GameJson::readInt(reply, "item_id", bonus.itemId) && bonus.itemId != 0 &&
           GameJson::readInt(reply, "item_count", bonus.count);
}

bool VideoBonus::grant(const std::string& reportId) const
{
    if (count < 1 || count > kMaxCount) {
        return false;
    }
    if (itemId < 1 || itemId > 4) {
        return false;  // no item of ours
    }
    // The server has made the grant: a save that cannot take it gets it
    // back with the server's stocks.
    return StoredGrant::store(
        "the video reward", StoredGrant::Source::Server, [this] { addToStocks(); }, {}, reportId);
}

void VideoBonus::addToStocks() const
{
    CounterUtility* save = CounterUtility::getInstance();
    switch (itemId) {
    case 1:
        save->setCurrentBoom(StockCount::add(save->getCurrentBoom(), count));
        break;
    case 2:
        save->setCurrentColor(StockCount::add(save->getCurrentColor(), count));
        break;
    case 3:
        save->setCurrentMock(StockCount::add(save->getCurrentMock(), count));
        break;
    case 4:
        HeartSystemUtil::getInstance()->addHeart(count);
        break;
    default:
        break;
    }
}
