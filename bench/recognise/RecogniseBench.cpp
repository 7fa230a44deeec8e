// Search by writing: building the recogniser's index from the package, and
// ranking a 12-stroke character written by a generated child's hand, against
// the baseline of grading that writing with the stroke matcher (what the
// pads do after every stroke). Goals: ranking <= 30 ms on one core; the
// index <= 20 MB of resident memory.
// Then the accuracy over 300 characters spread over the catalogue, the same
// writings (clean, one stroke reversed, two strokes swapped) for ours and,
// when it is installed, the distribution's handwriting library: top-1 and
// top-8 shares as counters. Those writings are generated from the very
// medians our recogniser matches against, so for ours they measure
// robustness to synthetic noise only. The held-out counters come from
// writings in another designer's proportions (handwriting::OtherDesigner,
// from the stroke ends of Debian's python3-kanjidraw): correct writings,
// their first half, and look-alikes written for each other, all of the
// reporting half (OtherDesigner::forTuning) for both recognisers.

#include "bench/recognise/ZinniaRecogniser.h"
#include "bench/support/BenchFigures.h"

#include "common/Utf8.h"
#include "handwriting/ChildHand.h"
#include "handwriting/LookAlikes.h"
#include "handwriting/OtherDesigner.h"
#include "strokes/CharacterRecogniser.h"
#include "strokes/StrokeMatcher.h"
#include "tools/preferred/PreferredList.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace {

using handwriting::ChildHand;
using strokes::CharacterMedians;
using strokes::CharacterRecogniser;

const std::string kPackage = QUILLORA_PACKAGE_DIR;
constexpr char32_t kTwelveStrokes = U'晴';
// An upper limit: characters without stored medians are passed over, so the lists can be shorter.
constexpr size_t kCharacters = 300;

// One test case: the strokes given to a recogniser and the code point it should rank first.
struct Writing {
    char32_t expected;
    CharacterMedians drawn;
};

// Everything the benchmarks share, built once by fixture(). An empty recogniser means the set-up
// failed and error says why; the writings are then not made either.
struct Fixture {
    std::optional<CharacterRecogniser> recogniser;
    bench::ZinniaRecogniser zinnia;
    bool hasZinnia = false;
    std::string zinniaProblem;
    CharacterMedians twelve;      // the stored medians of kTwelveStrokes
    CharacterMedians twelveDrawn; // as a child wrote them
    std::vector<Writing> clean, reversed, swapped, half, lookAlikes;
    // Held out: in another designer's proportions.
    std::vector<Writing> heldOut, heldOutHalf, heldOutLookAlikes;
    std::string heldOutProblem;
    // Growth of the process's resident memory while the index was opened.
    long indexKiB = 0;
    double buildMs = 0;
    std::string error;
};

std::u32string decoded(const std::string& character) {
    std::u32string codePoints;
    common::Utf8::decode(character, codePoints);
    return codePoints;
}

// Fills the three held-out lists. If the other designer's data cannot be loaded they stay empty,
// the reason is left in heldOutProblem, and the rest of the benchmark goes on without them.
void addHeldOut(Fixture& made, const strokes::MedianFile& medians, const std::vector<std::string>& catalogue) {
    const auto designer =
        handwriting::OtherDesigner::load(handwriting::OtherDesigner::kDefaultPath, made.heldOutProblem);
    if (!designer) return;
    std::string error;
    // The character's stored medians moved into the other designer's proportions, or nothing when
    // the text is not exactly one code point or has no stored medians.
    const auto theirs = [&](const std::string& character) -> std::optional<CharacterMedians> {
        const std::u32string codePoints = decoded(character);
        if (codePoints.size() != 1) return std::nullopt;
        const auto own = medians.find(codePoints[0], error);
        return own ? designer->reproportioned(character, *own) : std::nullopt;
    };
    // Only the reporting half, written as the held-out test writes it (the
    // same characters in code point order, the same hands), so the figures
    // here are its own: the thresholds were tuned on the other half.
    const std::vector<std::string> agreeing = designer->agreeing(catalogue, medians);
    ChildHand hand(505);
    for (const std::string& c : agreeing) {
        // The writing is made before the half is checked, so the shared hand also writes the
        // characters skipped on the next line. Moving the check up would change the hand's
        // sequence of calls and break the match with the held-out test.
        const CharacterMedians writing = hand.write(*theirs(c));
        if (handwriting::OtherDesigner::forTuning(c)) continue;
        made.heldOut.push_back({decoded(c)[0], writing});
        // The half is rounded up: 4 strokes give 2, 5 give 3, 12 give 6. Characters under 4
        // strokes are left out, so a half has at least 2 strokes.
        if (writing.size() >= 4)
            made.heldOutHalf.push_back(
                {decoded(c)[0], CharacterMedians(writing.begin(), writing.begin() + (writing.size() + 1) / 2)});
    }
    for (const handwriting::LookAlike& pair : handwriting::kLookAlikes) {
        if (!pair.toldApart) continue;
        // Each pair is used both ways: the second character is written first, then the first one.
        for (int way = 0; way < 2; ++way) {
            const char* written = way == 0 ? pair.second : pair.first;
            const auto other = theirs(written);
            // Only the written character decides whether the case belongs to the reporting half;
            // its partner may be in the other.
            if (!other || handwriting::OtherDesigner::forTuning(written)) continue;
            // A new hand for each way, 77 or 78, so these writings do not depend on how many pairs
            // came before.
            ChildHand lookAlikeHand(77 + way);
            // Of the 30 writings, the 15 with even numbers are ordinary and the 15 with odd
            // numbers sloppy.
            for (int i = 0; i < 30; ++i)
                made.heldOutLookAlikes.push_back(
                    {decoded(written)[0], i % 2 ? lookAlikeHand.writeSloppily(*other) : lookAlikeHand.write(*other)});
        }
    }
}

