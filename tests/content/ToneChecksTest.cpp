// The made-up syllables' tone: the shaper moves a voice's periods to each
// tone's contour, and the review's own rules reject contours that do not
// carry their tone (hand-made frames).

#include "tools/fayin/PitchTracker.h"
#include "tools/fayin/ToneShaper.h"
#include "tools/quillora-content/StrokeNameReview.h"
#include "tools/quillora-content/SyllableToneReview.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Samples per second for the generated voice, the shaper and the tracker alike. Lengths in samples
// come from it: 0.6 s of voice is 19200 samples.
constexpr int kRate = 32000;

// A buzzing vowel-like voice at a steady pitch, with a soft onset.
std::vector<float> steadyVoice(double hz, double seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // The phase counts periods and grows by hz / kRate for each sample. At 360 Hz that is
        // 0.01125, so one period lasts about 88.9 samples; summing a fraction keeps the pitch
        // exact where a whole number of samples could not.
        phase += hz / kRate;
        const double p = phase - std::floor(phase);
        // Within a period the pulse starts at full height and decays to e^-12, so each period has
        // one clear peak to find. The cosine swings three times per period, which gives the buzz
        // an overtone colour.
        const double pulse = std::exp(-p * 12.0) * std::cos(2 * 3.14159265 * 3 * p);
        // The onset grows linearly over the first 0.02 s, which is 640 samples: sample 320 is at
        // half strength, and from sample 640 on the factor stays at 1.
        out[i] = static_cast<float>(0.5 * pulse * std::min(1.0, static_cast<double>(i) / (0.02 * kRate)));
    }
    return out;
}

// Frames every 10 ms, each given pitch held for three of them.
std::vector<std::pair<double, double>> framesOf(std::initializer_list<double> hz) {
    std::vector<std::pair<double, double>> out;
    double t = 0;
    for (const double f : hz) {
        for (int i = 0; i < 3; ++i) {
            // The time moves on before it is stored, so the first frame lies at 0.01 s, not at 0.
            // Twelve pitches make 36 frames ending at about 0.36 s.
            out.emplace_back(t += 0.01, f);
        }
    }
    return out;
}

// Measured with the builder's own tracker: a check of the shaping, not of the
// tracker (the package review hears the built syllables with aubio).
TEST(ToneShaper, MovesASteadyVoiceToEachTonesContour) {
    const content::ToneShaper shaper(kRate, 360);
    const auto voice = steadyVoice(360, 0.6);
    const struct {
        int tone;
        // Bounds in semitones on the change from early to late in the syllable, negative for a
        // fall: tone 1 may drift by one at most, tone 2 must climb 4 to 9, tone 4 must drop 8 to
        // 14.
        double minRise, maxRise;
    } cases[] = {{1, -1, 1}, {2, 4, 9}, {4, -14, -8}};
    for (const auto& c : cases) {
        const auto shaped = shaper.shape(voice, c.tone);
        ASSERT_TRUE(shaped) << c.tone;
        ASSERT_EQ(shaped->size(), voice.size()) << "the syllable keeps its length";
        const auto frames = content::PitchTracker(kRate).track(*shaped);
        std::vector<double> hz;
        for (const auto& f : frames) {
            // A frame without a pitch has hz 0 and is left out, since the logarithm of a ratio
            // with zero has no use as a rise.
            if (f.hz > 0) hz.push_back(f.hz);
        }
        // Stops the test when too few voiced frames are left, which also keeps the indexes below
        // inside the vector.
        ASSERT_GT(hz.size(), 40u) << c.tone;
        // Compares the pitch a tenth of the way in with the one at nine tenths, so the unsteady
        // edges don't count. Twelve times log2 of the ratio gives semitones: 360 Hz to 480 Hz
        // would be about 4.98, inside tone 2's bounds.
        const double rise = 12 * std::log2(hz[hz.size() * 9 / 10] / hz[hz.size() / 10]);
        EXPECT_GE(rise, c.minRise) << "tone " << c.tone;
        EXPECT_LE(rise, c.maxRise) << "tone " << c.tone;
    }
    EXPECT_FALSE(shaper.shape(std::vector<float>(kRate / 2, 0.0f), 4)) << "silence has no periods to move";
}

