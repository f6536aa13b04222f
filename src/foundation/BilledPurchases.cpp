/*
 * Turns a billed payment into gold exactly along one path: settle journals the purchase, stores
 * the gold, and only then reports it and lists it as granted. A purchase that can't be finished
 * stays in owed, where retryOwed tries it again, and resumeOwed refills that list from the
 * journal. The record id ties the journal entry, the save's mark and the server report together.
 */
#include "foundation/BilledPurchases.h"

#include <json/value.h>

#include "foundation/CounterUtility.h"
#include "foundation/DiskFullNotice.h"
#include "foundation/HttpEndpoint.h"
#include "foundation/HttpGameData.h"
#include "foundation/HttpUtil.h"
#include "foundation/ScreenRequests.h"
#include "foundation/StockCount.h"
#include "engine/Analytics.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"

namespace {

BilledPurchases* instance = nullptr;

// A billed product: what analytics hears and what it grants. Packs grant the
// gold of the pack the pay type names, and are reported by pack id; the two
// products without a pack grant a fixed amount and are reported by pay type.
struct PayProduct {
    PayType payType;
    const char* orderId;
    double amount;
    int packId;
    int fixedGold;
};

constexpr PayProduct kProducts[] = {
    {4, "001", 2, 1, 0},  {5, "002", 6, 2, 0},        {6, "003", 10, 3, 0},
    {7, "009", 20, 4, 0}, {12, "012", 32, 0, 4200}, {13, "013", 68, 0, 8800},
};

const PayProduct* productOf(PayType type)
{
    for (const PayProduct& product : kProducts) {
        if (product.payType == type) {
            return &product;
        }
    }
    return nullptr;
}

// Pay type 7 has pack 4 and reports 4; pay type 12 has no pack and reports 12.
int reportKeyOf(const PayProduct& product)
{
    return product.packId != 0 ? product.packId : product.payType;
}

void reportPayment(const PayProduct& product)
{
    if (product.payType == 4) {
        engine::log("paymentSuccess1");
    }
    engine::Analytics::reportAnalyticsPayment(product.orderId, "", product.amount, "CNY", "支付宝");
    if (product.payType == 4) {
        engine::log("paymentSuccess2");
    }
}

}  // namespace

BilledPurchases* BilledPurchases::getInstance()
{
    if (instance == nullptr) {
        instance = new BilledPurchases();
    }
    return instance;
}

void BilledPurchases::destroyInstance()
{
    delete instance;
    instance = nullptr;
}

void BilledPurchases::rememberPacks(const int (&ids)[4], const int (&counts)[4], const int (&pluses)[4])
{
    for (int pack = 0; pack < 4; ++pack) {
        // An id of 0 marks an empty slot, and 0 is also what products without a pack carry, so it
        // must not become a key.
        if (ids[pack] != 0) {
            packGold[ids[pack]] = StockCount::add(counts[pack], pluses[pack]);
        }
    }
}

void BilledPurchases::arrive(PayType type)
{
    Owed purchase;
    purchase.type = type;
    if (!settle(purchase)) {
        owed.push_back(purchase);
    }
}

void BilledPurchases::resumeOwed()
{
    // These keep their stored id and count as journaled, so settle goes straight on to the gold
    // under the same id.
    for (const HttpGameData::OwedPurchase& resumed : HttpGameData::getInstance()->resumeOwedPurchases()) {
        Owed purchase;
        purchase.type = resumed.payType;
        purchase.recordId = resumed.recordId;
        purchase.isJournalStored = true;
        owed.push_back(purchase);
    }
}

void BilledPurchases::retryOwed(float dt)
{
    // Time adds up even while nothing is owed, so a purchase owed after a long quiet spell is
    // tried at the next call.
    sinceRetry += dt;
    if (owed.empty() || sinceRetry < kRetrySeconds) {
        return;
    }
    sinceRetry = 0.0f;
    std::vector<Owed> stillOwed;
    for (Owed& purchase : owed) {
        if (!settle(purchase)) {
            stillOwed.push_back(purchase);
        }
    }
    owed = std::move(stillOwed);
}

