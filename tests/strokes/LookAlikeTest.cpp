// A teacher marks a look-alike wrong and a good hand right: each character of
// a look-alike pair written for the other, carefully and sloppily, earns
// fewer than three stars; the same characters written correctly, with uneven
// halves, a slant and moved, earn three. The writings are generated from the
// very stroke data the judge matches against, so these rates measure
// robustness to synthetic noise; the held-out rates come from another data set.

#include "handwriting/ChildHand.h"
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

struct Pair {
    const char* first;
    const char* second;
    /// Whether the stroke data draws the two apart by more than a child's hand
    /// varies. 己 and 已 are drawn with the same strokes whose one difference,
    /// where the last stroke starts, is 48 units of the 1024 grid: less than a
    /// child's stroke ends wander, so the judge cannot tell them apart and
    /// their rate is printed, not held to the goal.
    bool toldApart = true;
};

// Each pair is tried both ways.
const Pair kPairs[] = {
    {"土", "士"}, {"末", "未"}, {"己", "已", false}, {"入", "人"}, {"夫", "天"}, {"由", "田"},
    {"目", "日"}, {"太", "大"}, {"玉", "王"},        {"本", "木"}, {"力", "刀"}, {"千", "干"},
    {"午", "牛"}, {"百", "白"}, {"贝", "见"},        {"申", "甲"}, {"体", "休"}, {"间", "问"},
    {"令", "今"}, {"右", "石"}, {"由", "甲"},        {"田", "申"},
};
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
        for (const Pair& pair : kPairs) {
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
    for (const Pair& pair : kPairs) characters[pair.first] = characters[pair.second] = true;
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
