/*
 * Holds the SQL that gives the server's SQLite file its tables and first catalogue rows, and runs
 * it. GameServer::prepare calls create before it builds the player and catalogue stores, which
 * work on the same database. Both scripts can be run again at every start: a table that exists and
 * a row whose key exists are left alone. For the same reason, a price or column changed here has
 * no effect on a file that already holds that row or table.
 */
#include "GameSchema.h"

#include "foundation/SqliteDatabase.h"

namespace gameserver {

namespace {

// The keys carry rules of their own: one player per device, one stock row per player and item
// type, and one applied_records row per player and record id, so a second plain insert of the same
// record fails. Purchases have only a row id, so a player can have many alike. The value column of
// settings has no declared type, so SQLite stores a number as a number and text as text, which
// lets map_build and map_digest share one table.
const char* const tables = R"sql(
CREATE TABLE IF NOT EXISTS players (
  user_id TEXT PRIMARY KEY,
  device_id TEXT NOT NULL UNIQUE,
  joined_day INTEGER NOT NULL,
  signin_start INTEGER NOT NULL,
  signin_mask INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS stocks (
  user_id TEXT NOT NULL,
  item_type INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  PRIMARY KEY (user_id, item_type)
);
CREATE TABLE IF NOT EXISTS player_flags (
  user_id TEXT NOT NULL,
  flag INTEGER NOT NULL,
  PRIMARY KEY (user_id, flag)
);
CREATE TABLE IF NOT EXISTS ad_views (
  user_id TEXT NOT NULL,
  day INTEGER NOT NULL,
  ad_type INTEGER NOT NULL,
  views INTEGER NOT NULL,
  PRIMARY KEY (user_id, day, ad_type)
);
CREATE TABLE IF NOT EXISTS level_reports (
  user_id TEXT NOT NULL,
  level INTEGER NOT NULL,
  stars INTEGER NOT NULL,
  best_score INTEGER NOT NULL,
  is_locked INTEGER NOT NULL,
  PRIMARY KEY (user_id, level)
);
CREATE TABLE IF NOT EXISTS purchases (
  id INTEGER PRIMARY KEY,
  user_id TEXT NOT NULL,
  action INTEGER NOT NULL,
  key_id INTEGER NOT NULL,
  star INTEGER NOT NULL,
  source TEXT NOT NULL,
  day INTEGER NOT NULL,
  granted INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS applied_records (
  user_id TEXT NOT NULL,
  record_id TEXT NOT NULL,
  PRIMARY KEY (user_id, record_id)
);
CREATE TABLE IF NOT EXISTS video_grants (
  user_id TEXT NOT NULL,
  record_id TEXT NOT NULL,
  item_type INTEGER NOT NULL,
  item_count INTEGER NOT NULL,
  PRIMARY KEY (user_id, record_id)
);
CREATE TABLE IF NOT EXISTS item_prices (item_type INTEGER PRIMARY KEY, price INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS gold_packs (pack_id INTEGER PRIMARY KEY, coins INTEGER NOT NULL, bonus INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS heart_offers (slot INTEGER PRIMARY KEY, hearts INTEGER NOT NULL, price INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS ad_limits (ad_type INTEGER PRIMARY KEY, daily_views INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS reward_lists (
  list TEXT NOT NULL,
  position INTEGER NOT NULL,
  item_type INTEGER NOT NULL,
  item_count INTEGER NOT NULL,
  PRIMARY KEY (list, position)
);
CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value NOT NULL);
)sql";

// Prices as the game shows them when it has none from the server; gold packs
// for the shop's four price tags (1, 6, 30, 68 yuan); heart offers as the
// shop's slots draw them; rewards as the game grants them on its side.
const char* const catalogue = R"sql(
INSERT OR IGNORE INTO item_prices VALUES (1, 300), (2, 300), (3, 300), (5, 400);
INSERT OR IGNORE INTO gold_packs VALUES (1, 100, 0), (2, 600, 60), (3, 3000, 450), (4, 6800, 1360);
INSERT OR IGNORE INTO heart_offers VALUES (0, 1, 100), (1, 15, 660);
INSERT OR IGNORE INTO ad_limits VALUES (0, 5), (1, 5), (2, 5);
INSERT OR IGNORE INTO reward_lists VALUES
  ('signin', 0, 0, 100), ('signin', 1, 1, 1), ('signin', 2, 0, 200), ('signin', 3, 2, 1),
  ('signin', 4, 0, 300), ('signin', 5, 3, 1), ('signin', 6, 0, 500),
  ('novice', 0, 1, 2), ('novice', 1, 0, 108), ('novice', 2, 4, 5),
  ('gift0', 0, 1, 5), ('gift0', 1, 3, 5), ('gift0', 2, 0, 666), ('gift0', 3, 4, 10),
  ('gift1', 0, 1, 5), ('gift1', 1, 3, 5), ('gift1', 2, 0, 666), ('gift1', 3, 4, 10),
  ('task', 0, 0, 500), ('task', 1, 1, 3), ('task', 2, 2, 3), ('task', 3, 3, 3), ('task', 4, 4, 5),
  ('ad0', 0, 1, 1), ('ad0', 1, 2, 1), ('ad0', 2, 3, 1),
  ('ad1', 0, 4, 5),
  ('ad2', 0, 0, 100),
  ('product12', 0, 0, 4200), ('product13', 0, 0, 8800);
INSERT OR IGNORE INTO settings VALUES ('recheck_cost', 100), ('map_build', 1), ('map_digest', '');
)sql";

}  // namespace

// The steps run in order and stop at the first that fails. The tables must come before the
// catalogue, whose inserts name them. A default row deleted from the file comes back at the next
// start, since only a row still present blocks its insert.
bool GameSchema::create(SqliteDatabase& database)
{
    // Write-ahead logging lets other connections read the file while the server writes. The mode
    // is set first, outside any transaction, because SQLite cannot switch to it inside one.
    return database.exec("PRAGMA journal_mode = WAL") && database.exec(tables) && database.exec(catalogue);
}

}  // namespace gameserver
