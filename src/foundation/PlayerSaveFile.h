#pragma once

#include <string>

class SqliteDatabase;

// Opens the player save "usr", making it when it is missing. Every key and
// value goes in as a save-value blob. A save is made whole or not at all: a
// failed first launch removes its half-made file, and a file that a launch
// died in before it held any value is made again, so the next launch can
// always create it. A save that holds level rows is never removed: when its
// values are gone they are written again with their first-launch defaults.
class PlayerSaveFile {
public:
    PlayerSaveFile() = delete;

    // Leaves `save` open on the file, or closed when it cannot be opened or
    // made or another program holds it locked. Every start also adds a row for each level of `levels` that the
    // save lacks.
    static void open(SqliteDatabase& save, const SqliteDatabase& levels, const std::string& path);

private:
    // Runs the `tables` script, then writes the first-launch values and the
    // missing level rows.
    static bool create(SqliteDatabase& save, const SqliteDatabase& levels, const char* tables);
    // A first launch's save, made in memory and written whole over the empty
    // file at `path`, then opened again in `save`: one sync where a journal
    // on the disk costs four, and a launch cut short leaves the empty file,
    // which the next launch makes again, or the whole save.
    static bool createWhole(SqliteDatabase& save, const SqliteDatabase& levels, const std::string& path);
    static bool fileImageOf(const SqliteDatabase& database, std::string& image);
    static bool hasLevelRows(const SqliteDatabase& save);
    // True when another connection still holds the file once the wait for its
    // lock is over.
    static bool isHeldByAnother(const SqliteDatabase& save);
    static bool isUnfinished(const SqliteDatabase& save);
    static void remove(SqliteDatabase& save, const std::string& path);
    static bool addMissingLevelRows(SqliteDatabase& save, const SqliteDatabase& levels);
};
