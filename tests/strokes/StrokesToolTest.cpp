/*
 * Drives the strokes command line tool inside the test process, through its run function, and
 * checks the exit status, the printed text and the error text. Each test starts with a fresh
 * folder holding a medians file for two characters; the helpers write JSON beside it and hand its
 * path to the tool. Both streams are emptied before each run, so an assertion sees the latest run
 * alone. The statuses asserted are 0 for success, 1 for a character without medians, 2 for
 * unusable input or arguments, and 3 for a medians file that is missing.
 */
#include "tools/quillora-strokes/StrokesTool.h"

#include "strokes/MedianFile.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// 人 as two straight strokes, enough for the tool's paths.
const strokes::CharacterMedians kPerson = {{{483, 736}, {72, 95}}, {{474, 477}, {986, 90}}};
// A second entry in the medians file, so that recognition has a worse candidate to rank below the
// best one.
const strokes::CharacterMedians kOne = {{{100, 440}, {930, 440}}};

class StrokesToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its medians.
        ASSERT_TRUE(strokes::MedianFile::write(medians_, {{U'人', kPerson}, {U'一', kOne}}, error)) << error;
    }

    // medians_ is the default path; a --medians option in args takes its place, as the status 3
    // cases show.
    int run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return StrokesTool::run(args, medians_, out_, err_);
    }

    // Overwrites the same writing.json on each call and returns the exit status; the texts stay in
    // out_ and err_ until the next run.
    int grade(const std::string& json) {
        folder_.write("writing.json", json);
        return run({"grade", folder_.file("writing.json")});
    }

    int recognise(const std::string& json) {
        folder_.write("writing.json", json);
        return run({"recognise", folder_.file("writing.json")});
    }

    TemporaryFolder folder_;
    // Must stay below folder_: members are initialised in declaration order, and this initialiser
    // calls folder_.file().
    const std::string medians_ = folder_.file("medians.bin");
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(StrokesToolTest, GradePrintsOneVerdictPerStrokeAndTheStars) {
    // The first stroke has three points where its median has two, and ends at (80, 100) instead of
    // (72, 95); small deviations like these still earn 3 stars.
    EXPECT_EQ(grade(R"({"char": "人", "strokes": [[[480, 730], [300, 450], [80, 100]], [[470, 470], [980, 95]]]})"), 0);
    EXPECT_EQ(out_.str(), "{\"char\": \"人\", \"expected\": 2, \"strokes\": [{\"ok\": true}, {\"ok\": true}], "
                          "\"stars\": 3}\n");
    // The second stroke has the exact points of its median in reverse, so the direction alone is
    // wrong, which costs one star.
    EXPECT_EQ(grade(R"({"char": "人", "strokes": [[[483, 736], [72, 95]], [[986, 90], [474, 477]]]})"), 0);
    EXPECT_EQ(out_.str(), "{\"char\": \"人\", \"expected\": 2, \"strokes\": [{\"ok\": true}, "
                          "{\"ok\": false, \"why\": \"direction\"}], \"stars\": 2}\n");
    // An empty list is valid input: status 0 and no verdicts, while the expected count is still
    // reported.
    EXPECT_EQ(grade(R"({"char": "人", "strokes": []})"), 0);
    EXPECT_EQ(out_.str(), "{\"char\": \"人\", \"expected\": 2, \"strokes\": [], \"stars\": 0}\n");
}

TEST_F(StrokesToolTest, MediansPrintsTheExpectedStrokesInTheGradeForm) {
    EXPECT_EQ(run({"medians", "人"}), 0);
    EXPECT_EQ(out_.str(), "{\"char\": \"人\", \"strokes\": [[[483, 736], [72, 95]], [[474, 477], [986, 90]]]}\n");
}

