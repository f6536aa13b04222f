#pragma once

class SqliteDatabase;

// A transaction that rolls back when it goes unless it was committed, so
// every early return leaves the file as it was.
class SqliteTransaction {
public:
    enum class Lock {
        // A savepoint: it takes the write lock at its first write, and nests
        // inside another transaction, so a step that needs its own
        // all-or-nothing can run within a larger one.
        AtFirstWrite,
        // The write lock from the start (BEGIN IMMEDIATE), for a connection
        // that other writers share the file with: it waits for them at the
        // start, within the busy timeout, instead of failing between a read
        // and a write. It does not nest.
        AtStart,
    };

    explicit SqliteTransaction(SqliteDatabase& database, Lock lock = Lock::AtFirstWrite);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    bool hasBegun() const { return hasBegun_; }
    bool commit();

private:
    SqliteDatabase& database_;
    const Lock lock_;
    bool hasBegun_ = false;
    bool isCommitted_ = false;
};
