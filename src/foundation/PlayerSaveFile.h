#pragma once

#include <string>

class SqliteDatabase;

// Opens the player save "usr", making it when it is missing. Every key and
// value goes in as a save-value blob. A save is made whole or not at all: a
// failed first launch removes its half-made file, and a file that a launch
// died in before it held any value is made again, so the next launch can
// always create it.
class PlayerSaveFile {
public:
    PlayerSaveFile() = delete;

    // Leaves `save` open on the file, or closed when it cannot be opened or
    // made or another program holds it locked. Every start also adds a row for each level of `levels` that the
    // save lacks.
    static void open(SqliteDatabase& save, const SqliteDatabase& levels, const std::string& path);

private:
    static bool create(SqliteDatabase& save, const SqliteDatabase& levels);
    // True when another connection still holds the file once the wait for its
    // lock is over.
    static bool isHeldByAnother(const SqliteDatabase& save);
    static bool isUnfinished(const SqliteDatabase& save);
    static void remove(SqliteDatabase& save, const std::string& path);
    static bool addMissingLevelRows(SqliteDatabase& save, const SqliteDatabase& levels);
};