TEST_F(StrokesToolTest, ExitStatusSaysWhatWentWrong) {
    // Status 1 is for well-formed input naming a character the medians file lacks; malformed input
    // gives 2. Every failure must leave the output stream empty and explain itself on the error
    // stream.
    const struct {
        const char* name;
        const char* json; // nullptr: a file that does not exist
        int status;
    } files[] = {
        {"unknown character", R"({"char": "永", "strokes": []})", 1},
        {"not JSON", "{\"char\": ", 2},
        {"no strokes list", R"({"char": "人"})", 2},
        {"two characters", R"({"char": "人人", "strokes": []})", 2},
        {"a point of one number", R"({"char": "人", "strokes": [[[1, 2], [3]]]})", 2},
        {"a point of text", R"({"char": "人", "strokes": [[["a", 2]]]})", 2},
        {"an empty stroke", R"({"char": "人", "strokes": [[]]})", 2},
        {"missing file", nullptr, 2},
    };
    for (const auto& f : files) {
        // A null json bypasses grade(), which would create the file, and names a path that is
        // never written.
        const int status = f.json ? grade(f.json) : run({"grade", folder_.file("nowhere.json")});
        EXPECT_EQ(status, f.status) << f.name;
        EXPECT_EQ(out_.str(), "") << f.name;
        EXPECT_NE(err_.str(), "") << f.name;
    }
    EXPECT_EQ(run({"medians", "永"}), 1);
    EXPECT_EQ(run({"medians"}), 2);
    EXPECT_EQ(run({"draw", "人"}), 2);
    EXPECT_EQ(run({"medians", "人", "--medians", folder_.file("none.bin")}), 3);
    EXPECT_NE(err_.str().find("none.bin"), std::string::npos) << err_.str();
}

TEST_F(StrokesToolTest, RecognisePrintsTheCandidatesBestFirst) {
    // 人 with its strokes swapped and the second drawn backwards.
    ASSERT_EQ(recognise(R"({"strokes": [[[980, 95], [700, 210], [470, 470]], [[480, 730], [80, 100]]]})"), 0)
        << err_.str();
    const std::string printed = out_.str();
    // rfind from position 0 can match only at the start, so this is a prefix check. The score is
    // compared up to "0." and its digits are left open.
    EXPECT_EQ(printed.rfind("{\"candidates\": [{\"char\": \"人\", \"score\": 0.", 0), 0u) << printed;
    EXPECT_NE(printed.find("}, {\"char\": \"一\", \"score\": 0."), std::string::npos) << printed;
    EXPECT_EQ(printed.back(), '\n');

    // No strokes at all is a valid question with no candidates, whereas a stroke without points is
    // refused in the next test.
    EXPECT_EQ(recognise(R"({"strokes": []})"), 0);
    EXPECT_EQ(out_.str(), "{\"candidates\": []}\n");
    EXPECT_EQ(recognise(R"({"char": "一", "strokes": [[[120, 450], [900, 430]]]})"), 0) << "a char is ignored";
    EXPECT_EQ(out_.str().rfind("{\"candidates\": [{\"char\": \"一\", \"score\": ", 0), 0u) << out_.str();
}

TEST_F(StrokesToolTest, RecogniseRefusesWhatIsNoWriting) {
    // In [[1, 2]] the one stroke has the plain numbers 1 and 2 where points belong. 1e999 is valid
    // JSON syntax but exceeds the largest double, about 1.8e308.
    const struct {
        const char* name;
        const char* json; // nullptr: a file that does not exist
    } files[] = {
        {"not JSON", "{\"strokes\": [[[1, 2]]"},
        {"a list, not an object", "[[[1, 2]]]"},
        {"no strokes", R"({"char": "人"})"},
        {"strokes not a list", R"({"strokes": {"1": [[1, 2]]}})"},
        {"a stroke that is a point", R"({"strokes": [[1, 2]]})"},
        {"an empty stroke", R"({"strokes": [[[1, 2]], []]})"},
        {"a point of three numbers", R"({"strokes": [[[1, 2, 3]]]})"},
        {"a point of text", R"({"strokes": [[["1", 2]]]})"},
        {"a point past the double range", R"({"strokes": [[[1e999, 2]]]})"},
        {"missing file", nullptr},
    };
    for (const auto& f : files) {
        const int status = f.json ? recognise(f.json) : run({"recognise", folder_.file("nowhere.json")});
        EXPECT_EQ(status, 2) << f.name;
        EXPECT_EQ(out_.str(), "") << f.name;
        EXPECT_NE(err_.str(), "") << f.name;
    }
    EXPECT_EQ(run({"recognise"}), 2);
    // A well-formed writing, so that status 3 can come only from the absent medians file.
    folder_.write("writing.json", R"({"strokes": [[[1, 2]]]})");
    EXPECT_EQ(run({"recognise", folder_.file("writing.json"), "--medians", folder_.file("none.bin")}), 3);
    EXPECT_NE(err_.str().find("none.bin"), std::string::npos) << err_.str();
}

} // namespace
