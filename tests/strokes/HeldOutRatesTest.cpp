// The judge and the recogniser on writings that do not come from the stroke
// data they match against: each character in another designer's proportions
// (OtherDesigner), then written by a generated child's hand. Prints every
// rate beside its goal and fails below the goal; where the goal is not
// reached yet (marked so in the output and the README), below the figure
// reached, so the shortfall shows and cannot grow. The same measures on
// writings generated from our own data (robustness to synthetic noise) are in
// LookAlikeTest, StrokeJudgingRatesTest and RecogniserRatesTest.
//
// The characters fall into two fixed halves (OtherDesigner::forTuning): the
// judge's and the recogniser's thresholds are tuned on the first, the floors
// and the README hold the second, so a reported figure is not one the
// thresholds were fitted to. Setting QUILLORA_HELDOUT_WHY prints what the
// judge said about each missed writing of the tuning half only.

#include "common/Utf8.h"
#include "handwriting/ChildHand.h"
#include "handwriting/LookAlikes.h"
#include "handwriting/OtherDesigner.h"
#include "strokes/CharacterRecogniser.h"
#include "strokes/StarRule.h"
#include "strokes/StrokeMatcher.h"
#include "tools/preferred/PreferredList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using handwriting::ChildHand;
using handwriting::OtherDesigner;
using strokes::CharacterMedians;
using strokes::CharacterRecogniser;
using strokes::StrokeMatcher;

const std::string kPackage = QUILLORA_PACKAGE_DIR;
// Fewer agreeing characters than this would leave each half too few to tell.
constexpr size_t kFewestCharacters = 600;
constexpr int kWritingsPerPair = 30;

struct Rate {
    int tried = 0;
    int hit = 0;
    void add(bool h) {
        ++tried;
        hit += h;
    }
    double share() const { return tried > 0 ? static_cast<double>(hit) / tried : 0; }
};

// A rate on each half of the held-out characters.
struct Halves {
    Rate tuning;
    Rate reporting;
    void add(const std::string& character, bool hit) {
        (OtherDesigner::forTuning(character) ? tuning : reporting).add(hit);
    }
};

bool explaining() {
    return std::getenv("QUILLORA_HELDOUT_WHY") != nullptr;
}

// What the judge said about each stroke of a missed tuning-half writing.
void explainMiss(const char* what, const std::string& asked, const std::string& written,
                 const std::vector<strokes::Judgement>& judgements) {
    if (!explaining() || !OtherDesigner::forTuning(written)) return;
    std::printf("why: %s %s for %s:", what, written.c_str(), asked.c_str());
    for (size_t i = 0; i < judgements.size(); ++i)
        if (judgements[i].verdict != strokes::Verdict::Ok)
            std::printf(" %zu=%s(%d)", i, std::string(strokes::verdictName(judgements[i].verdict)).c_str(),
                        judgements[i].stroke);
    std::printf("\n");
}

