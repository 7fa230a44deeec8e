// What the restore's check costs as a family's archive grows. It reads the
// archive one entry at a time and keeps only the small ones, so the memory it
// needs must not follow the number of sheets, and its time must grow only
// with them. Two archives made by our own backup, of 100 and of 1,000 sheets
// (each a 16 KB PNG, the size of a real sheet), are checked in the same run.
// Goals: checking ten times the sheets takes at most ten times as long (no
// worse than linear; a fixed part, the scratch database of our schema, is
// paid once) and at most 1.5x the peak memory above the process's own.

#include "data/SqliteManager.h"
#include "tools/quillora-db/BackupArchive.h"
#include "tools/quillora-db/RestoreCheck.h"

#include "bench/support/BenchFigures.h"
#include "bench/support/ScratchFolder.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFew = 100;
constexpr int kMany = 1000;

std::string noisePng(std::mt19937& random) {
    constexpr int side = 64;
    std::vector<uint8_t> pixels(side * side * 4);
    for (uint8_t& value : pixels) value = static_cast<uint8_t>(random());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = side;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

/// A data folder of `sheets` practice sheets and their archive, in a fresh
/// temporary folder removed at the end.
class Family {
public:
    explicit Family(int sheets) {
        const std::string data = root_.path() + "data/";
        std::filesystem::create_directories(data);
        std::mt19937 random(7);
        {
            SqliteManager db(data);
            if (!db.openOrCreateSqliteDatebase() || !db.createTable_record_game560() || !db.createTable_font_game560())
                std::abort();
            const int record = db.insertRecordReturningId_game560("record", 1, 1, 1);
            for (int i = 0; i < sheets; ++i) {
                const std::string name = "image_1798156800_" + std::to_string(i + 1) + ".png";
                std::ofstream(data + name, std::ios::binary) << noisePng(random);
                if (!db.insertFontGraded_game560(record, i % 10 + 1, data + name, {"\xE4\xBA\xBA", 3, "[]"}))
                    std::abort();
            }
        }
        archive_ = root_.path() + "family.tar.gz";
        std::ostringstream warnings;
        std::string error;
        if (!BackupArchive::create(data, archive_, warnings, error)) std::abort();
        target_ = root_.path() + "restored/";
    }
    const std::string& archive() const { return archive_; }
    const std::string& target() const { return target_; }
    uint64_t archiveBytes() const { return std::filesystem::file_size(archive_); }

private:
    bench::ScratchFolder root_{"bench-restore"};
    std::string archive_, target_;
};

const Family& family(int sheets) {
    static const Family few(kFew), many(kMany);
    return sheets == kFew ? few : many;
}

void BM_Check(benchmark::State& state) {
    const Family& archive = family(static_cast<int>(state.range(0)));
    std::string error;
    for (auto _ : state) {
        const auto contents = RestoreCheck::run(archive.archive(), archive.target(), error);
        if (!contents) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(contents);
    }
}

// The peak resident memory (KiB) of a child that checks `archive`, or does
// nothing when `archive` is empty: the process's own.
long childPeakKiB(const Family* archive) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::string error;
        const bool ok = archive == nullptr || RestoreCheck::run(archive->archive(), archive->target(), error);
        std::_Exit(ok ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

BENCHMARK(BM_Check)->Arg(kFew)->Arg(kMany)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Made before the children fork, so each child starts with both in place.
    const Family& few = family(kFew);
    const Family& many = family(kMany);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double fewTime = reporter.time("BM_Check/100"), manyTime = reporter.time("BM_Check/1000");
    if (fewTime > 0 && manyTime > 0) {
        const double ratio = manyTime / fewTime, bound = static_cast<double>(kMany) / kFew;
        std::printf("check of %d sheets %.0f ms, of %d sheets %.0f ms: %.2fx (goal <= %.0fx: %s)\n", kFew, fewTime,
                    kMany, manyTime, ratio, bound, ratio <= bound ? "met" : "MISSED");
    }
    const long base = childPeakKiB(nullptr), fewPeak = childPeakKiB(&few), manyPeak = childPeakKiB(&many);
    if (base > 0 && fewPeak > base && manyPeak > base) {
        const double ratio = static_cast<double>(manyPeak - base) / static_cast<double>(fewPeak - base);
        std::printf("peak memory above the process's %ld KiB: %ld KiB for %d sheets (%.1f MB archive), %ld KiB for %d "
                    "sheets (%.1f MB): %.2fx (goal <= 1.5x: %s)\n",
                    base, fewPeak - base, kFew, few.archiveBytes() / 1e6, manyPeak - base, kMany,
                    many.archiveBytes() / 1e6, ratio, ratio <= 1.5 ? "met" : "MISSED");
    }
    return 0;
}
