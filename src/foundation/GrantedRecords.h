#pragma once

#include <string>
#include <vector>

class SqliteDatabase;

// The ids of the queued records whose grant the save has taken, in the save
// itself ("tb_grant", each id a save-value blob). The save and the
// confirmation queue are two files: a grant stored while its record's
// removal from the queue could not be, would be granted again when the next
// start replays the record. An id written in the grant's own transaction
// says it was taken. Main thread only.
class GrantedRecords {
public:
    // Run on every save at open: a save of an older build lacks the table.
    static constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS tb_grant (record_id BLOB PRIMARY KEY);";

    GrantedRecords() = delete;

    // False when the id could not be stored.
    static bool keep(SqliteDatabase& save, const std::string& recordId);
    // False too when the save cannot be read or lacks the table: a replay
    // then grants as it did before the save kept the ids.
    static bool holds(const SqliteDatabase& save, const std::string& recordId);
    // Forgets every id but these, the records the stored queue still holds:
    // a record that left the stored queue cannot come back.
    static void forgetAllBut(SqliteDatabase& save, const std::vector<std::string>& heldIds);
};
