#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/CounterUtility.h"

// A change of the player's stocks (gold, hearts, bombs, colour balls, path
// markers) that is kept only once it is stored: a grant, or a purchase paid
// with the player's own stocks. When it cannot be stored (a full or
// read-only disk), the stocks in memory go back to what they were, nothing
// is to be shown as a success, and the player is told (DiskFullNotice).
// What only the game knows is then not taken: the grant stays on offer, the
// purchase unpaid. What the server has recorded already is on its account:
// the next "data.php" reply's stocks are taken, whatever its status, and
// bring it back. Main thread only.
class StoredGrant {
public:
    enum class Source {
        Game,
        Server,
    };
    using Mark = CounterUtility::StoredMark;

    StoredGrant() = delete;

    // Runs `change` on the stocks in memory and stores them, with `marks`, in
    // one transaction. False when they could not be stored; `what` names the
    // grant in the log. A grant that answers a record of the confirmation
    // queue names its id: the save keeps, in the same transaction, that it
    // took it, and a replay of the record grants it no second time. Such a
    // grant of the server's that could not be stored is marked so with the
    // server's stocks that hold it (takeServerStocks).
    static bool store(const char* what, Source source, const std::function<void()>& change,
                      const std::vector<Mark>& marks = {}, const std::string& recordId = "");
    // True from a grant of the server's that could not be stored until the
    // server's stocks are taken and stored.
    static bool isServerAhead();
    static void setServerCaughtUp();
    // The queued records whose grant of the server's could not be stored
    // since the server's stocks were last taken.
    static std::vector<std::string> unstoredRecordIds();
    // Stores the server's stocks (`change`), which hold its grants under
    // `grantedRecordIds`, with the marks that the save took those grants: a
    // record still queued then grants nothing when a replay brings it.
    // Catches the server up when stored.
    static bool takeServerStocks(const std::function<void()>& change, const std::vector<std::string>& grantedRecordIds);

private:
    static bool storeMarked(const char* what, Source source, const std::function<void()>& change,
                            const std::vector<Mark>& marks, const std::vector<std::string>& recordIds);
};
