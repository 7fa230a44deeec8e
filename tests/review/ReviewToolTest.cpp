/*
 * Runs the review command line tool inside the test process and checks its exit status, its output
 * and its messages. Simulating needs only a list of answers, while listing due cards reads a
 * record folder that the fixture fills through the review deck itself. Results go to the output
 * stream as JSON and complaints to the error stream, so the output can be parsed even when there
 * is a warning.
 */
#include "tools/quillora-review/ReviewTool.h"

#include "common/Profiles.h"
#include "review/ReviewDeck.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

// Both streams are captured in strings, so a test can tell what was printed as a result from what
// was printed as a complaint.
ToolRun runTool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = ReviewTool::run(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(ReviewToolTest, SimulatePrintsTheDaysAfterEachAnswer) {
    // good: S0 = 3.173 -> 3 days; good three days later -> 10.74 -> 11;
    // again eleven days later -> 2.19 -> 2; good two days later -> 6 (the
    // worked examples of the scheduler's tests carry the arithmetic).
    ToolRun run = runTool({"simulate", "--answers", "good,good,again,good"});
    EXPECT_EQ(run.status, ReviewTool::kOk) << run.err;
    EXPECT_EQ(run.out, "[3,11,2,6]\n");
    // The value may also follow an equals sign. A first easy answer starts at S0 = 15.69, which
    // rounds to 16 days.
    run = runTool({"simulate", "--answers=easy"});
    EXPECT_EQ(run.out, "[16]\n");
}

TEST(ReviewToolTest, BadCommandLinesAreRefused) {
    // Among the refusals: an empty item after a trailing comma, an option given twice, a date not
    // in the calendar, and an option that belongs to the other command.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"simulate"},
        {"simulate", "--answers", "good,maybe"},
        {"simulate", "--answers", "good,"},
        {"simulate", "--answers", ""},
        {"simulate", "--answers"},
        {"simulate", "--answers", "good", "--answers", "good"},
        {"due", "--today", "2026-02-30"},
        {"due", "--answers", "good"},
        {"due", "stray"},
        {"review"},
    };
    for (const auto& args : cases) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, ReviewTool::kUsage) << (args.empty() ? "" : args.back());
        EXPECT_FALSE(run.err.empty());
        // Nothing may reach the output on a refusal, or a caller could take it for a result.
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_EQ(runTool({"--help"}).status, ReviewTool::kOk);
}

class ReviewToolDue : public testing::Test {
protected:
    // Leaves two characters that were only studied and one that was written badly, all on 5 March.
    // The deck is local, so it is gone before the tool opens the same file.
    void SetUp() override {
        std::string error;
        auto deck = review::ReviewDeck::open(folder_.file("user_record.db3"), error);
        ASSERT_TRUE(deck) << error;
        const review::ReviewDay day = *review::ReviewDay::parse("2026-03-05");
        deck->noteStudied("上", {1, 1, 3, 1}, day);
        deck->noteStudied("下", {1, 1, 3, 2}, day);
        // One star counts as again, so the initial stability of 0.40 gives the shortest wait, one
        // day: due on 6 March.
        deck->noteWritten("山", {1, 2, 2, 1}, 1, day);
    }
    // The day is passed in, so the result does not change with the real date.
    ToolRun due(const std::string& today) { return runTool({"due", "--data", folder_.path(), "--today", today}); }

    TemporaryFolder folder_{"review-tool"};
};

TEST_F(ReviewToolDue, ListsTodaysSessionInOrder) {
    const ToolRun run = due("2026-03-07");
    ASSERT_EQ(run.status, ReviewTool::kOk) << run.err;
    const nlohmann::json cards = nlohmann::json::parse(run.out);
    ASSERT_EQ(cards.size(), 3u);
    // The card already answered and overdue since the 6th comes before the new ones, which follow
    // in the order of their places.
    EXPECT_EQ(cards[0]["character"], "山");
    EXPECT_EQ(cards[0]["kind"], "write");
    EXPECT_EQ(cards[0]["due"], "2026-03-06");
    EXPECT_EQ(cards[0]["new"], false);
    EXPECT_EQ(cards[1]["character"], "上");
    EXPECT_EQ(cards[1]["kind"], "recognise");
    EXPECT_EQ(cards[1]["new"], true);
    EXPECT_EQ(cards[2]["lesson"], 3);
    // Nothing is due on the day of the study.
    EXPECT_EQ(due("2026-03-05").out, "[]\n");
}