TEST(SyllableToneReview, RejectsContoursThatDoNotCarryTheirTone) {
    const struct {
        const char* syllable;
        std::initializer_list<double> hz;
        bool carries;
    } cases[] = {
        {"xiu1", {360, 361, 360, 362, 361, 360, 359, 361, 360, 360, 361, 360}, true},
        {"xiu1", {280, 290, 300, 310, 320, 330, 340, 350, 360, 370, 380, 390}, false}, // bent upward
        {"xiang2", {240, 238, 245, 255, 270, 285, 300, 315, 330, 340, 345, 350}, true},
        {"xiang2", {300, 302, 305, 308, 312, 315, 318, 320, 322, 325, 328, 330}, false}, // 1.7 semitones
        {"lian4", {380, 385, 380, 360, 330, 300, 270, 250, 230, 215, 205, 200}, true},
        {"lian4", {240, 240, 238, 236, 235, 234, 233, 232, 232, 233, 234, 233}, false}, // level
        {"mou3", {240, 230, 215, 200, 190, 185, 185, 190, 200, 210, 215, 220}, true},
        {"mou3", {240, 235, 230, 225, 220, 215, 212, 210, 208, 206, 205, 204}, false}, // falls, never rises
        {"yo1", {96, 97, 96, 97, 96, 97, 96, 97, 96, 97, 96, 97}, false},              // another voice's range
    };
    for (const auto& c : cases) {
        // Each listed pitch becomes three frames, and an empty problem text means the tone is
        // carried. The 96 Hz voice of yo1 is level, as tone 1 should be, but lies below the 150 to
        // 450 range passed here.
        const auto heard = content::SyllableToneReview::contourOf(c.syllable, framesOf(c.hz));
        EXPECT_EQ(content::SyllableToneReview::toneProblem(heard, 150, 450).empty(), c.carries) << c.syllable;
    }
    // Nine frames without any pitch must be reported as a problem, not pass for want of anything
    // to object to.
    EXPECT_FALSE(content::SyllableToneReview::toneProblem(
                     content::SyllableToneReview::contourOf("xiu1", framesOf({0, 0, 0})), 150, 450)
                     .empty());
}

// 山 is shown with 竖弯 where the table has 竖折, so one character and one stroke differ; 四 agrees in
// full. 刀 has no row in the table and so isn't among the two checked characters.
TEST(StrokeNameReview, CountsEveryCharacterShownOtherwise) {
    content::StrokeNameReview review({{"山", "结构：独体结构<br>笔顺：竖、竖弯、竖"},
                                      {"四", "结构：全包围结构<br>笔顺：竖、横折、撇、竖弯、横"},
                                      {"刀", "笔顺：横折钩、撇"}},
                                     {"山", "四", "刀"});
    EXPECT_FALSE(review.run(content::TextFile::fromText(
        "checked.txt", "# table\n山 独体结构 竖、竖折、竖\n四 全包围结构 竖、横折、撇、竖弯、横\n")));
    EXPECT_EQ(review.figures().checkedCharacters, 2u);
    EXPECT_EQ(review.figures().charactersOtherwise, 1u);
    EXPECT_EQ(review.figures().strokesOtherwise, 1u);
    EXPECT_EQ(review.figures().withoutStructure, 1u); // 刀
    EXPECT_EQ(review.problems().size(), 2u);
}

TEST(StrokeNameReview, AMalformedTableIsAProblemNamingItsLine) {
    // The text shown for 山 agrees with the table's first row, so the second row, which lacks its
    // strokes, is left as the one thing to report.
    content::StrokeNameReview review({{"山", "结构：独体结构<br>笔顺：竖、竖折、竖"}}, {"山"});
    EXPECT_FALSE(review.run(content::TextFile::fromText("checked.txt", "山 独体结构 竖、竖折、竖\n山 独体结构\n")));
    // An assertion rather than an expectation, because the next check reads the first element.
    ASSERT_EQ(review.problems().size(), 1u);
    EXPECT_NE(review.problems()[0].find("checked.txt:2"), std::string::npos) << review.problems()[0];
}

} // namespace
