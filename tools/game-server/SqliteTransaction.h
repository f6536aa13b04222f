#pragma once

namespace gameserver {

class SqliteDatabase;

// One request's changes, all or none: rolls back in its destructor unless
// committed.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& database);
    ~SqliteTransaction();

    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    bool commit();

private:
    SqliteDatabase& database_;
    bool isOpen_;
};

}  // namespace gameserver
