#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "foundation/PayType.h"

// What the Java side billed, granted and recorded when its result arrives,
// whatever screen is showing: the purchase report is journaled in the
// confirmation queue, the gold is stored, and the report goes to the server
// ("coins_buy.php" under the report's id), whose 200 takes it out of the
// queue; unanswered, it waits there for the next start's replay. A result
// that cannot be stored yet (a full disk) is not granted: it stays owed and
// is tried again, and one whose report was stored stays owed in the queue
// file too, so that the next start grants it once. The shop only shows what
// was granted. Main thread only.
class BilledPurchases {
public:
    // Seconds between two tries of what is owed.
    static constexpr float kRetrySeconds = 1.0f;
    // The action of a gold purchase report in the queue and on the server.
    static constexpr int kReportAction = 2;

    static BilledPurchases* getInstance();
    static void destroyInstance();

    // The packs of a "shop_coins.php" list, by server id, kept for the
    // process: the gold a billed pack grants.
    void rememberPacks(const int (&ids)[4], const int (&counts)[4], const int (&pluses)[4]);
    void arrive(PayType type);
    // At start, once the queue is loaded: what the last launch owed and
    // could not store before it ended is owed again.
    void resumeOwed();
    // Tries again what is owed, once kRetrySeconds have passed since the last try.
    void retryOwed(float dt);
    // The results granted since the last call, oldest first.
    std::vector<PayType> takeGranted();
    std::size_t getOwedCount() const { return owed.size(); }

private:
    struct Owed {
        PayType type = 0;
        std::string recordId;
        // Its report and that it is owed are in the queue file.
        bool isJournalStored = false;
    };

    BilledPurchases() = default;
    // True when nothing more is to be done with the result.
    bool settle(Owed& purchase);
    static bool storeJournal(Owed& purchase, int reportKey);
    static bool storeGold(const Owed& purchase, int gold);
    static void sendReport(int keyId, const std::string& recordId);

    std::map<int, int> packGold;
    std::vector<Owed> owed;
    std::vector<PayType> granted;
    float sinceRetry = 0.0f;
};
