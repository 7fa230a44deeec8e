// The parent's corner and the class summary over a school year of records
// (200 school days of sheets, studied characters and review answers; see
// bench/support/YearOfRecords.h).
//
// The corner reads the figures of 12 weeks when it is built: against the
// baseline of reading every value of the tables it reads once, the goal is
// <= 3x; the four charts drawn at 1280 x 600 are timed beside it.
// The class summary of 40 children's backups (each a year of sheets with
// their pictures): the goal is <= 5 s, printed beside reading the archives'
// bytes once, the floor any reading of them pays.

#include "bench/support/BenchFigures.h"
#include "bench/support/ScratchFolder.h"
#include "bench/support/YearOfRecords.h"
#include "charts/ChartImage.h"
#include "charts/ProgressCharts.h"
#include "progress/FiguresReader.h"
#include "tools/quillora-db/BackupArchive.h"
#include "tools/quillora-db/ClassReport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Sets both how many archives are made and how many children the class reading must return.
constexpr int kChildren = 40;
constexpr const char* kFont = "/usr/share/fonts/truetype/arphic/ukai.ttc";
// The last generated school day is taken as today, so what the benchmarks read does not depend on
// the date of the run.
const int64_t kToday = bench::YearOfRecords::dayOf(bench::YearOfRecords::kSchoolDays - 1);

using bench::ScratchFolder;

// The records are written on the first call, and later calls return the same folder.
const ScratchFolder& year() {
    static const ScratchFolder folder("bench-progress-year");
    // A static filled by a lambda makes the write happen once. It has to follow the folder's
    // static, whose path it uses.
    static const bool written = [] {
        bench::YearOfRecords::write(folder.path(), 1, {8, 20, false});
        return true;
    }();
    (void)written;
    return folder;
}

/// 40 backups of a year each, made once.
const std::vector<std::string>& archives() {
    // Static because the returned paths point into this folder. Being declared before the list, it
    // also outlives it at exit.
    static const ScratchFolder folder("bench-progress-class");
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> made;
        for (int child = 0; child < kChildren; ++child) {
            // A child's raw records are needed only until the archive is made, so their folder
            // lives for one pass of the loop.
            const ScratchFolder data("bench-progress-child");
            bench::YearOfRecords::write(data.path(), child, {5, 20, true});
            // The name is appended without a separator, so path() has to end in one. The files run
            // from child0.tar to child39.tar.
            const std::string archive = folder.path() + "child" + std::to_string(child) + ".tar";
            std::ostringstream warnings;
            std::string error;
            // A class with an archive missing would time less work than the report claims, so a
            // failure here ends the whole run.
            if (!BackupArchive::create(data.path(), archive, warnings, error)) std::abort();
            made.push_back(archive);
        }
        return made;
    }();
    return paths;
}

// The baseline for BM_CornerFigures. Opening the database, preparing the five queries and closing
// are part of each iteration.
void BM_ReadEveryRow(benchmark::State& state) {
    const std::string path = year().path() + "user_record.db3";
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        for (const char* table :
             {"t_review_card", "t_review_log", "t_font_game560", "t_sheet_grade", "t_record_game560"}) {
            sqlite3_stmt* rows = nullptr;
            sqlite3_prepare_v2(db, (std::string("select * from ") + table).c_str(), -1, &rows, nullptr);
            size_t bytes = 0;
            // Asking for a column's byte length makes SQLite produce the value, numbers being
            // turned into text for it, so stepping past a row without reading it is not what gets
            // timed.
            while (sqlite3_step(rows) == SQLITE_ROW)
                for (int column = 0; column < sqlite3_column_count(rows); ++column)
                    bytes += static_cast<size_t>(sqlite3_column_bytes(rows, column));
            // The sum has no other use; this keeps the compiler from dropping it.
            benchmark::DoNotOptimize(bytes);
            // Each statement is finalized before the close below, which would otherwise leave the
            // connection open until its last statement is gone.
            sqlite3_finalize(rows);
        }
        sqlite3_close_v2(db);
    }
}

void BM_CornerFigures(benchmark::State& state) {
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(progress::FiguresReader::read(year().path(), kToday, 12, error));
}