class HeldOutRates : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        const char* path = std::getenv("QUILLORA_OTHER_STROKE_ENDS");
        designer_ =
            new std::optional<OtherDesigner>(OtherDesigner::load(path ? path : OtherDesigner::kDefaultPath, error));
        ASSERT_TRUE(*designer_) << error;
        medians_ = new std::optional<strokes::MedianFile>(
            strokes::MedianFile::open(kPackage + "/" + strokes::MedianFile::kPackagePath, error));
        ASSERT_TRUE(*medians_) << error;
        recogniser_ = new std::optional<CharacterRecogniser>(CharacterRecogniser::openPackage(kPackage, error));
        ASSERT_TRUE(*recogniser_) << error;
    }
    static void TearDownTestSuite() {
        delete designer_;
        delete medians_;
        delete recogniser_;
    }

    static CharacterMedians ours(const std::string& character) {
        std::u32string codePoints;
        std::string error;
        if (!common::Utf8::decode(character, codePoints) || codePoints.size() != 1) return {};
        return (*medians_)->find(codePoints[0], error).value_or(CharacterMedians{});
    }
    static std::optional<CharacterMedians> theirs(const std::string& character) {
        const CharacterMedians own = ours(character);
        if (own.empty()) return std::nullopt;
        return (**designer_).reproportioned(character, own);
    }
    // Every catalogue character that the other set draws with our strokes, in
    // code point order (so a change of book order leaves the set alone).
    static std::vector<std::string> catalogue() {
        const std::string path = kPackage + "/books.plist";
        const auto all = content::PreferredList::catalogueCharacters(content::FlatPlist::load(path, "dict"), path);
        return (**designer_).agreeing(all, **medians_);
    }
    static int stars(const CharacterMedians& asked, const CharacterMedians& writing) {
        return stars(asked, StrokeMatcher::grade(asked, writing));
    }
    static int stars(const CharacterMedians& asked, const std::vector<strokes::Judgement>& judgements) {
        const int wrong = static_cast<int>(std::count_if(
            judgements.begin(), judgements.end(), [](const auto& j) { return j.verdict != strokes::Verdict::Ok; }));
        return strokes::StarRule::stars(static_cast<int>(asked.size()), static_cast<int>(judgements.size()), wrong);
    }
    static bool rankedFirst(const std::vector<strokes::Candidate>& ranked, const std::string& character) {
        return !ranked.empty() && common::Utf8::encode(ranked[0].codePoint) == character;
    }
    static bool inBest8(const std::vector<strokes::Candidate>& ranked, const std::string& character) {
        for (const auto& c : ranked)
            if (common::Utf8::encode(c.codePoint) == character) return true;
        return false;
    }

    static std::optional<OtherDesigner>* designer_;
    static std::optional<strokes::MedianFile>* medians_;
    static std::optional<CharacterRecogniser>* recogniser_;
};

std::optional<OtherDesigner>* HeldOutRates::designer_ = nullptr;
std::optional<strokes::MedianFile>* HeldOutRates::medians_ = nullptr;
std::optional<CharacterRecogniser>* HeldOutRates::recogniser_ = nullptr;

// `reached` is a little under the figure a rate below its goal, or only just
// over it, stands at now (0: the goal holds with room), so a small change of the catalogue's characters does
// not fail the run while a real step back does.
// The floor holds the reporting half; the tuning half is printed beside it.
void report(const char* name, const Halves& rate, double goal, double reached = 0) {
    const Rate& shown = rate.reporting;
    const bool short_ = shown.share() < goal;
    std::printf("held out: %-58s %5.1f %% of %d (tuning half %5.1f %% of %d; goal %.0f %%%s)\n", name,
                100 * shown.share(), shown.tried, 100 * rate.tuning.share(), rate.tuning.tried, 100 * goal,
                short_ ? ", NOT REACHED" : "");
    EXPECT_GE(shown.share(), reached > 0 ? reached : goal) << name;
}

