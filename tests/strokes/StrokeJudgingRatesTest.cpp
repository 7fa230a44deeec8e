// The matcher on generated writing of 一 人 永 我 戈 口: child-like correct
// writing must be accepted and each kind of fault caught with its own
// verdict, both at least 95 % of the time (fixed seeds, so a run repeats).

#include "handwriting/ChildHand.h"
#include "strokes/StrokeMatcher.h"
#include "tests/strokes/StrokeData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

using handwriting::ChildHand;
using strokes::CharacterMedians;
using strokes::StrokeMatcher;
using strokes::Verdict;

const char* const kCharacters[] = {"一", "人", "永", "我", "戈", "口"};
constexpr int kWritings = 300;

// One way of spoiling stroke k of a correct writing, with the verdict the matcher must give for
// it.
struct Fault {
    const char* name;
    Verdict verdict;
    // Set where the fault also touches stroke k + 1, so k must never be the last stroke.
    bool needsNext;
    std::function<void(ChildHand&, CharacterMedians&, size_t)> apply;
};

const Fault kFaults[] = {
    {"reversed", Verdict::Direction, false,
     [](ChildHand&, CharacterMedians& w, size_t k) { ChildHand::reverse(w, k); }},
    {"shifted a third", Verdict::Place, false, [](ChildHand& h, CharacterMedians& w, size_t k) { h.shift(w, k); }},
    {"swapped with next", Verdict::Order, true,
     [](ChildHand&, CharacterMedians& w, size_t k) { ChildHand::swapWithNext(w, k); }},
    {"scribble", Verdict::Shape, false, [](ChildHand& h, CharacterMedians& w, size_t k) { h.scribble(w, k); }},
    {"stopped early", Verdict::Short, false,
     [](ChildHand&, CharacterMedians& w, size_t k) { ChildHand::stopEarly(w, k); }},
};

TEST(StrokeJudgingRates, ChildLikeCorrectWritingIsAccepted) {
    for (const char* character : kCharacters) {
        const CharacterMedians medians = strokestest::dataMedians(character);
        // Each character starts from the same seed, so its rate does not depend on which
        // characters come before it.
        ChildHand hand(1234);
        int accepted = 0;
        for (int i = 0; i < kWritings; ++i) {
            StrokeMatcher matcher(medians);
            for (const auto& stroke : hand.write(medians)) matcher.addStroke(stroke);
            // Three stars need the right number of strokes and none wrong, so one misjudged stroke
            // loses the whole writing. At least 285 of the 300 must come through.
            accepted += matcher.stars() == 3;
        }
        const double rate = static_cast<double>(accepted) / kWritings;
        std::printf("%s accepted %.1f %%\n", character, 100 * rate);
        EXPECT_GE(rate, 0.95) << character;
    }
}

TEST(StrokeJudgingRates, EachFaultIsCaughtWithItsVerdict) {
    for (const Fault& fault : kFaults) {
        for (const char* character : kCharacters) {
            const CharacterMedians medians = strokestest::dataMedians(character);
            // 一 has no next stroke to swap with, and the remainder below would be by zero.
            if (fault.needsNext && medians.size() < 2) continue;
            ChildHand hand(99);
            int trials = 0, caught = 0, named = 0;
            std::map<std::string, int> given;
            for (int i = 0; i < kWritings; ++i) {
                // Goes through the strokes in turn. For a swap in 人, with two strokes, k is always
                // 0; in 永, with five, it runs from 0 to 3.
                const size_t k = static_cast<size_t>(i) % (medians.size() - (fault.needsNext ? 1 : 0));
                CharacterMedians writing = hand.write(medians);
                fault.apply(hand, writing, k);
                const auto verdicts = StrokeMatcher::grade(medians, writing);
                ++trials;
                // Only the verdict at place k counts; what the fault does to the verdicts on other
                // strokes is not looked at.
                caught += verdicts[k].verdict != Verdict::Ok;
                // No row expects Ok, so every stroke named is also caught and the named rate can
                // never be the higher. The caught rate shows whether a miss was a wrong name or no
                // fault seen.
                named += verdicts[k].verdict == fault.verdict;
                ++given[std::string(strokes::verdictName(verdicts[k].verdict))];
            }
            const double caughtRate = static_cast<double>(caught) / trials;
            const double namedRate = static_cast<double>(named) / trials;
            std::string spread;
            // The tally of verdicts shows in the printed line what the stroke was taken for when
            // the expected name was not given.
            for (const auto& [name, count] : given) spread += " " + name + ":" + std::to_string(count);
            std::printf("%-18s %s caught %.1f %%, named %.1f %% (%s )\n", fault.name, character, 100 * caughtRate,
                        100 * namedRate, spread.c_str());
            EXPECT_GE(caughtRate, 0.95) << fault.name << " " << character;
            EXPECT_GE(namedRate, 0.95) << fault.name << " " << character;
        }
    }
}

} // namespace