// Built on the first call, which main makes before the benchmarks run, so none of this work falls
// into their times. The order inside matters: the index is measured first, and the medians,
// catalogue, writings and handwriting library are loaded after it.
Fixture& fixture() {
    static Fixture f = [] {
        Fixture made;
        const long before = bench::residentKiB();
        const auto start = std::chrono::steady_clock::now();
        made.recogniser = CharacterRecogniser::openPackage(kPackage, made.error);
        made.buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Read straight after opening; anything loaded before this line would be counted as part
        // of the index.
        made.indexKiB = bench::residentKiB() - before;
        if (!made.recogniser) return made;
        const auto medians = strokes::MedianFile::open(kPackage + "/" + strokes::MedianFile::kPackagePath, made.error);
        const auto twelve = medians ? medians->find(kTwelveStrokes, made.error) : std::nullopt;
        // Covers both a median file that did not open and a missing character. Past this point
        // medians is known to be set, which the unchecked uses below rely on.
        if (!twelve) {
            // Clearing the recogniser lets ready() and main test one thing for every kind of
            // failed set-up.
            made.recogniser.reset();
            return made;
        }
        made.twelve = *twelve;
        // A hand of its own keeps this timed writing the same whatever happens to the accuracy
        // sets.
        made.twelveDrawn = ChildHand(7).write(made.twelve);
        const std::string books = kPackage + "/books.plist";
        const std::vector<std::string> catalogue =
            content::PreferredList::catalogueCharacters(content::FlatPlist::load(books, "dict"), books);
        ChildHand hand(2024);
        // The test for an empty catalogue keeps the indexing below from reaching into an empty
        // list.
        for (size_t i = 0; i < kCharacters && !catalogue.empty(); ++i) {
            std::u32string codePoints;
            // Spreads the picks evenly from the start of the catalogue to near its end. With 3000
            // characters they are 0, 10, 20 up to 2990; with fewer than 300 some characters come
            // up more than once.
            common::Utf8::decode(catalogue[i * catalogue.size() / kCharacters], codePoints);
            const auto stored = medians->find(codePoints.at(0), made.error);
            if (!stored) continue;
            made.clean.push_back({codePoints[0], hand.write(*stored)});
            if (stored->size() >= 4) {
                // A separate writing, not the clean one cut short; it is halved with the same
                // rounding up as the held-out writings.
                const CharacterMedians whole = hand.write(*stored);
                made.half.push_back(
                    {codePoints[0], CharacterMedians(whole.begin(), whole.begin() + (whole.size() + 1) / 2)});
            }
            CharacterMedians reversed = hand.write(*stored);
            // The position moves with i, so the reversed stroke is not the same one in every
            // character: for i = 25 and 12 strokes it is index 1.
            ChildHand::reverse(reversed, i % reversed.size());
            made.reversed.push_back({codePoints[0], reversed});
            // A single stroke has no neighbour to swap with, and the remainder below would divide
            // by zero. The character still counts in the lists above.
            if (stored->size() < 2) continue;
            CharacterMedians swapped = hand.write(*stored);
            // The last stroke has no next one, so the index stays below size - 1: with 12 strokes
            // it runs from 0 to 10, and i = 25 gives 3.
            ChildHand::swapWithNext(swapped, i % (swapped.size() - 1));
            made.swapped.push_back({codePoints[0], swapped});
        }
        for (const handwriting::LookAlike& pair : handwriting::kLookAlikes) {
            if (!pair.toldApart) continue;
            for (const char* written : {pair.first, pair.second}) {
                const auto stored = medians->find(decoded(written).at(0), made.error);
                // Without stored medians the loop does not run and the character is left out.
                // Otherwise 15 ordinary and 15 sloppy writings are added.
                for (int i = 0; stored && i < 30; ++i)
                    made.lookAlikes.push_back(
                        {decoded(written)[0], i % 2 ? hand.writeSloppily(*stored) : hand.write(*stored)});
            }
        }
        addHeldOut(made, *medians, catalogue);
        made.hasZinnia = made.zinnia.open(made.zinniaProblem);
        return made;
    }();
    return f;
}

