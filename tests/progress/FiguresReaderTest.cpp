/*
 * Checks the figures read from a child's record folder: weeks, totals, books, minutes per day and
 * the characters forgotten most. Most tests write hand-made records into a folder of their own,
 * read them back as of a fixed day and compare the result with numbers known beforehand. The
 * others cover what a folder may hold instead: nothing, an older database, a write cut short by a
 * crash, or a file that is no database. The names of saved sheets are checked at the end, since
 * the time of saving is taken from them.
 */
#include "progress/FiguresReader.h"

#include "common/SheetName.h"
#include "progress/StudyClock.h"

#include "tests/support/HotJournal.h"
#include "tests/support/ProgressFixture.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using progress::Figures;
using progress::FiguresReader;
using progress_fixture::kFirstMonday;
using progress_fixture::kToday;

namespace {

class FiguresReaderTest : public testing::Test {
protected:
    // Records hold seconds while the figures are per local day, so another zone could move an
    // answer near midnight into the neighbouring day or week.
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }

    Figures read(const std::string& folder, int weeks = 2) {
        std::string error;
        const auto figures = FiguresReader::read(folder, kToday, weeks, error);
        // A failed read is reported here with its reason, and empty figures are returned instead
        // of dereferencing an empty optional. Callers therefore assert the sizes before they index
        // where the count matters.
        EXPECT_TRUE(figures) << error;
        return figures ? *figures : Figures{};
    }

    // GoogleTest builds a new fixture for each test, so no test sees the records another one
    // wrote.
    TemporaryFolder folder_{"progress"};
};

// The expected numbers are the ones worked out by hand in ProgressFixture.h.
TEST_F(FiguresReaderTest, WeeksOfTheHandMadeRecords) {
    progress_fixture::write(folder_.path());
    const Figures figures = read(folder_.path());
    EXPECT_EQ(figures.firstDay, kFirstMonday);
    EXPECT_EQ(figures.lastDay, kToday);
    ASSERT_EQ(figures.weeks.size(), 2u);
    struct Expected {
        int studied, writtenWell, remembered, answers, kept;
    };
    // One row per week, oldest first, in the order of the fields above: the first week has 2
    // review answers of which 1 was remembered, the second 3 and 2.
    const Expected expected[] = {{1, 2, 1, 2, 1}, {1, 1, 1, 3, 2}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const progress::Week& week = figures.weeks[i];
        EXPECT_EQ(week.monday, kFirstMonday + 7 * static_cast<int64_t>(i));
        EXPECT_EQ(week.studied, expected[i].studied);
        EXPECT_EQ(week.writtenWell, expected[i].writtenWell);
        EXPECT_EQ(week.remembered, expected[i].remembered);
        EXPECT_EQ(week.reviewAnswers, expected[i].answers);
        EXPECT_EQ(week.reviewRemembered, expected[i].kept);
    }
    // Retention is remembered answers over all answers, 1 / 2 and then 2 / 3. It is an optional,
    // and may be dereferenced here because both weeks have answers.
    EXPECT_DOUBLE_EQ(*figures.weeks[0].retention(), 0.5);
    EXPECT_DOUBLE_EQ(*figures.weeks[1].retention(), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(figures.retentionTarget, 0.9);
}

// A crash in the middle of a write leaves a hot journal that a read-only
// open cannot get past: the figures are those last committed.
TEST_F(FiguresReaderTest, ACrashInAWriteLeavesTheCommittedFigures) {
    progress_fixture::write(folder_.path());
    // Must be read before the journal is left behind, as it is the measure for the read after the
    // crash.
    const Figures before = read(folder_.path());
    ASSERT_TRUE(leaveHotJournal(folder_.file("user_record.db3")));
    const Figures after = read(folder_.path());
    ASSERT_EQ(after.weeks.size(), before.weeks.size());
    for (size_t i = 0; i < after.weeks.size(); ++i) {
        EXPECT_EQ(after.weeks[i].studied, before.weeks[i].studied) << i;
        EXPECT_EQ(after.weeks[i].reviewAnswers, before.weeks[i].reviewAnswers) << i;
    }
}

TEST_F(FiguresReaderTest, TotalsBooksTimeAndLapses) {
    progress_fixture::write(folder_.path());
    const Figures figures = read(folder_.path());
    // The totals reach beyond the two weeks asked for: those hold 2 + 3 = 5 answers with 1 + 2 = 3
    // remembered, against 6 and 4 here.
    EXPECT_EQ(figures.totals.studied, 4);
    EXPECT_EQ(figures.totals.writtenWell, 3);
    EXPECT_EQ(figures.totals.remembered, 3);
    EXPECT_EQ(figures.totals.learned, 6);
    EXPECT_EQ(figures.totals.reviewAnswers, 6);
    EXPECT_EQ(figures.totals.reviewRemembered, 4);

    ASSERT_EQ(figures.books.size(), 2u);
    EXPECT_EQ(figures.books[0].bookNo, 1);
    // The index is the number of stars, so this book has one sheet of one star and one of three.
    // Book 2 has no sheets and gets no entry at all, which is why book 3 follows directly.
    EXPECT_EQ(figures.books[0].sheetsByStars, (std::array<int, 4>{0, 1, 0, 1}));
    EXPECT_EQ(figures.books[1].bookNo, 3);
    EXPECT_EQ(figures.books[1].sheetsByStars, (std::array<int, 4>{1, 0, 1, 0}));

    ASSERT_EQ(figures.days.size(), 10u);
    // One entry for each day from the first Monday to today, 7 + 3 = 10; a day without work stays
    // in the list with 0 so that the index remains the distance from the Monday.
    const int minutes[] = {0, 6, 4, 1, 0, 0, 0, 0, 7, 1};
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(figures.days[i].day, kFirstMonday + static_cast<int64_t>(i));
        EXPECT_EQ(figures.days[i].minutes, minutes[i]) << "1 March + " << i;
    }

    ASSERT_EQ(figures.mostLapsed.size(), 2u);
    EXPECT_EQ(figures.mostLapsed[0].character, "口");
    EXPECT_EQ(figures.mostLapsed[0].lapses, 4);
    // The four numbers are the place of the character's card; compared as one array, a mismatch
    // shows them together.
    EXPECT_EQ((std::array<int, 4>{figures.mostLapsed[0].bookNo, figures.mostLapsed[0].bookType,
                                  figures.mostLapsed[0].catalogIndex, figures.mostLapsed[0].fontIndex}),
              (std::array<int, 4>{1, 1, 2, 3}));
    EXPECT_EQ(figures.mostLapsed[1].character, "人");
    EXPECT_EQ(figures.mostLapsed[1].lapses, 3);
    EXPECT_EQ(figures.mostLapsed[1].bookType, 1) << "the place of the card forgotten most";
}

