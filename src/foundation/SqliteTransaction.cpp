/*
 * Begins a transaction or savepoint on construction and ends it by commit or, failing that, in the
 * destructor.
 */
#include "foundation/SqliteTransaction.h"

#include "foundation/SqliteDatabase.h"

SqliteTransaction::SqliteTransaction(SqliteDatabase& database, Lock lock) : database_(database), lock_(lock)
{
    // A savepoint outside a transaction begins one, and inside one it nests.
    hasBegun_ = database_.exec(lock_ == Lock::AtStart ? "BEGIN IMMEDIATE" : "SAVEPOINT step");
}

SqliteTransaction::~SqliteTransaction()
{
    if (hasBegun_ && !isCommitted_) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow.
        database_.exec(lock_ == Lock::AtStart ? "ROLLBACK" : "ROLLBACK TO step; RELEASE step");
    }
}

bool SqliteTransaction::commit()
{
    if (!hasBegun_ || isCommitted_) {
        return false;
    }
    // If this fails, the flag stays false and the destructor still rolls back.
    isCommitted_ = database_.exec(lock_ == Lock::AtStart ? "COMMIT" : "RELEASE step");
    return isCommitted_;
}