// The figures are read once before the loop, so only the drawing is timed. Each chart's rectangle
// equals its image's size, and one iteration renders all four.
void BM_CornerCharts(benchmark::State& state) {
    std::string error;
    const auto figures = progress::FiguresReader::read(year().path(), kToday, 12, error);
    const charts::ChartFont font(kFont);
    const charts::ProgressCharts charts(font, 1.4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(charts::ChartImage::render(864, 188, [&](cairo_t* cr) {
            charts.learnedPerWeek(cr, {0, 0, 864, 188}, *figures);
        }));
        benchmark::DoNotOptimize(charts::ChartImage::render(427, 150, [&](cairo_t* cr) {
            charts.retention(cr, {0, 0, 427, 150}, *figures);
        }));
        benchmark::DoNotOptimize(charts::ChartImage::render(427, 150, [&](cairo_t* cr) {
            charts.starsPerBook(cr, {0, 0, 427, 150}, *figures);
        }));
        benchmark::DoNotOptimize(charts::ChartImage::render(864, 140, [&](cairo_t* cr) {
            charts.timePerDay(cr, {0, 0, 864, 140}, *figures);
        }));
    }
}

// The floor for BM_ClassOfForty: the same archives read from start to end without looking at their
// contents.
void BM_ReadArchiveBytes(benchmark::State& state) {
    archives(); // made before the timing: a year's sheets for 40 children take a while
    // One buffer of 1 MiB, allocated outside the timing and reused for every archive.
    std::vector<char> buffer(1 << 20);
    for (auto _ : state)
        for (const std::string& archive : archives()) {
            std::ifstream in(archive, std::ios::binary);
            // The last, short read sets the stream's fail state but still delivers bytes, hence
            // the gcount() test. An archive of 2.5 MiB takes two full reads, one of half a MiB,
            // and a fourth that gets 0 bytes and ends the loop.
            while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {}
        }
}

void BM_ClassOfForty(benchmark::State& state) {
    // Makes the archives before the timing starts, in case this benchmark is the first to ask for
    // them.
    archives();
    for (auto _ : state) {
        const ClassReport::Reading reading = ClassReport::read(archives(), kToday);
        // With fewer than 40 children read, the time would look better than it is, so the run is
        // marked as failed.
        if (reading.children.size() != kChildren) state.SkipWithError("an archive was refused");
        benchmark::DoNotOptimize(progress::ClassSummary(reading.children).mostLapsed());
    }
}

BENCHMARK(BM_ReadEveryRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CornerFigures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CornerCharts)->Unit(benchmark::kMillisecond);
// A fixed count becomes part of the benchmark's name, as "/iterations:2"; main looks the time up
// under that name, so the two must change together.
BENCHMARK(BM_ReadArchiveBytes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ClassOfForty)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Times come back in the unit the benchmarks were registered with, milliseconds, which the
    // goals below assume.
    const double rows = reporter.time("BM_ReadEveryRow"), figures = reporter.time("BM_CornerFigures");
    const double drawing = reporter.time("BM_CornerCharts");
    const double bytes = reporter.time("BM_ReadArchiveBytes/iterations:2");
    const double forty = reporter.time("BM_ClassOfForty/iterations:2");
    // A name filter can leave benchmarks out; the line is printed only when both sides of the
    // ratio were measured.
    if (rows > 0 && figures > 0)
        std::printf("corner figures of 12 weeks from a school year: %.1f ms, %.2fx reading every value once "
                    "(goal <= 3x: %s); the four charts at 1280x600: %.1f ms\n",
                    figures, figures / rows, figures <= 3 * rows ? "met" : "MISSED", drawing);
    // The byte-reading time is optional here: without it the ratio prints as 0. With 4000 ms for
    // the class and 500 ms for the bytes it prints "met" and 8.0x.
    if (forty > 0)
        std::printf("class summary of %d children's year: %.0f ms (goal <= 5000 ms: %s), %.1fx reading the "
                    "archives' bytes once (%.0f ms)\n",
                    kChildren, forty, forty <= 5000 ? "met" : "MISSED", bytes > 0 ? forty / bytes : 0, bytes);
    // A missed goal shows in the printed text, not in the exit code.
    return 0;
}