TEST_F(FiguresReaderTest, TheAppsOwnCountOfTimeWinsWhereItHasOne) {
    progress_fixture::write(folder_.path());
    std::string error;
    // 9 March: counted 25 minutes and a half; 10 March counted twice, 90 s in all;
    // a damaged day of more seconds than a day has counts as the whole day.
    ASSERT_TRUE(progress::StudyClock::add(folder_.path(), kFirstMonday + 8, 1530, error)) << error;
    // Two calls for the same day add up: 60 + 30 = 90 s, shown as 2 minutes.
    ASSERT_TRUE(progress::StudyClock::add(folder_.path(), kFirstMonday + 9, 60, error)) << error;
    ASSERT_TRUE(progress::StudyClock::add(folder_.path(), kFirstMonday + 9, 30, error)) << error;
    ASSERT_TRUE(progress::StudyClock::add(folder_.path(), kFirstMonday + 5, 90000, error)) << error;
    const Figures figures = read(folder_.path());
    // Only the three counted days differ from the estimates made from the records: 1530 s is 25.5
    // and becomes 26 instead of 7, 90 s becomes 2 instead of 1, and 90000 s is cut to 86400 s, or
    // 1440 minutes. The other days keep their estimates.
    const int minutes[] = {0, 6, 4, 1, 0, 24 * 60, 0, 0, 26, 2};
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(figures.days[i].minutes, minutes[i]) << "1 March + " << i;
}

TEST_F(FiguresReaderTest, AWeekAgoTheSameRecordsShowOnlyWhatCameBefore) {
    progress_fixture::write(folder_.path());
    std::string error;
    // Today is now the Wednesday of the first week, so later records in the same folder must not
    // count.
    const auto figures = FiguresReader::read(folder_.path(), kFirstMonday + 2, 1, error);
    ASSERT_TRUE(figures) << error;
    ASSERT_EQ(figures->weeks.size(), 1u);
    EXPECT_EQ(figures->weeks[0].studied, 1);
    EXPECT_EQ(figures->weeks[0].writtenWell, 2);
    EXPECT_EQ(figures->weeks[0].reviewAnswers, 1) << "the answer of the 4th is after today";
    // The days stop at today, not at the end of the week: Monday to Wednesday.
    ASSERT_EQ(figures->days.size(), 3u);
}