// Called at the start of each benchmark. On a failed set-up it marks the run as skipped with the
// reason, and the caller must return without entering its timing loop.
bool ready(benchmark::State& state) {
    if (fixture().recogniser) return true;
    state.SkipWithError(("cannot open the package's recogniser: " + fixture().error).c_str());
    return false;
}

void BM_GradeTwelveStrokes(benchmark::State& state) {
    if (!ready(state)) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(strokes::StrokeMatcher::grade(fixture().twelve, fixture().twelveDrawn));
}

// Ranks the same drawn writing that BM_GradeTwelveStrokes grades, so main can divide one time by
// the other.
void BM_RankTwelveStrokes(benchmark::State& state) {
    if (!ready(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(fixture().recogniser->rank(fixture().twelveDrawn));
}

// Opens a further recogniser each time and discards it, while the fixture's stays in use. The
// fixture has already opened the package once, so this is the rebuild time, reported apart from
// the first build.
void BM_BuildIndex(benchmark::State& state) {
    if (!ready(state)) return;
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(CharacterRecogniser::openPackage(kPackage, error));
}

using Ranker = std::function<std::vector<strokes::Candidate>(const CharacterMedians&)>;

// Top-1 and top-8 shares of one kind of writing, as counters.
void count(benchmark::State& state, const char* kind, const std::vector<Writing>& writings, const Ranker& rank) {
    size_t first = 0, inEight = 0;
    for (const Writing& w : writings) {
        const auto ranked = rank(w.drawn);
        // An empty ranking counts as a miss.
        first += !ranked.empty() && ranked[0].codePoint == w.expected;
        // The whole ranking is searched with no cut at eight, so the top-8 share relies on the
        // ranker returning at most eight candidates, with no code point twice.
        for (const strokes::Candidate& c : ranked) inEight += c.codePoint == w.expected;
    }
    // Without writings the divisor is 1 and both shares are 0 instead of not a number. With 300
    // writings and 270 first places the top-1 share is 0.9.
    const double n = writings.empty() ? 1.0 : static_cast<double>(writings.size());
    state.counters[std::string(kind) + "_top1"] = static_cast<double>(first) / n;
    state.counters[std::string(kind) + "_top8"] = static_cast<double>(inEight) / n;
}

// Runs both recognisers over the same lists, so their counters can be compared. The kind names,
// with _top1 or _top8 added, are the keys printTable looks up.
void accuracy(benchmark::State& state, const Ranker& rank) {
    for (auto _ : state) {
        count(state, "clean", fixture().clean, rank);
        count(state, "reversed", fixture().reversed, rank);
        count(state, "swapped", fixture().swapped, rank);
        count(state, "half", fixture().half, rank);
        count(state, "lookalike", fixture().lookAlikes, rank);
        // Leaves the held-out counters unset when there is nothing to measure, so no shares of 0
        // are recorded for them.
        if (fixture().heldOut.empty()) continue;
        count(state, "heldout", fixture().heldOut, rank);
        count(state, "heldout_half", fixture().heldOutHalf, rank);
        count(state, "heldout_lookalike", fixture().heldOutLookAlikes, rank);
    }
}

void BM_AccuracyOurs(benchmark::State& state) {
    if (!ready(state)) return;
    accuracy(state, [](const CharacterMedians& drawn) { return fixture().recogniser->rank(drawn); });
}

void BM_AccuracyHandwritingLibrary(benchmark::State& state) {
    // Needed for the library too: the writings it is tested on exist only if our own package
    // opened.
    if (!ready(state)) return;
    if (!fixture().hasZinnia) {
        state.SkipWithError(fixture().zinniaProblem.c_str());
        return;
    }
    accuracy(state, [](const CharacterMedians& drawn) { return fixture().zinnia.rank(drawn); });
}

BENCHMARK(BM_GradeTwelveStrokes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankTwelveStrokes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond)->Iterations(5);
// One pass covers every writing. The fixed count adds "/iterations:1" to the name, which
// printTable uses to find the counters.
BENCHMARK(BM_AccuracyOurs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AccuracyHandwritingLibrary)->Unit(benchmark::kMillisecond)->Iterations(1);

// The rates side by side; our data's rows measure robustness to synthetic noise.
void printTable(const bench::RecordingReporter& reporter, bool hasZinnia) {
    // Prints one line of the table, turning shares into percentages: 0.9 becomes 90.0 %.
    const auto row = [&](const char* what, const std::string& counter) {
        const double ours = reporter.counter("BM_AccuracyOurs/iterations:1", counter);
        // A negative value leaves the library's column out; -1 is used when the library could not
        // be opened.
        const double theirs = hasZinnia ? reporter.counter("BM_AccuracyHandwritingLibrary/iterations:1", counter) : -1;
        std::printf("%-62s ours %5.1f %%", what, 100 * ours);
        if (theirs >= 0) std::printf("   handwriting library %5.1f %%", 100 * theirs);
        std::printf("\n");
    };
    std::printf("\nrobustness to synthetic noise (writings generated from our medians):\n");
    row("clean: first", "clean_top1");
    row("clean: in the best 8", "clean_top8");
    row("one stroke reversed: first", "reversed_top1");
    row("two strokes swapped: first", "swapped_top1");
    row("the first half of the strokes: in the best 8 (goal 90 %)", "half_top8");
    row("a look-alike: recognised as written, first", "lookalike_top1");
    // The list sizes are printed because they tell how many writings each share below rests on.
    std::printf("held out (another designer's proportions, a child's hand; reporting half: %zu characters, "
                "%zu halves, %zu look-alikes):\n",
                fixture().heldOut.size(), fixture().heldOutHalf.size(), fixture().heldOutLookAlikes.size());
    row("correct writings: first", "heldout_top1");
    row("correct writings: in the best 8", "heldout_top8");
    row("the first half of the strokes: in the best 8 (goal 90 %)", "heldout_half_top8");
    row("a look-alike: recognised as written, first", "heldout_lookalike_top1");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Builds the fixture before the first benchmark, so the memory figure is not mixed with what
    // the benchmarks allocate. The reference stays valid because the fixture is a static.
    const Fixture& f = fixture();
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // By now ready() has skipped the benchmarks that ran, so there are no figures to print, only
    // the reason.
    if (!f.recogniser) {
        std::fprintf(stderr, "bench_recognise: %s\n", f.error.c_str());
        return 0;
    }
    const double grade = reporter.time("BM_GradeTwelveStrokes");
    const double rank = reporter.time("BM_RankTwelveStrokes");
    std::printf("\nrecogniser over %zu characters\n", f.recogniser->size());
    if (grade > 0 && rank > 0)
        std::printf("rank a 12-stroke writing: %.2f ms, %.1fx grading it (goal <= 30 ms: %s)\n", rank, rank / grade,
                    rank <= 30 ? "met" : "MISSED");
    // The size is kept in KiB, so the goal is 20 * 1024 = 20480; 15360 KiB prints as 15.0 MB and
    // "met". The first build was timed in the fixture, the rebuild by BM_BuildIndex.
    std::printf("index: %.1f MB resident (goal <= 20 MB: %s), first build %.0f ms, rebuild %.0f ms\n",
                static_cast<double>(f.indexKiB) / 1024, f.indexKiB <= 20 * 1024 ? "met" : "MISSED", f.buildMs,
                reporter.time("BM_BuildIndex/iterations:5"));
    // Explains a missing library column, as the next line does for missing held-out writings.
    if (!f.hasZinnia) std::printf("handwriting library: %s\n", f.zinniaProblem.c_str());
    if (f.heldOut.empty()) std::printf("held out: %s\n", f.heldOutProblem.c_str());
    printTable(reporter, f.hasZinnia);
    return 0;
}