std::vector<PayType> BilledPurchases::takeGranted()
{
    std::vector<PayType> taken;
    // The swap empties the member, so a grant is handed out once.
    taken.swap(granted);
    return taken;
}

// True means the purchase needs no further try, which includes a pay type without a product, as
// trying again would not change that. False keeps it owed.
bool BilledPurchases::settle(Owed& purchase)
{
    const PayProduct* product = productOf(purchase.type);
    if (product == nullptr) {
        engine::log("billing: pay type %d names no product; nothing granted", purchase.type);
        return true;
    }
    const auto pack = packGold.find(product->packId);
    // For a product without a pack the lookup may end at end(), so pack is read only where packId
    // is not 0.
    if (product->packId != 0 && pack == packGold.end()) {
        engine::log("billing: pack %d is on no pack list read yet; owed until one is", product->packId);
        return false;
    }
    // One id for every try: a report stored at an earlier try is not made twice.
    if (purchase.recordId.empty()) {
        purchase.recordId = HttpGameData::makeRecordId();
    }
    const int gold = product->packId != 0 ? pack->second : product->fixedGold;
    // The journal comes first: a quit between the two stores leaves an owed entry for resumeOwed,
    // not a payment without a trace. If the journal fails, the gold is not tried.
    if (!storeJournal(purchase, reportKeyOf(*product)) || !storeGold(purchase, gold)) {
        DiskFullNotice::report("a billed purchase");
        return false;
    }
    // Reached only with the gold stored, so failed tries send no analytics and no report.
    HttpGameData::getInstance()->settleOwedPurchase(purchase.recordId);
    reportPayment(*product);
    sendReport(reportKeyOf(*product), purchase.recordId);
    granted.push_back(purchase.type);
    return true;
}

bool BilledPurchases::storeJournal(Owed& purchase, int reportKey)
{
    // A retry after a failed gold store skips this block, because the journal is already saved.
    if (!purchase.isJournalStored) {
        HttpGameData* queue = HttpGameData::getInstance();
        queue->journalNotify(kReportAction, reportKey, 0, purchase.recordId);
        queue->journalOwedPurchase({purchase.recordId, purchase.type});
        purchase.isJournalStored = queue->saveHttpConfirmData();
    }
    return purchase.isJournalStored;
}

// The gold with the mark that the save took it: a quit after this grants
// it no second time at the next start.
bool BilledPurchases::storeGold(const Owed& purchase, int gold)
{
    CounterUtility* save = CounterUtility::getInstance();
    const int total = StockCount::add(save->getCurrentGold(), gold);
    const bool isStored = save->storeAsOne(
        [total] { return std::vector<CounterUtility::StoredMark>{{"CurrentGold", total}}; }, {purchase.recordId});
    // The running total changes only after the save took it. With 500 gold and a grant of 4200,
    // success sets 4700, while a failure leaves 500 for the next try to start from.
    if (isStored) {
        save->setCurrentGold(total);
    }
    return isStored;
}

void BilledPurchases::sendReport(int keyId, const std::string& recordId)
{
    Json::Value body(Json::objectValue);
    body["product_id"] = keyId;
    body[HttpGameData::kIdMember] = recordId;
    HttpUtil::getInstance()->httpCommonRequest(
        body, HttpEndpoint::coinsBuy,
        [keyId, recordId](engine::HttpClient* client, engine::HttpResponse* response) {
            if (ScreenRequests::isLoginReply(response)) {
                HttpUtil::getInstance()->httpOnLoginHttpRequest(client, response);
                // Sent again under the same id once the login has been handed on, so it remains
                // one purchase.
                sendReport(keyId, recordId);
            } else if (ScreenRequests::isAnswered(response)) {
                // Only an answered request takes the record out of the queue.
                HttpGameData::getInstance()->removeRecord(recordId);
            } else {
                engine::log("coins_buy.php: no confirmation; the report waits in the queue for the next start");
            }
        },
        true);
}