TEST_F(ReviewToolDue, FollowsTheFoldersDailyLimit) {
    folder_.write("settings.json", R"({"review_daily_limit": 2})");
    EXPECT_EQ(nlohmann::json::parse(due("2026-03-07").out).size(), 2u);
    // A limit of 0 does not mean an empty session: all three cards are listed.
    folder_.write("settings.json", R"({"review_daily_limit": 0})");
    EXPECT_EQ(nlohmann::json::parse(due("2026-03-07").out).size(), 3u);
    folder_.write("settings.json", "{not json");
    const ToolRun run = due("2026-03-07");
    // Unreadable settings cost only a warning; the session is still printed in full and the output
    // stays valid JSON.
    EXPECT_EQ(nlohmann::json::parse(run.out).size(), 3u);
    EXPECT_NE(run.err.find("settings.json"), std::string::npos);
}

TEST_F(ReviewToolDue, MissingOrDamagedRecordsGiveClearErrors) {
    TemporaryFolder empty{"review-tool-empty"};
    ToolRun run = runTool({"due", "--data", empty.path()});
    EXPECT_EQ(run.status, ReviewTool::kNotFound);
    EXPECT_NE(run.err.find("user_record.db3"), std::string::npos);
    // Asking for due cards must not create a database, or the next run would find an empty deck
    // instead of reporting a missing one.
    EXPECT_FALSE(std::filesystem::exists(empty.file("user_record.db3")));

    // Now the file exists but is no database, which has a status different from that of a missing
    // file.
    empty.write("user_record.db3", std::string(2048, '?'));
    run = runTool({"due", "--data", empty.path()});
    EXPECT_EQ(run.status, ReviewTool::kFailed);
    EXPECT_FALSE(run.err.empty());
    EXPECT_TRUE(run.out.empty());
}

TEST_F(ReviewToolDue, EachChildHasItsOwnDeckAndLimit) {
    std::string error;
    // The folder already holds the three cards from the fixture; they stay with the child who is
    // shown when no profile is named.
    auto profiles = common::Profiles::open(folder_.path(), error);
    ASSERT_TRUE(profiles) << error;
    const auto second = profiles->add("小红", "fox", error);
    ASSERT_TRUE(second) << error;
    const std::string hers = profiles->folderOf(*second);
    {
        // The block closes this deck before the tool opens the file. The folder's name is joined
        // directly to the file's, so it has to end in a separator.
        auto deck = review::ReviewDeck::open(hers + "user_record.db3", error);
        ASSERT_TRUE(deck) << error;
        deck->noteStudied("水", {1, 1, 4, 1}, *review::ReviewDay::parse("2026-03-05"));
    }
    // The temporary stream is destroyed at the end of the statement, which writes the file out
    // before the tool reads it.
    std::ofstream(hers + "settings.json") << R"({"review_daily_limit": 1})";
    const auto cardsOf = [&](const std::vector<std::string>& child) {
        std::vector<std::string> args = {"due", "--data", folder_.path(), "--today", "2026-03-07"};
        args.insert(args.end(), child.begin(), child.end());
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, ReviewTool::kOk) << run.err;
        std::vector<std::string> characters;
        for (const auto& card : nlohmann::json::parse(run.out)) characters.push_back(card["character"]);
        return characters;
    };
    EXPECT_EQ(cardsOf({}), (std::vector<std::string>{"山", "上", "下"}));
    EXPECT_EQ(cardsOf({"--profile", "小红"}), std::vector<std::string>{"水"});
    const ToolRun unknown = runTool({"due", "--data", folder_.path(), "--profile", "小白"});
    // An unknown name is a mistake in the command line, so it gets the usage status and not the
    // one for missing records.
    EXPECT_EQ(unknown.status, ReviewTool::kUsage);
    EXPECT_NE(unknown.err.find("no child called 小白"), std::string::npos) << unknown.err;
}

} // namespace
