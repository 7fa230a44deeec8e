// A teacher marks a look-alike wrong and a good hand right: each character of
// a look-alike pair written for the other, carefully and sloppily, earns
// fewer than three stars; the same characters written correctly, with uneven
// halves, a slant and moved, earn three. The writings are generated from the
// very stroke data the judge matches against, so these rates measure
// robustness to synthetic noise; the held-out rates come from another data set.

#include "handwriting/ChildHand.h"
#include "handwriting/LookAlikes.h"
#include "strokes/StrokeMatcher.h"
#include "tests/strokes/StrokeData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using handwriting::ChildHand;
using strokes::CharacterMedians;
using strokes::StrokeMatcher;

constexpr int kWritings = 60;

int stars(const CharacterMedians& asked, const CharacterMedians& writing) {
    StrokeMatcher matcher(asked);
    for (const auto& stroke : writing) matcher.addStroke(stroke);
    return matcher.stars();
}

struct Hand {
    const char* name;
    CharacterMedians (ChildHand::*write)(const CharacterMedians&);
};
const Hand kHands[] = {{"carefully", &ChildHand::writeCarefully}, {"sloppily", &ChildHand::writeSloppily}};

TEST(LookAlikes, ALookAlikeWrittenForTheAskedCharacterIsCaught) {
    for (const Hand& hand : kHands) {
        int trials = 0, caught = 0, apartTrials = 0, apartCaught = 0;
        std::string missed;
        for (const handwriting::LookAlike& pair : handwriting::kLookAlikes) {
            for (int way = 0; way < 2; ++way) {
                const char* asked = way == 0 ? pair.first : pair.second;
                const char* written = way == 0 ? pair.second : pair.first;
                const CharacterMedians askedMedians = strokestest::dataMedians(asked);
                const CharacterMedians writtenMedians = strokestest::dataMedians(written);
                ChildHand child(7 + way);
                int here = 0;
                for (int i = 0; i < kWritings; ++i)
                    here += stars(askedMedians, (child.*hand.write)(writtenMedians)) < 3;
                trials += kWritings;
                caught += here;
                if (pair.toldApart) {
                    apartTrials += kWritings;
                    apartCaught += here;
                }
                if (here < kWritings)
                    missed += std::string(" ") + written + "->" + asked + ":" + std::to_string(kWritings - here);
            }
        }
        const double rate = static_cast<double>(apartCaught) / apartTrials;
        std::printf("look-alikes written %s: caught %.1f %%, %.1f %% of the pairs the data tells apart (missed%s)\n",
                    hand.name, 100.0 * caught / trials, 100 * rate, missed.c_str());
        EXPECT_GE(rate, 0.95) << hand.name;
    }
}

TEST(LookAlikes, TheSameCharactersWrittenCorrectlyEarnThreeStars) {
    std::map<std::string, bool> characters;
    for (const handwriting::LookAlike& pair : handwriting::kLookAlikes)
        characters[pair.first] = characters[pair.second] = true;
    for (const Hand& hand : kHands) {
        int trials = 0, three = 0;
        std::string short3;
        for (const auto& [character, unused] : characters) {
            const CharacterMedians medians = strokestest::dataMedians(character);
            ChildHand child(31);
            int here = 0;
            for (int i = 0; i < kWritings; ++i) here += stars(medians, (child.*hand.write)(medians)) == 3;
            trials += kWritings;
            three += here;
            if (here < kWritings) short3 += " " + character + ":" + std::to_string(kWritings - here);
        }
        const double rate = static_cast<double>(three) / trials;
        std::printf("correct, written %s: three stars %.1f %% (fewer%s)\n", hand.name, 100 * rate, short3.c_str());
        EXPECT_GE(rate, 0.97) << hand.name;
    }
}

} // namespace
