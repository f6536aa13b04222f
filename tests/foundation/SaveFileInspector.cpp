/*
 * Looks into a save database over its own SQLite connection and decodes the cells of tb_info,
 * tb_map and tb_grant with the save data key. Each query prepares, steps and finalizes its own
 * statement, so the methods share nothing but the connection. A cell that does not decode is
 * reported through a flag or a marker text, so a test can go on and compare it. The connection is
 * read-write because overwriteValue and exec change the file under test.
 */
#include "SaveFileInspector.h"

#include <cstdlib>
#include <optional>

#include <sqlite3.h>

#include "QfKeys.h"
#include "OpenSslOracle.h"

namespace {

bool decodeCell(sqlite3_stmt* statement, int column, std::string& text)
{
    // The type is asked first because sqlite3_column_blob would also hand out a TEXT or INTEGER
    // cell as bytes. A value stored in the clear therefore counts as not encoded.
    if (sqlite3_column_type(statement, column) != SQLITE_BLOB) {
        return false;
    }
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const std::string blob(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    const std::optional<std::string> decoded = OpenSslOracle::decodeBlob(blob, QfKeys::saveDataKey());
    text = decoded.value_or(std::string());
    return decoded.has_value();
}

// Takes the bytes undecoded and whatever their type. SQLite returns a null pointer for NULL and
// for a zero-length blob, and both become an empty string.
std::string columnBlob(sqlite3_stmt* statement, int column)
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                            : "";
}

}  // namespace

SaveFileInspector::SaveFileInspector(const std::string& path)
{
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database. SQLite
    // usually hands out a handle even when opening fails, so it is closed here, and the null left
    // behind is what isOpen tests.
    if (sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(database_);
        database_ = nullptr;
    }
}

SaveFileInspector::~SaveFileInspector()
{
    sqlite3_close(database_);
}

std::vector<SaveFileInspector::InfoCell> SaveFileInspector::infoCells() const
{
    std::vector<InfoCell> cells;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(database_, "SELECT id, key, value FROM tb_info ORDER BY id", -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        InfoCell cell;
        cell.id = sqlite3_column_int(select, 0);
        // When the key does not decode, && skips the value, which then stays empty.
        cell.isEncoded = decodeCell(select, 1, cell.key) && decodeCell(select, 2, cell.value);
        cells.push_back(cell);
    }
    sqlite3_finalize(select);
    return cells;
}

std::vector<std::string> SaveFileInspector::grantedRecordIds() const
{
    std::vector<std::string> ids;
    sqlite3_stmt* select = nullptr;
    // If the table is missing, the statement stays null, the first step gives no row and the list
    // comes out empty.
    sqlite3_prepare_v2(database_, "SELECT record_id FROM tb_grant ORDER BY rowid", -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        std::string id;
        ids.push_back(decodeCell(select, 0, id) ? id : "<damaged>");
    }
    sqlite3_finalize(select);
    return ids;
}

std::vector<SaveFileInspector::LevelCell> SaveFileInspector::levelCells() const
{
    std::vector<LevelCell> cells;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(database_, "SELECT locked, level_num, best_score, last_score, current_star FROM tb_map ORDER BY id",
                       -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        LevelCell cell;
        int* fields[] = {&cell.locked, &cell.level, &cell.bestScore, &cell.lastScore, &cell.currentStar};
        cell.isEncoded = true;
        for (int column = 0; column < 5; ++column) {
            std::string text;
            // decodeCell stands left of && so that every column is read even after one has failed.
            // A failed column leaves an empty text, which atoi turns into 0, not the -1 of a fresh
            // LevelCell.
            cell.isEncoded = decodeCell(select, column, text) && cell.isEncoded;
            *fields[column] = std::atoi(text.c_str());
        }
        cells.push_back(cell);
    }
    sqlite3_finalize(select);
    return cells;
}

std::string SaveFileInspector::rawValueOf(const std::string& key) const
{
    // The row is found by comparing encoded bytes, so this relies on the same key encoding to the
    // same blob each time. A key stored as TEXT never equals a bound blob.
    const std::string keyBlob = OpenSslOracle::encodeBlob(key, QfKeys::saveDataKey());
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(database_, "SELECT value FROM tb_info WHERE key = ?", -1, &select, nullptr);
    sqlite3_bind_blob(select, 1, keyBlob.data(), static_cast<int>(keyBlob.size()), SQLITE_TRANSIENT);
    std::string value = "<missing>";
    if (sqlite3_step(select) == SQLITE_ROW) {
        value = columnBlob(select, 0);
    }
    sqlite3_finalize(select);
    return value;
}

std::string SaveFileInspector::valueOf(const std::string& key) const
{
    const std::string raw = rawValueOf(key);
    // The marker is checked before decoding, so that a missing row is not taken for a damaged one.
    if (raw == "<missing>") {
        return raw;
    }
    return OpenSslOracle::decodeBlob(raw, QfKeys::saveDataKey()).value_or("<damaged>");
}

void SaveFileInspector::overwriteValue(const std::string& key, const std::string& bytes) const
{
    const std::string keyBlob = OpenSslOracle::encodeBlob(key, QfKeys::saveDataKey());
    sqlite3_stmt* update = nullptr;
    // The new bytes go in as they are, without encoding. A key that has no row changes nothing, as
    // UPDATE adds none.
    sqlite3_prepare_v2(database_, "UPDATE tb_info SET value = ? WHERE key = ?", -1, &update, nullptr);
    sqlite3_bind_blob(update, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(update, 2, keyBlob.data(), static_cast<int>(keyBlob.size()), SQLITE_TRANSIENT);
    sqlite3_step(update);
    sqlite3_finalize(update);
}

std::string SaveFileInspector::integrityCheck() const
{
    sqlite3_stmt* check = nullptr;
    std::string result = "<failed>";
    if (sqlite3_prepare_v2(database_, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        // SQLite answers "ok" for a sound database; otherwise this is the first row of its report.
        result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    sqlite3_finalize(check);
    return result;
}

void SaveFileInspector::exec(const char* script) const
{
    // Runs several statements separated by semicolons and stops at the first error. The result is
    // dropped, so a test sees the effect only by reading the file again.
    sqlite3_exec(database_, script, nullptr, nullptr, nullptr);
}
