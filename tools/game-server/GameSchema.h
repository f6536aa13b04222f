#pragma once

class SqliteDatabase;

namespace gameserver {

// The tables of the server's state file, and the catalogue it starts with.
// Existing rows are kept, so a catalogue edited in the file stays as edited.
class GameSchema {
public:
    static bool create(SqliteDatabase& database);
};

}  // namespace gameserver
