// The daily review's costs on the paths the child waits for: the study
// scene's card check for a character that has its card (every step through a
// lesson) and today's session from a deck of a few thousand cards, each
// against the baseline of opening the record database and reading its schema,
// which every scene that touches the records pays already.
// Goals: the card check <= 2x the baseline; the session <= 2 ms.

#include "review/ReviewDeck.h"

#include "bench/support/BenchFigures.h"
#include "bench/support/ScratchFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr review::ReviewDay kToday{20517};
constexpr int kCards = 3000;

/// A record database in a fresh temporary folder holding `kCards` cards: a
/// third new, the rest answered over the last weeks, so a good share is due.
class DeckFile {
public:
    DeckFile() {
        path_ = folder_.path() + "user_record.db3";
        std::string error;
        auto deck = review::ReviewDeck::open(path_, error);
        if (!deck) std::abort();
        for (int i = 0; i < kCards; ++i) {
            const std::string character = "c" + std::to_string(i);
            const review::ReviewDay day{kToday.number - 40 + i % 40};
            if (i % 3 == 0) {
                deck->noteStudied(character, {1, 1, 1, 1}, day);
            } else {
                deck->noteWritten(character, {1, 2, 1, 1}, i % 4, day);
            }
        }
    }
    const std::string& path() const { return path_; }

private:
    bench::ScratchFolder folder_{"bench-review"};
    std::string path_;
};

const DeckFile& deckFile() {
    static const DeckFile file;
    return file;
}

void BM_OpenRecords(benchmark::State& state) {
    const std::string& path = deckFile().path();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
}

void BM_StudiedCharacterCheck(benchmark::State& state) {
    const std::string& path = deckFile().path();
    std::string error;
    for (auto _ : state) {
        auto deck = review::ReviewDeck::open(path, error);
        benchmark::DoNotOptimize(deck->noteStudied("c300", {1, 1, 1, 1}, kToday));
    }
}

void BM_TodaysSession(benchmark::State& state) {
    std::string error;
    auto deck = review::ReviewDeck::open(deckFile().path(), error);
    for (auto _ : state) benchmark::DoNotOptimize(deck->session(kToday, 20));
}

BENCHMARK(BM_OpenRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StudiedCharacterCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TodaysSession)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double baseline = reporter.time("BM_OpenRecords");
    const double check = reporter.time("BM_StudiedCharacterCheck");
    const double session = reporter.time("BM_TodaysSession");
    if (baseline > 0 && check > 0) {
        std::printf("card check of a studied character %.0f us, %.2fx opening the records (goal <= 2x: %s)\n", check,
                    check / baseline, check <= 2 * baseline ? "met" : "MISSED");
    }
    if (session > 0) {
        std::printf("today's session of 20 from %d cards %.0f us (goal <= 2 ms: %s)\n", kCards, session,
                    session <= 2000 ? "met" : "MISSED");
    }
    return 0;
}
