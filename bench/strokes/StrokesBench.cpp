// Stroke judging on the pads: loading one character's medians from the
// package's median file, judging one stroke (the costliest path: a stroke
// that is none of the character's, so every other stroke is tried as well),
// and grading a whole 15-stroke character written a little off, each against
// the baseline of reading that character's record from the open file.
// Goals: loading a character <= 1 ms; judging a stroke <= 1 ms.
// The file is the package's strokes/medians.bin, or QUILLORA_MEDIANS.

#include "strokes/MedianFile.h"
#include "strokes/StrokeMatcher.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// The record that the file-based benchmarks look up. The per-stroke figure at the end of main()
// divides by 15, so another character here needs a matching divisor there.
constexpr char32_t kFifteenStrokes = U'震';

// An empty QUILLORA_MEDIANS counts as unset and falls back to the package path.
std::string mediansPath() {
    const char* chosen = std::getenv("QUILLORA_MEDIANS");
    return chosen && *chosen ? chosen : std::string(QUILLORA_PACKAGE_DIR "/") + strokes::MedianFile::kPackagePath;
}

// Callers run this before their timing loop, so opening and reading stay out of the measured time.
// On nullopt the run is already marked as skipped, and the caller must return without entering the
// loop.
std::optional<strokes::CharacterMedians> fifteen(benchmark::State& state) {
    std::string error;
    auto file = strokes::MedianFile::open(mediansPath(), error);
    auto medians = file ? file->find(kFifteenStrokes, error) : std::nullopt;
    // find() can come back empty without setting an error, so an empty message is reported as a
    // missing character.
    if (!medians) state.SkipWithError((error.empty() ? "no 震 in " + mediansPath() : error).c_str());
    return medians;
}

// The medians as a hand writes them: a little to the right, wavy, densely sampled.
strokes::CharacterMedians handWritten(const strokes::CharacterMedians& medians) {
    strokes::CharacterMedians writing;
    for (const strokes::Polyline& median : medians) {
        strokes::Polyline line = strokes::StrokeGeometry::resample(median, 40);
        for (size_t i = 0; i < line.size(); ++i) {
            // The sine and cosine swing by 6 around fixed shifts, so x moves by 14 to 26 and y by
            // -4 to -16. At i = 0 that is +20 and -16.
            line[i].x += 20 + 6 * std::sin(static_cast<double>(i) / 3);
            line[i].y -= 10 + 6 * std::cos(static_cast<double>(i) / 4);
        }
        writing.push_back(line);
    }
    return writing;
}

// Filled by MedianReporter during the run and read by main() afterwards, keyed by the bare
// function name.
std::map<std::string, double> secondsPerCall;

void ReadRecordFromOpenFile(benchmark::State& state) {
    std::string error;
    const auto file = strokes::MedianFile::open(mediansPath(), error);
    if (!file) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The file is opened once, outside the loop, so this baseline times the lookup alone.
    for (auto _ : state) benchmark::DoNotOptimize(file->find(kFifteenStrokes, error));
}

void LoadOneCharacter(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        // Opening belongs inside the loop here, because its cost is part of what is measured.
        const auto file = strokes::MedianFile::open(mediansPath(), error);
        benchmark::DoNotOptimize(file ? file->find(kFifteenStrokes, error) : std::nullopt);
    }
}

void JudgeOneStroke(benchmark::State& state) {
    const auto medians = fifteen(state);
    if (!medians) return;
    strokes::StrokeMatcher matcher(*medians);
    const strokes::Polyline scribble = {{200, 200}, {800, 700}, {300, 800}, {700, 150}, {250, 500}, {820, 420}};
    for (auto _ : state) {
        // Without clearing, strokes from earlier iterations could affect later ones; the clear is
        // timed along with the judging.
        matcher.clear();
        benchmark::DoNotOptimize(matcher.addStroke(scribble));
    }
}

void GradeFifteenStrokeCharacter(benchmark::State& state) {
    const auto medians = fifteen(state);
    if (!medians) return;
    const strokes::CharacterMedians writing = handWritten(*medians);
    for (auto _ : state) benchmark::DoNotOptimize(strokes::StrokeMatcher::grade(*medians, writing));
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Keeps only the median over the repetitions, then lets the base class print as usual.
    // Dividing the accumulated time by the iterations gives seconds, whatever unit the console
    // shows. The function name leaves out the "/repeats:7" suffix, so main() can look figures up
    // by plain name.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                secondsPerCall[run.run_name.function_name] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

// The repetitions are what produce a median; with a single one the library reports no aggregates
// and main() would have nothing to print.
BENCHMARK(ReadRecordFromOpenFile)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(LoadOneCharacter)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(JudgeOneStroke)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(GradeFifteenStrokeCharacter)->Unit(benchmark::kMicrosecond)->Repetitions(7);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A benchmark left out by a filter has no entry, and operator[] then yields 0, which the
    // checks below treat as not measured.
    const double baseline = secondsPerCall["ReadRecordFromOpenFile"];
    const auto line = [baseline](const char* name, const char* what, double goalMs) {
        const double seconds = secondsPerCall[name];
        if (seconds <= 0 || baseline <= 0) return;
        // A goal of 0 means no verdict. For 0.0004 s and a goal of 1, 0.4 ms is within it, so
        // "met" follows "400.0 us". The text spells out 1 ms itself, so a different goal needs new
        // wording.
        const char* verdict = goalMs <= 0               ? ""
                              : seconds * 1e3 <= goalMs ? ", goal <= 1 ms met"
                                                        : ", goal <= 1 ms MISSED";
        std::printf("%s: %.1f us per call (median), %.1fx reading one record%s\n", what, seconds * 1e6,
                    seconds / baseline, verdict);
    };
    line("LoadOneCharacter", "open the file and load one character", 1);
    line("JudgeOneStroke", "judge one stroke", 1);
    line("GradeFifteenStrokeCharacter", "grade a 15-stroke character", 0);
    const double grade = secondsPerCall["GradeFifteenStrokeCharacter"];
    // A 750 us grade prints as 50.0 us per stroke.
    if (grade > 0) std::printf("  that is %.1f us per stroke\n", grade * 1e6 / 15);
    return 0;
}
