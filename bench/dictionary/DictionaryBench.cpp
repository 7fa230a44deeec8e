// Character lookups in a dictionary of 21,000 rows: the way the scenes do it
// (a manager opened, queried and closed per lookup) against a raw prepared
// statement on an open connection, and the indexed table against an
// unindexed copy. Every lookup is its own statement outside any transaction,
// as the app runs them. Prints the ratios after the runs.

#include "common/Utf8.h"
#include "data/ResourcesDbSqliteManager.h"
#include "engine/services/Files.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

#include "bench/support/BenchFigures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// The codes run from 0x4E00 to 0x4E00 + 20999 = 0xA007, below the surrogate range, so every row's
// Word is a valid character and no two rows share one.
constexpr int kRows = 21000;
constexpr char32_t kFirstCode = 0x4E00;

std::string utf8(char32_t code) {
    return common::Utf8::encode(code);
}

// Characters spread over the whole table so no lookup is always the first row.
std::vector<std::string> probeCharacters() {
    std::vector<std::string> probes;
    // 7919 shares no factor with 21000, so the 64 probes are distinct rows, and the modulo keeps
    // each inside the table: i = 1 gives row 7919, i = 2 row 15838, i = 3 wraps to 2757.
    for (int i = 0; i < 64; ++i) probes.push_back(utf8(kFirstCode + (i * 7919) % kRows));
    return probes;
}

class Fixture {
public:
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillora-bench-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so the path may be read from
        // pattern only after this call.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern + "/";
        // BM_ManagerOpenQueryClose finds the database through this path, while rawLookup uses
        // dir(); both must lead to the same file.
        engine::Files::instance().setWritablePath(dir_);
        SqliteConnection db;
        if (db.open(dir_ + "zidian_v3.db3", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) std::abort();
        db.execute("create table WordDictionary(Word text, PinYin_2 text, BuShou text, BiHua text, "
                   "WuBi text, Content text)");
        // One transaction for the whole load; without it each of the 21,000 inserts would commit
        // by itself.
        db.execute("begin");
        SqliteStatement insert(db.get(), "insert into WordDictionary values(?,?,?,?,?,?)");
        const std::string content(120, 'c');
        for (int i = 0; i < kRows; ++i) {
            const std::string word = utf8(kFirstCode + i);
            // Only Word and Content are unique. Row 250 gets "pin250", the BuShou of row 36 and
            // the BiHua "11".
            insert.bindTexts({word, "pin" + std::to_string(i % 400), utf8(kFirstCode + i % 214),
                              std::to_string(1 + i % 30), "ABCD", content + std::to_string(i)});
            if (insert.step() != SQLITE_DONE) std::abort();
            // SQLite refuses new bindings on a stepped statement until it is reset.
            sqlite3_reset(insert.get());
        }
        db.execute("commit");
        // A table created from a select takes over the rows but no indexes, so a lookup here has
        // to scan.
        db.execute("create table Unindexed as select * from WordDictionary");
        db.execute("create index WordDictionary_Word on WordDictionary(Word)");
    }
    ~Fixture() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

// Builds the database on the first call and hands out the same one afterwards; the static's
// destructor removes the folder at normal exit.
Fixture& fixture() {
    static Fixture instance;
    return instance;
}

const char* kLookup = "select BuShou,BiHua,WuBi,Content from WordDictionary where Word=?";

// Opening and preparing happen before the loop, so the timing covers only bind, step, column read
// and reset.
void rawLookup(benchmark::State& state, const char* sql) {
    SqliteConnection db;
    db.open(fixture().dir() + "zidian_v3.db3", SQLITE_OPEN_READONLY);
    // No transaction around the run: like every lookup of the app, each step
    // takes and drops the file's read lock (and checks the schema) itself.
    SqliteStatement statement(db.get(), sql);
    const auto probes = probeCharacters();
    size_t i = 0;
    for (auto _ : state) {
        const std::string& probe = probes[i++ % probes.size()];
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text; probes stays
        // unchanged for the whole loop, so the pointer holds until the next bind.
        sqlite3_bind_text(statement.get(), 1, probe.data(), static_cast<int>(probe.size()), SQLITE_STATIC);
        // Only the first match is fetched, so the unindexed scan stops at the probe's row, and its
        // cost depends on how deep that row lies.
        if (statement.step() != SQLITE_ROW) state.SkipWithError("no row");
        benchmark::DoNotOptimize(sqlite3_column_text(statement.get(), 3));
        sqlite3_reset(statement.get());
    }
}

void BM_RawPreparedIndexed(benchmark::State& state) {
    rawLookup(state, kLookup);
}

void BM_RawPreparedScan(benchmark::State& state) {
    rawLookup(state, "select BuShou,BiHua,WuBi,Content from Unindexed where Word=?");
}

// The manager is built inside the loop so that opening and closing count towards each lookup.
void BM_ManagerOpenQueryClose(benchmark::State& state) {
    fixture();
    const auto probes = probeCharacters();
    size_t i = 0;
    for (auto _ : state) {
        ResourcesDbSqliteManager manager(engine::Files::instance().getWritablePath());
        if (!manager.openSqliteDatebase("zidian_v3.db3")) state.SkipWithError("open failed");
        const ResultRows rows = manager.searchData(kLookup, {probes[i++ % probes.size()]});
        if (rows.empty()) state.SkipWithError("no row");
        benchmark::DoNotOptimize(rows);
        manager.closeDataBase();
    }
}

BENCHMARK(BM_RawPreparedIndexed);
BENCHMARK(BM_RawPreparedScan);
BENCHMARK(BM_ManagerOpenQueryClose);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Builds the table before any benchmark starts, keeping the load out of the timings.
    fixture();
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto get = [&](const char* name) { return reporter.time(name); };
    // These names must match the registered functions; renaming one there means renaming it here.
    const double indexed = get("BM_RawPreparedIndexed");
    const double scan = get("BM_RawPreparedScan");
    const double manager = get("BM_ManagerOpenQueryClose");
    // Also keeps a zero out of the divisions below, for instance when a filter leaves a benchmark
    // out.
    if (indexed <= 0 || scan <= 0 || manager <= 0) {
        std::fprintf(stderr, "bench_dictionary: a benchmark did not run; no ratios\n");
        benchmark::Shutdown();
        return 0;
    }
    std::printf("\ndictionary of %d rows\n", kRows);
    std::printf("per lookup: indexed raw %.2f us, scan raw %.2f us, manager open+query+close %.2f us\n", indexed / 1e3,
                scan / 1e3, manager / 1e3);
    // With 5 us indexed and 900 us scanned this prints 180x and "met". A missed goal is only
    // printed; the exit code stays 0.
    std::printf("ratio scan / indexed: %.0fx (goal >= 100x: %s)\n", scan / indexed,
                scan / indexed >= 100 ? "met" : "MISSED");
    std::printf("ratio manager open+query+close / raw prepared: %.1fx\n", manager / indexed);
    benchmark::Shutdown();
    return 0;
}
