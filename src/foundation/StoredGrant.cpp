/*
 * Changes the stocks in memory and in the save together, and undoes the change in memory when it
 * cannot be stored. Both store and takeServerStocks go through storeMarked, which takes a
 * snapshot, hands the change to the save's storeAsOne and puts the snapshot back on failure. Two
 * file-level variables carry a failed grant of the server's from one call to the next, until
 * takeServerStocks or setServerCaughtUp settles it. They are not part of the save, so they start
 * empty with each run of the program.
 */
#include "foundation/StoredGrant.h"

#include <algorithm>

#include "foundation/DiskFullNotice.h"
#include "foundation/HeartSystemUtil.h"

namespace {

bool isServerAheadNow = false;
// Can be empty while isServerAheadNow is true: a server grant without a record id, or server
// stocks that failed to store, set the flag but leave no id here.
std::vector<std::string> unstoredIds;

// The stocks in memory, as the save service and the heart timer hold them.
struct Stocks {
    int gold;
    int bombs;
    int colourBalls;
    int pathMarkers;
    int savedHearts;
    int lastTime;
    int heartTime;
    int hearts;
    int heartCountdown;

    static Stocks now()
    {
        const CounterUtility* save = CounterUtility::getInstance();
        const HeartSystemUtil* timer = HeartSystemUtil::getInstance();
        return {save->getCurrentGold(), save->getCurrentBoom(), save->getCurrentColor(), save->getCurrentMock(),
                save->getCurrentHeart(), save->getLastTime(),   save->getHeartTime(),    timer->getCurHearts(),
                timer->getCurTime()};
    }

    bool haveHeartsMoved(const Stocks& before) const
    {
        // The three values are stored as a group, so a change in one of them is enough to write
        // them all.
        return savedHearts != before.savedHearts || lastTime != before.lastTime || heartTime != before.heartTime;
    }

    void putBack() const
    {
        CounterUtility* save = CounterUtility::getInstance();
        save->setCurrentGold(gold);
        save->setCurrentBoom(bombs);
        save->setCurrentColor(colourBalls);
        save->setCurrentMock(pathMarkers);
        save->setCurrentHeart(savedHearts);
        save->setLastTime(lastTime);
        save->setHeartTime(heartTime);
        // Hearts are held twice, in the save and in the timer; putting back only one side would
        // leave the two disagreeing.
        HeartSystemUtil* timer = HeartSystemUtil::getInstance();
        timer->setCurHearts(hearts);
        timer->setCurTime(heartCountdown);
    }

    // What is to be stored; the hearts only when the heart timer saved them
    // (it saves nothing while it holds no account of them).
    std::vector<StoredGrant::Mark> marks(const Stocks& before) const
    {
        std::vector<StoredGrant::Mark> stored = {
            {"CurrentGold", gold}, {"CurrentBoom", bombs}, {"CurrentColor", colourBalls}, {"CurrentMock", pathMarkers}};
        if (haveHeartsMoved(before)) {
            stored.push_back({"CurrentHeart", savedHearts});
            stored.push_back({"LastTime", lastTime});
            stored.push_back({"HeartTime", heartTime});
        }
        return stored;
    }
};

}  // namespace

bool StoredGrant::store(const char* what, Source source, const std::function<void()>& change,
                        const std::vector<Mark>& marks, const std::string& recordId)
{
    if (recordId.empty()) {
        return storeMarked(what, source, change, marks, {});
    }
    if (storeMarked(what, source, change, marks, {recordId})) {
        return true;
    }
    if (source == Source::Server) {
        unstoredIds.push_back(recordId);
    }
    return false;
}

bool StoredGrant::storeMarked(const char* what, Source source, const std::function<void()>& change,
                              const std::vector<Mark>& marks, const std::vector<std::string>& recordIds)
{
    // Must be taken before storeAsOne, because the change runs inside it and the old values are
    // gone afterwards.
    const Stocks before = Stocks::now();
    const bool isStored = CounterUtility::getInstance()->storeAsOne(
        [&] {
            change();
            // Read again after the change, so the marks carry the new stocks; `before` serves only
            // to tell whether the hearts moved.
            std::vector<Mark> stored = Stocks::now().marks(before);
            stored.insert(stored.end(), marks.begin(), marks.end());
            return stored;
        },
        recordIds);
    if (isStored) {
        return true;
    }
    before.putBack();
    if (source == Source::Server) {
        isServerAheadNow = true;
    }
    DiskFullNotice::report(what);
    return false;
}

bool StoredGrant::takeServerStocks(const std::function<void()>& change,
                                   const std::vector<std::string>& grantedRecordIds)
{
    if (!storeMarked("the server's stocks", Source::Server, change, {}, grantedRecordIds)) {
        return false;
    }
    const auto isMarked = [&grantedRecordIds](const std::string& id) {
        return std::find(grantedRecordIds.begin(), grantedRecordIds.end(), id) != grantedRecordIds.end();
    };
    // With A and B unstored and only A among the granted ids, B stays listed and the server still
    // counts as ahead.
    unstoredIds.erase(std::remove_if(unstoredIds.begin(), unstoredIds.end(), isMarked), unstoredIds.end());
    // Stocks asked for before a grant may lack it: the next ones bring it.
    isServerAheadNow = !unstoredIds.empty();
    return true;
}

bool StoredGrant::isServerAhead()
{
    return isServerAheadNow;
}

void StoredGrant::setServerCaughtUp()
{
    isServerAheadNow = false;
    unstoredIds.clear();
}

std::vector<std::string> StoredGrant::unstoredRecordIds()
{
    return unstoredIds;
}
