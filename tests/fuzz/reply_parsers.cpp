// A server reply body as it arrives, through the whole chain every reply
// parser runs (hex, AES-128 under the server key, zlib, JSON) into each of
// them, with the save, the heart timer and the queue behind. Nothing may
// crash or trip a sanitizer, the sign-in day the screen indexes its seven
// days with must stay one of them, no stock or pack may take a count no
// player can have, and no item may cost what no shop can ask (stored as the
// start-up exchange stores the price list).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "EncodedTextMutator.h"
#include "FuzzWorkFolder.h"
#include "QfKeys.h"
#include "foundation/CounterUtility.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpGameData.h"
#include "foundation/StockCount.h"
#include "map/StoredItemPrices.h"
#include "engine/UserDefault.h"

namespace {

void abortUnlessPossible(std::initializer_list<int> counts)
{
    for (const int count : counts) {
        if (!StockCount::isPossible(count)) {
            std::abort();
        }
    }
}

void abortUnlessTheStocksArePossible()
{
    const CounterUtility* save = CounterUtility::getInstance();
    abortUnlessPossible({save->getCurrentGold(), save->getGameBoom(), save->getGameColor(), save->getGameMock(),
                         HeartSystemUtil::getInstance()->getCurHearts()});
}

void abortUnlessThePricesArePossible(const std::vector<char>& body)
{
    engine::UserDefault::getInstance()->setStringForKey("item_price", std::string(body.begin(), body.end()));
    for (const ShopNewItemType type :
         {ShopNewItemTypeBoom, ShopNewItemTypeColor, ShopNewItemTypeMock, ShopNewItemTypeThreeStar}) {
        const int price = StoredItemPrices::getPrice(type);
        if (price < 1 || !StockCount::isPossible(price)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    makeFuzzWorkFolder("reply-fuzz");
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int /*seed*/)
{
    static const EncodedTextMutator mutator(QfKeys::serverDataKey(), EncodedTextMutator::Form::Hex);
    return mutator.mutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<char> body(data, data + size);
    HttpGameData::parseCheckListData(&body);
    const int signinDay = CounterUtility::getInstance()->getSigninDay();
    if (signinDay < 0 || signinDay > 6) {
        std::abort();
    }
    HttpGameData::parseDataResponseData(&body);
    abortUnlessTheStocksArePossible();
    HttpGameData::parseCommonBoolData(&body, "buy_status");
    HttpGameData::parseCommonIntData(&body, "coins");
    int counts[4] = {};
    int pluses[4] = {};
    int ids[4] = {};
    HttpGameData::parseGoldListData(&body, counts, pluses, ids);
    for (int pack = 0; pack < 4; ++pack) {
        abortUnlessPossible({counts[pack], pluses[pack]});
    }
    HttpGameData::getInstance()->applyDataReply(&body);
    abortUnlessTheStocksArePossible();
    abortUnlessThePricesArePossible(body);
    return 0;
}