TEST_F(FiguresReaderTest, OnlyTheTenMostLapsedTheMostFirst) {
    progress_fixture::createTables(folder_.path());
    sqlite3* db = nullptr;
    sqlite3_open(folder_.file("user_record.db3").c_str(), &db);
    const char* characters[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "百", "千"};
    std::string sql;
    // Lapses run from 1 to 12 except that the sixth card has none. That leaves eleven candidates
    // for ten places: 12 down to 7, then 5 down to 2, so the card with a single lapse drops out.
    for (int i = 0; i < 12; ++i)
        sql +=
            progress_fixture::card(characters[i], 1, progress_fixture::at(1, 9, 0), i == 5 ? 0 : i + 1, 1, 1, 1, i + 1);
    progress_fixture::exec(db, sql);
    sqlite3_close(db);
    const Figures figures = read(folder_.path());
    ASSERT_EQ(figures.mostLapsed.size(), 10u);
    EXPECT_EQ(figures.mostLapsed.front().character, "千");
    EXPECT_EQ(figures.mostLapsed.front().lapses, 12);
    EXPECT_EQ(figures.mostLapsed.back().character, "二") << "一 has the fewest; 六 none";
    EXPECT_EQ(figures.mostLapsed.back().fontIndex, 2);
}

TEST_F(FiguresReaderTest, FoldersWithoutRecordsShowNothing) {
    // No database at all (a child who has not started), and one from before
    // the review and the grades, with a sheet.
    TemporaryFolder older("progress-older");
    SqliteManager records(older.path());
    ASSERT_TRUE(records.openOrCreateSqliteDatebase() && records.createTable_record_game560() &&
                records.createTable_font_game560());
    ASSERT_TRUE(records.insertRecord_game560("x", 1, 2, 1));
    ASSERT_TRUE(records.insertFont_game560(1, 1, progress_fixture::sheet(9, 8, 0)));
    records.closeDataBase();
    for (const std::string& folder : {folder_.path(), older.path()}) {
        SCOPED_TRACE(folder);
        const Figures figures = read(folder);
        ASSERT_EQ(figures.weeks.size(), 2u);
        // The old sheet falls in this week, yet without a grade it cannot count as written well.
        EXPECT_EQ(figures.weeks[1].studied + figures.weeks[1].writtenWell + figures.weeks[1].reviewAnswers, 0);
        // With no answers there is nothing to divide by, so retention is empty rather than 0.
        EXPECT_FALSE(figures.weeks[1].retention());
        EXPECT_EQ(figures.totals.learned, 0);
        EXPECT_TRUE(figures.books.empty());
        EXPECT_TRUE(figures.mostLapsed.empty());
    }
    EXPECT_EQ(read(older.path()).days[8].minutes, 1) << "the old sheet still counts as time";
    EXPECT_FALSE(std::filesystem::exists(folder_.file("user_record.db3"))) << "reading creates nothing";
}

TEST_F(FiguresReaderTest, BadInputIsRefusedWithAReason) {
    std::string error;
    // The range is 1 to kMostWeeks. It is enforced even though this folder has no records, which
    // by itself is no error.
    for (int weeks : {0, -1, FiguresReader::kMostWeeks + 1}) {
        EXPECT_FALSE(FiguresReader::read(folder_.path(), kToday, weeks, error)) << weeks;
        EXPECT_NE(error.find("weeks"), std::string::npos);
    }
    folder_.write("user_record.db3", "this is not a database, but a child's diary");
    // Cleared so that the text searched for below cannot be left over from the loop.
    error.clear();
    EXPECT_FALSE(FiguresReader::read(folder_.path(), kToday, 2, error));
    EXPECT_NE(error.find("user_record.db3"), std::string::npos) << error;
}

TEST(SheetName, ReadsOnlyTheAppsSheetNames) {
    // The name must match as a whole, with digits only in the first number, which is the time of
    // saving. A folder in front is ignored, and a number too big for 64 bits is refused instead of
    // wrapping round.
    const struct {
        const char* path;
        std::optional<int64_t> seconds;
    } cases[] = {
        {"image_1803859200_7.png", 1803859200},
        {"/home/child/.local/share/quillora/image_12_100.png", 12},
        {"image_12_1.png.row.json", std::nullopt},
        {"image_12_1.pngx", std::nullopt},
        {"image_-5_1.png", std::nullopt},
        {"image_12.png", std::nullopt},
        {"image_+12_1.png", std::nullopt},
        {"image_ 12_1.png", std::nullopt},
        {"image_99999999999999999999_1.png", std::nullopt},
        {"photo.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(common::SheetName::savedAt(c.path), c.seconds) << c.path;
}

} // namespace
