/*
 * Wraps a request's changes in BEGIN IMMEDIATE, which takes the write lock at once, so a busy
 * database shows up before the first change, not midway.
 */
#include "SqliteTransaction.h"

#include "SqliteDatabase.h"

namespace gameserver {

SqliteTransaction::SqliteTransaction(SqliteDatabase& database)
    : database_(database), isOpen_(database.executeFixed("BEGIN IMMEDIATE"))
{
}

SqliteTransaction::~SqliteTransaction()
{
    if (isOpen_) {
        database_.executeFixed("ROLLBACK");
    }
}

bool SqliteTransaction::commit()
{
    if (!isOpen_) {
        return false;
    }
    isOpen_ = false;
    return database_.executeFixed("COMMIT");
}

}  // namespace gameserver
