#pragma once

class SqliteDatabase;

// A transaction that rolls back when it goes unless it was committed, so
// every early return leaves the file as it was. Transactions nest.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& database);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    bool hasBegun() const { return hasBegun_; }
    bool commit();

private:
    SqliteDatabase& database_;
    bool hasBegun_ = false;
    bool isCommitted_ = false;
};
