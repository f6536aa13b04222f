// The save's stored values beside a plain SQLite UPDATE of an unencrypted
// value, in the same folder and run. Each stored value must cost well under
// a frame (16.7 ms): the game stores a few per screen or per level.
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "BenchFolder.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"

namespace {

// The service on a fresh save of 100 levels, freed when the benchmark ends.
// The cost is the sync, so $TMPDIR should name a disk the save could live
// on, not a memory file system.
class BenchSave {
public:
    BenchSave() : folder_(100), save_(CounterUtility::getInstance()) {}
    CounterUtility* operator->() const { return save_; }
    const std::string& folder() const { return folder_.path(); }

private:
    BenchFolder folder_;
    CounterUtility* save_ = nullptr;
};

void BM_SetValue(benchmark::State& state)
{
    BenchSave save;
    int gold = 0;
    for (auto _ : state) {
        save->setvalue(++gold, "CurrentGold");
    }
}
BENCHMARK(BM_SetValue)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GetValueOf(benchmark::State& state)
{
    BenchSave save;
    save->setvalue(4321, "CurrentGold");
    for (auto _ : state) {
        benchmark::DoNotOptimize(save->getValueOf("CurrentGold"));
    }
}
BENCHMARK(BM_GetValueOf)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What a won level stores: its score and stars, the star total, the next
// level's unlock, and the level totals with the properties. The level's start
// (its record and the reload of the properties) is not timed.
void BM_SaveFinishedLevel(benchmark::State& state)
{
    BenchSave save;
    int score = 0;
    for (auto _ : state) {
        state.PauseTiming();
        save->setCurrentRoundInfo(save->getCellInfoOf(7));
        save->roundInfoclear();
        save->roundScore = (score += 100);
        save->clearPercent = 100;
        save->roundBullet = 20;
        save->roundBubbleDestroy = 60;
        state.ResumeTiming();
        save->savePlayScore();
        save->getStarCount();
        save->unlockLevel(8);
        save->saveData();
    }
}
BENCHMARK(BM_SaveFinishedLevel)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The peers: one plain value of a plain table, by key, with the save's
// journal and sync settings (or WAL with synchronous NORMAL), on the same disk.
class PlainTable {
public:
    PlainTable(const std::string& folder, bool isWal)
    {
        sqlite3_open((folder + "plain").c_str(), &database_);
        sqlite3_exec(database_,
                     "CREATE TABLE info (value TEXT, key TEXT, id INTEGER PRIMARY KEY);"
                     "INSERT INTO info (value, key) VALUES ('0', 'CurrentGold');",
                     nullptr, nullptr, nullptr);
        if (isWal) {
            sqlite3_exec(database_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        }
    }
    ~PlainTable() { sqlite3_close(database_); }
    PlainTable(const PlainTable&) = delete;
    PlainTable& operator=(const PlainTable&) = delete;

    void update(int gold) const
    {
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(database_, "UPDATE info SET value = ? WHERE key = ?", -1, &update, nullptr);
        const std::string value = std::to_string(gold);
        sqlite3_bind_text(update, 1, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(update, 2, "CurrentGold", -1, SQLITE_STATIC);
        sqlite3_step(update);
        sqlite3_finalize(update);
    }

    int select() const
    {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(database_, "SELECT value FROM info WHERE key = ?", -1, &select, nullptr);
        sqlite3_bind_text(select, 1, "CurrentGold", -1, SQLITE_STATIC);
        const int value = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : 0;
        sqlite3_finalize(select);
        return value;
    }

private:
    sqlite3* database_ = nullptr;
};

void BM_PlainSqliteUpdate(benchmark::State& state)
{
    BenchSave save;
    const PlainTable table(save.folder(), state.range(0) == 1);
    int gold = 0;
    for (auto _ : state) {
        table.update(++gold);
    }
}
BENCHMARK(BM_PlainSqliteUpdate)
    ->ArgName("wal")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PlainSqliteSelect(benchmark::State& state)
{
    BenchSave save;
    const PlainTable table(save.folder(), false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.select());
    }
}
BENCHMARK(BM_PlainSqliteSelect)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// A first launch's save: made in memory and written whole, in a folder of
// its own each time, as a new player's first start makes it.
void BM_FirstLaunchSave(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            const BenchFolder folder(100);
            state.ResumeTiming();
            benchmark::DoNotOptimize(CounterUtility::getInstance());
            state.PauseTiming();
            CounterUtility::destroyInstance();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLaunchSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
