// A server reply body as it arrives, through the whole chain every reply
// parser runs (hex, AES-128 under the server key, zlib, JSON) into each of
// them, with the save, the heart timer and the queue behind. Nothing may
// crash or trip a sanitizer, and the sign-in day the screen indexes its seven
// days with must stay one of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "EncodedTextMutator.h"
#include "FuzzWorkFolder.h"
#include "QfKeys.h"
#include "foundation/CounterUtility.h"
#include "foundation/HttpGameData.h"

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
    HttpGameData::parseCommonBoolData(&body, "buy_status");
    HttpGameData::parseCommonIntData(&body, "coins");
    int counts[4] = {};
    int pluses[4] = {};
    int ids[4] = {};
    HttpGameData::parseGoldListData(&body, counts, pluses, ids);
    HttpGameData::getInstance()->applyDataReply(&body);
    return 0;
}
