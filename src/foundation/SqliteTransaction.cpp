#include "foundation/SqliteTransaction.h"

#include "foundation/SqliteDatabase.h"

SqliteTransaction::SqliteTransaction(SqliteDatabase& database) : database_(database)
{
    // A savepoint outside a transaction begins one, and inside one it nests,
    // so a step that needs its own all-or-nothing can run within a larger one.
    hasBegun_ = database_.exec("SAVEPOINT step");
}

SqliteTransaction::~SqliteTransaction()
{
    if (hasBegun_ && !isCommitted_) {
        database_.exec("ROLLBACK TO step; RELEASE step");
    }
}

bool SqliteTransaction::commit()
{
    if (!hasBegun_ || isCommitted_) {
        return false;
    }
    isCommitted_ = database_.exec("RELEASE step");
    return isCommitted_;
}
