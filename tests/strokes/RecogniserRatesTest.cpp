// The recogniser over the built package: 300 characters spread over the
// whole catalogue, each written by a generated child's hand (fixed seeds, so
// a run repeats), correctly and with the faults children make. Prints the
// figures for each kind of writing.

#include "handwriting/ChildHand.h"
#include "strokes/CharacterRecogniser.h"
#include "tools/preferred/PreferredList.h"

#include "common/Utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using handwriting::ChildHand;
using strokes::CharacterMedians;
using strokes::CharacterRecogniser;

const std::string kPackage = QUILLORA_PACKAGE_DIR;
constexpr size_t kCharacters = 300;

// One kind of writing and the shares it must still reach. The fault changes the written strokes in
// place; the number it is handed is the character's place in the sample, by which several rows
// move the fault from stroke to stroke without drawing on the hand.
struct Writing {
    const char* name;
    // Held against the stored stroke count. Rows that take i % (w.size() - 1) need at least 2
    // here, as a single stroke would make it a remainder by zero.
    size_t fewestStrokes; // characters with fewer cannot have this fault
    double first;         // least share ranked first
    double inEight;       // least share among the best eight
    std::function<void(ChildHand&, CharacterMedians&, size_t)> fault;
};

// The half-written row rounds up, so 5 strokes leave 3. Its 0 for first place means that share is
// printed but not demanded.
const Writing kWritings[] = {
    {"clean", 1, 0.95, 0.99, [](ChildHand&, CharacterMedians&, size_t) {}},
    {"two strokes swapped", 2, 0.95, 0.97,
     [](ChildHand&, CharacterMedians& w, size_t i) { ChildHand::swapWithNext(w, i % (w.size() - 1)); }},
    {"one stroke reversed", 1, 0.95, 0.97,
     [](ChildHand&, CharacterMedians& w, size_t i) { ChildHand::reverse(w, i % w.size()); }},
    {"two strokes joined", 2, 0.95, 0.97,
     [](ChildHand&, CharacterMedians& w, size_t i) { ChildHand::joinWithNext(w, i % (w.size() - 1)); }},
    {"one stroke split", 1, 0.95, 0.97,
     [](ChildHand&, CharacterMedians& w, size_t i) { ChildHand::split(w, i % w.size()); }},
    {"one stroke forgotten", 2, 0.85, 0.95,
     [](ChildHand&, CharacterMedians& w, size_t i) { ChildHand::drop(w, i % w.size()); }},
    {"a stray mark", 1, 0.95, 0.97,
     [](ChildHand&, CharacterMedians& w, size_t i) {
         // For i = 20 the mark starts at (190, 460): 740 % 700 = 40 and 1060 % 700 = 360. It ends
         // 60 further along x and 40 lower in y.
         const double x = 150 + static_cast<double>(i * 37 % 700), y = 100 + static_cast<double>(i * 53 % 700);
         w.push_back({{x, y}, {x + 60, y - 40}});
     }},
    {"a shaky finger", 1, 0.95, 0.97, [](ChildHand& h, CharacterMedians& w, size_t) { h.shake(w, 18); }},
    {"only its first half", 4, 0, 0.5, [](ChildHand&, CharacterMedians& w, size_t) { w.resize((w.size() + 1) / 2); }},
    {"small in a corner", 1, 0.95, 0.99,
     [](ChildHand&, CharacterMedians& w, size_t i) {
         // The factor runs from 0.35 to 0.65. The remainders by 4, 3 and 5 share no divisor, so
         // size and place repeat together only after 60 characters.
         ChildHand::shrink(w, 0.35 + 0.1 * static_cast<double>(i % 4),
                           {280 + 60 * static_cast<double>(i % 3), 250 + 40 * static_cast<double>(i % 5)});
     }},
};

// Every catalogue character's code point, in book order.
std::vector<char32_t> catalogue() {
    const std::string path = kPackage + "/books.plist";
    std::vector<char32_t> out;
    for (const std::string& character :
         content::PreferredList::catalogueCharacters(content::FlatPlist::load(path, "dict"), path)) {
        std::u32string codePoints;
        // Entries that fail to decode or hold more than one code point are passed over, since
        // medians are looked up by a single code point.
        if (common::Utf8::decode(character, codePoints) && codePoints.size() == 1) out.push_back(codePoints[0]);
    }
    return out;
}

TEST(RecogniserRates, CatalogueCharactersAreFoundWhateverTheChildGotWrong) {
    std::string error;
    const auto recogniser = CharacterRecogniser::openPackage(kPackage, error);
    ASSERT_TRUE(recogniser) << error;
    const auto medians = strokes::MedianFile::open(kPackage + "/" + strokes::MedianFile::kPackagePath, error);
    ASSERT_TRUE(medians) << error;
    const std::vector<char32_t> all = catalogue();
    ASSERT_GE(all.size(), kCharacters);

    for (const Writing& writing : kWritings) {
        // Seeded afresh for each row, so adding or reordering rows leaves the other rows' figures
        // as they were.
        ChildHand hand(2024);
        size_t tried = 0, first = 0, inEight = 0;
        for (size_t i = 0; i < kCharacters; ++i) {
            // Evenly spaced picks: with 3000 characters i = 1 takes number 10 and i = 299 number
            // 2990. The size check above keeps the picks distinct.
            const char32_t expected = all[i * all.size() / kCharacters];
            const auto stored = medians->find(expected, error);
            ASSERT_TRUE(stored) << common::Utf8::encode(expected) << " " << error;
            // Skipped characters are not counted as tried, so they do not lower the shares.
            if (stored->size() < writing.fewestStrokes) continue;
            CharacterMedians drawn = hand.write(*stored);
            writing.fault(hand, drawn, i);
            const auto ranked = recogniser->rank(drawn);
            ++tried;
            first += !ranked.empty() && ranked[0].codePoint == expected;
            for (const strokes::Candidate& candidate : ranked) inEight += candidate.codePoint == expected;
        }
        // Were every character skipped, 0 / 0 would give NaN and both expectations below would
        // fail.
        const double firstShare = static_cast<double>(first) / static_cast<double>(tried);
        const double eightShare = static_cast<double>(inEight) / static_cast<double>(tried);
        std::printf("%-22s %zu characters: first %.1f %%, in the best 8 %.1f %%\n", writing.name, tried,
                    100 * firstShare, 100 * eightShare);
        EXPECT_GE(firstShare, writing.first) << writing.name;
        EXPECT_GE(eightShare, writing.inEight) << writing.name;
    }
}

} // namespace
