// How an English marker of an unfit topic finds a dictionary sense: a whole
// word whatever its case, with the regular endings of English, a stem where
// the marker says so, an acronym only in capitals, and harmless phrases
// taken out first.

#include "tools/contentlib/Fitness.h"

#include <gtest/gtest.h>

namespace {

TEST(Fitness, EnglishMarkersMatchWholeWordsWhateverTheirCase) {
    const struct {
        const char* marker;
        const char* sense;
        bool matches;
    } cases[] = {
        // Case does not hide a marker, at the start of a sense or inside it.
        {"war", "War of the Roses", true},
        {"god", "God", true},
        {"god", "the kitchen god", true},
        // The regular endings belong to the word...
        {"war", "the wars of the states", true},
        {"kill", "a killer whale", true},
        {"kill", "killed in action", true},
        {"kidnap", "kidnapped", true},
        {"rob", "to be robbed", true},
        {"die", "he died", true},
        {"torture", "torturing", true},
        {"torture", "tortured", true},
        // ...nothing else: a marker no longer catches a longer word.
        {"war", "warm", false},
        {"war", "to hawk one's wares", false},
        {"tax", "taxes", true},
        {"war", "a warranty", false},
        {"tax", "to take a taxi", false},
        {"demon", "to demonstrate", false},
        {"grave", "gravel", false},
        {"lust", "lustrous", false},
        {"sex", "a sextant", false},
        {"steal", "stealthily", false},
        {"to stab", "to stabilize", false},
        {"rob", "a robin", false},
        {"die", "a diet", false},
        // Nor the end of a longer word.
        {"war", "awkward", false},
        {"war", "a reward", false},
        // A stem ends where the marker says.
        {"strangl*", "to strangle", true},
        {"strangl*", "strangling", true},
        {"strangl*", "strangulation", false},
        {"strangu*", "strangulation", true},
        {"porn*", "Pornography", true},
        {"porn*", "unpornographic", false},
        // An acronym keeps its case.
        {"AIDS", "AIDS patient", true},
        {"AIDS", "teaching aids", false},
        // A marker that starts or ends with no letter needs no boundary there.
        {"(law)", "contract (law)", true},
        {"(law)", "(Law)", true},
        {"(Internet", "(Internet slang) to like", true},
        // A typographic apostrophe is an apostrophe.
        {"wipe one's ass", "(lit.) to wipe one’s ass", true},
        // Several words are matched together.
        {"beat up", "to Beat Up sb", true},
        {"beat up", "to beat upwards", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(content::Fitness::mentionsWord(c.sense, c.marker), c.matches) << c.marker << " in " << c.sense;
        const content::Fitness fitness({c.marker}, {"战争"});
        EXPECT_EQ(fitness.unfitSense(c.sense), c.matches) << c.marker << " in " << c.sense;
    }
}

TEST(Fitness, HarmlessPhrasesAreTakenOutWhateverTheirCase) {
    const content::Fitness fitness({"die", "tomb", "romance"}, {"战争"},
                                   {"die out", "Tomb Sweeping", "Romance of the Three Kingdoms"});
    EXPECT_FALSE(fitness.unfitSense("to Die Out (of a fire)"));
    EXPECT_FALSE(fitness.unfitSense("Pure Brightness Festival or tomb sweeping day"));
    EXPECT_FALSE(fitness.unfitSense("a hero of the Romance of the Three Kingdoms"));
    // The harmless phrase hides only itself.
    EXPECT_TRUE(fitness.unfitSense("to die out (of hope)/to die for"));
    EXPECT_EQ(fitness.unfitMarker("the tomb of a king"), "tomb");
}

TEST(Fitness, LabelsOfNoStandardSenseAreFoundWhateverTheirCase) {
    const struct {
        const char* sense;
        bool nonStandard;
    } cases[] = {
        {"(slang) to brag", true},  {"Slang for a fool", true},
        {"abbr. for 太阳穴", true}, {"(Internet slang) to like", true},
        {"variant of 个", true},    {"slanguage", false},
        {"a dialect word", true},   {"sun", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(content::Fitness::nonStandardSense(c.sense), c.nonStandard) << c.sense;
    }
}

} // namespace