TEST_F(HeldOutRates, TheJudgeOnAnotherDesignersProportions) {
    const std::vector<std::string> characters = catalogue();
    std::printf("held out: %zu catalogue characters agree with the other data set\n", characters.size());
    ASSERT_GE(characters.size(), kFewestCharacters);
    ChildHand hand(404);
    Halves correct, sloppy, swapped, leftOut, exact;
    for (size_t i = 0; i < characters.size(); ++i) {
        const std::string& c = characters[i];
        const CharacterMedians asked = ours(c);
        const CharacterMedians other = *theirs(c);
        // The other designer's strokes as they are, no hand at all: where even
        // these lose a star, that designer draws the character in another
        // form (天's top line the longer, 户's first stroke a dot), which
        // caps what any hand can earn on this set.
        exact.add(c, stars(asked, other) == 3);
        const auto careful = StrokeMatcher::grade(asked, hand.write(other));
        correct.add(c, stars(asked, careful) == 3);
        if (stars(asked, careful) != 3) explainMiss("careful", c, c, careful);
        const auto sloppily = StrokeMatcher::grade(asked, hand.writeSloppily(other));
        sloppy.add(c, stars(asked, sloppily) == 3);
        if (stars(asked, sloppily) != 3) explainMiss("sloppy", c, c, sloppily);
        if (asked.size() >= 2) {
            CharacterMedians writing = hand.write(other);
            const size_t k = i % (asked.size() - 1);
            ChildHand::swapWithNext(writing, k);
            swapped.add(c, StrokeMatcher::grade(asked, writing)[k].verdict != strokes::Verdict::Ok);
            CharacterMedians missing = hand.write(other);
            ChildHand::drop(missing, i % asked.size());
            leftOut.add(c, stars(asked, missing) < 3);
        }
    }
    std::printf("held out: the other designer's strokes with no hand at all: three stars %.1f %% of %d "
                "(tuning half %.1f %%)\n",
                100 * exact.reporting.share(), exact.reporting.tried, 100 * exact.tuning.share());
    report("correct, a child's hand: three stars", correct, 0.97, 0.93);
    report("correct, a sloppier hand: three stars", sloppy, 0.97, 0.875);
    report("two neighbouring strokes swapped: caught", swapped, 1.0, 0.97);
    report("a stroke left out: fewer than three stars", leftOut, 1.0);
}

TEST_F(HeldOutRates, LookAlikesAreCaughtAndRecognisedAsWritten) {
    Halves caught, caughtApart, recognised, recognisedApart;
    for (const handwriting::LookAlike& pair : handwriting::kLookAlikes) {
        for (int way = 0; way < 2; ++way) {
            const std::string asked = way == 0 ? pair.first : pair.second;
            const std::string written = way == 0 ? pair.second : pair.first;
            const auto other = theirs(written);
            if (!other) continue;
            ChildHand hand(77 + way);
            for (int i = 0; i < kWritingsPerPair; ++i) {
                const CharacterMedians writing = i % 2 ? hand.writeSloppily(*other) : hand.write(*other);
                const auto judgements = StrokeMatcher::grade(ours(asked), writing);
                const bool marked = stars(ours(asked), judgements) < 3;
                caught.add(written, marked);
                if (pair.toldApart) caughtApart.add(written, marked);
                if (!marked && pair.toldApart) explainMiss("look-alike", asked, written, judgements);
                const bool first = rankedFirst((*recogniser_)->rank(writing), written);
                recognised.add(written, first);
                if (pair.toldApart) recognisedApart.add(written, first);
            }
        }
    }
    // 己 and 已 are shown apart: our data does not tell them apart (LookAlikes.h).
    std::printf("held out: with 己 and 已, look-alikes caught %.1f %%, recognised as written %.1f %% of %d "
                "(reporting half)\n",
                100 * caught.reporting.share(), 100 * recognised.reporting.share(), caught.reporting.tried);
    report("a look-alike written for the asked character: caught", caughtApart, 0.95, 0.935);
    report("recognition, a look-alike: recognised as written, first", recognisedApart, 0.93, 0.90);
}

TEST_F(HeldOutRates, TheRecogniserOnAnotherDesignersProportions) {
    const std::vector<std::string> characters = catalogue();
    ChildHand hand(505);
    Halves first, eight, halfEight;
    for (const std::string& character : characters) {
        const CharacterMedians writing = hand.write(*theirs(character));
        const auto ranked = (*recogniser_)->rank(writing);
        first.add(character, rankedFirst(ranked, character));
        eight.add(character, inBest8(ranked, character));
        if (writing.size() >= 4) {
            const CharacterMedians half(writing.begin(), writing.begin() + static_cast<long>((writing.size() + 1) / 2));
            halfEight.add(character, inBest8((*recogniser_)->rank(half), character));
        }
    }
    report("recognition, correct writings: first", first, 0.95);
    report("recognition, correct writings: in the best 8", eight, 0.99);
    report("recognition, the first half of the strokes: in the best 8", halfEight, 0.90, 0.89);
}

} // namespace
