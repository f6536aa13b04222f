/*
 * Marks in the save which queued records had their grants taken, and drops the marks once the
 * queue no longer holds those records. keep opens no transaction of its own, so a mark stands or
 * falls with the one its caller has open.
 */
#include "foundation/GrantedRecords.h"

#include <algorithm>

#include "foundation/GameUtil.h"
#include "foundation/SqliteDatabase.h"
#include "foundation/SqliteStatement.h"
#include "foundation/SqliteTransaction.h"
#include "engine/Log.h"

bool GrantedRecords::keep(SqliteDatabase& save, const std::string& recordId)
{
    const std::string blob = GameUtil::encode(recordId);
    // OR IGNORE skips a duplicate row without an error, so marking a record twice still succeeds.
    SqliteStatement insert(save, "INSERT OR IGNORE INTO tb_grant (record_id) VALUES (?)");
    insert.bindBlob(1, blob);
    if (blob.empty() || !insert.run()) {
        engine::log("usr: the grant of record %s not marked: %s", recordId.c_str(), save.errorMessage().c_str());
        return false;
    }
    return true;
}

bool GrantedRecords::holds(const SqliteDatabase& save, const std::string& recordId)
{
    SqliteStatement select(save, "SELECT count(*) FROM tb_grant WHERE record_id = ?");
    // Equal ids encode to equal blobs, so the row is found without decoding the table. A failed
    // read also answers false.
    select.bindBlob(1, GameUtil::encode(recordId));
    return select.step() && select.columnInt(0) > 0;
}

void GrantedRecords::forgetAllBut(SqliteDatabase& save, const std::vector<std::string>& heldIds)
{
    // Collected first and deleted afterwards, so the table does not change while the select steps
    // through it.
    std::vector<std::string> settled;
    SqliteStatement select(save, "SELECT record_id FROM tb_grant");
    while (select.step()) {
        const std::string blob = select.columnBlob(0);
        // A blob that does not decode reads as "" and is dropped too, unless "" is among the held
        // ids.
        if (std::find(heldIds.begin(), heldIds.end(), GameUtil::decode(blob)) == heldIds.end()) {
            settled.push_back(blob);
        }
    }
    if (settled.empty()) {
        return;
    }
    SqliteTransaction transaction(save);
    for (const std::string& blob : settled) {
        SqliteStatement remove(save, "DELETE FROM tb_grant WHERE record_id = ?");
        remove.bindBlob(1, blob);
        remove.run();
    }
    // Not forgotten now, they are the next time the queue is stored.
    if (!transaction.commit()) {
        engine::log("usr: %zu settled grant marks kept: %s", settled.size(), save.errorMessage().c_str());
    }
}
