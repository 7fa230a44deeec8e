/*
 * Exercises the review deck on a real SQLite file in a temporary folder: how studied and written
 * characters become cards, which cards a session offers, and how answers are scheduled and logged.
 * Most tests drive the deck through its public calls and then read the rows over a second
 * connection, so they depend on the table and column names as well. Days are passed in explicitly,
 * which keeps the results independent of the clock. The last tests cover damaged, foreign and
 * locked databases, where calls must report failure and leave the existing data alone.
 */
#include "review/ReviewDeck.h"

#include "review/FsrsScheduler.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using review::Card;
using review::CardKind;
using review::CardPlace;
using review::Rating;
using review::ReviewDay;
using review::ReviewDeck;

namespace {

// Day 20517 is 2026-03-05. The tests use only distances from it, so the weekday plays no part.
constexpr ReviewDay kMonday{20517};

// Negative distances are allowed and give earlier days.
ReviewDay later(int days) {
    return ReviewDay{kMonday.number + days};
}

/// A raw connection beside the deck's, to look at the rows and to provoke faults.
class Sql {
public:
    // sqlite3_open creates the file if it is missing, which lets a test set up tables before the
    // deck first opens it.
    explicit Sql(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~Sql() { sqlite3_close(db_); }
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // First column of the first row as an integer. A query that fails or finds no row gives -1,
    // which none of the expected values here equals.
    int64_t number(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        int64_t value = -1;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        // Needed on every path: an open statement can hold a read lock and keep sqlite3_close from
        // closing. Finalizing null does nothing.
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

class ReviewDeckTest : public ::testing::Test {
protected:
    // Returns the deck by value. In "deck = open()" the new deck is opened while the old one still
    // exists, and only then replaces it.
    ReviewDeck open() {
        std::string error;
        auto deck = ReviewDeck::open(path_, error);
        EXPECT_TRUE(deck) << error;
        return std::move(*deck);
    }
    std::vector<std::string> characters(const std::vector<Card>& cards) {
        std::vector<std::string> result;
        for (const Card& card : cards) result.push_back(card.character);
        return result;
    }

    TemporaryFolder folder_{"review-deck"};
    // Has to stay below folder_, since members are initialised in the order of declaration and
    // this one uses the folder.
    std::string path_ = folder_.file("user_record.db3");
};

TEST_F(ReviewDeckTest, SameCharacterInTwoBooksMakesOneCardPerKind) {
    ReviewDeck deck = open();
    EXPECT_TRUE(deck.noteStudied("人", {1, 1, 2, 3}, kMonday));
    EXPECT_TRUE(deck.noteStudied("人", {4, 1, 7, 1}, later(1)));
    EXPECT_TRUE(deck.noteWritten("人", {1, 2, 2, 3}, 3, kMonday));
    EXPECT_TRUE(deck.noteWritten("人", {5, 2, 1, 1}, 2, later(1)));
    // Reopening (as every scene does) keeps what was there.
    deck = open();
    Sql sql(path_);
    // Four notes for one character leave one card of each kind. The recognise card keeps the place
    // of its first note, book 1 and not 4.
    EXPECT_EQ(sql.number("select count(*) from t_review_card"), 2);
    EXPECT_EQ(sql.number("select book_no from t_review_card where kind = 1"), 1);
    EXPECT_EQ(sql.number("select reps from t_review_card where kind = 2"), 2);
    // Both rows come from the written sheets; noting a character as studied logs nothing.
    EXPECT_EQ(sql.number("select count(*) from t_review_log"), 2);
}

TEST_F(ReviewDeckTest, NewCardsWaitADayAndComeAfterTheDueOnes) {
    ReviewDeck deck = open();
    deck.noteStudied("大", {1, 1, 1, 1}, kMonday);
    EXPECT_TRUE(deck.session(kMonday, 20).empty());
    deck.noteStudied("小", {1, 1, 1, 2}, kMonday);
    deck.noteWritten("口", {1, 2, 1, 1}, 1, kMonday);   // again: due tomorrow
    deck.noteWritten("手", {1, 2, 1, 2}, 0, later(-3)); // again, three days earlier: most overdue
    deck.noteWritten("山", {1, 2, 1, 3}, 3, kMonday);   // good: due in three days

    // Two days on, 手 was due on day -2 and 口 on day 1, so they come first, the most overdue
    // leading. 山 is due on day 3 and stays out; the new cards follow in the order they were noted.
    const std::vector<Card> session = deck.session(later(2), 20);
    EXPECT_EQ(characters(session), (std::vector<std::string>{"手", "口", "大", "小"}));
    EXPECT_FALSE(session[0].isNew);
    EXPECT_EQ(session[0].kind, CardKind::Write);
    EXPECT_TRUE(session[2].isNew);
    EXPECT_EQ(session[2].kind, CardKind::Recognise);
    EXPECT_EQ(session[2].place.fontIndex, 1);
    // The limit keeps the due cards first.
    EXPECT_EQ(characters(deck.session(later(2), 1)), (std::vector<std::string>{"手"}));
    // Four cards are waiting, but the count stops at the limit of 3.
    EXPECT_EQ(deck.dueCount(later(2), 3), 3);
}

TEST_F(ReviewDeckTest, DailyLimitCountsTodaysReviewAnswersOnly) {
    ReviewDeck deck = open();
    for (const char* character : {"一", "二", "三", "四", "五"}) deck.noteStudied(character, {1, 1, 1, 1}, kMonday);
    const ReviewDay day = later(1);
    std::vector<Card> session = deck.session(day, 3);
    ASSERT_EQ(session.size(), 3u);
    EXPECT_TRUE(deck.answer(session[0].id, Rating::Good, day));
    EXPECT_TRUE(deck.answer(session[1].id, Rating::Again, day));
    EXPECT_EQ(deck.answeredToday(day), 2);
    // Limit 3 less two answers leaves one place, and 三 is the next card not yet answered.
    EXPECT_EQ(characters(deck.session(day, 3)), (std::vector<std::string>{"三"}));
    // A sheet saved in the textbook is not a review answer.
    deck.noteWritten("六", {1, 2, 1, 1}, 3, day);
    EXPECT_EQ(deck.answeredToday(day), 2);
    // The written sheet takes nothing from the day's allowance: 3 - 2 still leaves 1.
    EXPECT_EQ(deck.dueCount(day, 3), 1);
    // Tomorrow brings back the card answered again before the new ones.
    EXPECT_EQ(characters(deck.session(later(2), 2)), (std::vector<std::string>{"二", "三"}));
}

TEST_F(ReviewDeckTest, AnswersAreScheduledAndLogged) {
    ReviewDeck deck = open();
    deck.noteStudied("木", {2, 1, 3, 4}, kMonday);
    // at(0) throws on an empty session, which fails the test instead of reading past the end.
    const Card card = deck.session(later(1), 20).at(0);
    ASSERT_TRUE(deck.answer(card.id, Rating::Good, later(1)));
    Sql sql(path_);
    // A new card answered good: S = w2 = 3.173, due in three days.
    EXPECT_EQ(sql.number("select due_day from t_review_card"), later(4).number);
    EXPECT_EQ(sql.number("select interval from t_review_log"), 3);
    EXPECT_EQ(sql.number("select day from t_review_log"), later(1).number);
    EXPECT_EQ(sql.number("select rating from t_review_log"), 3);
    // An unknown card and a rating outside the enum are both refused, and neither adds a log row.
    EXPECT_FALSE(deck.answer(card.id + 100, Rating::Good, later(1)));
    EXPECT_FALSE(deck.answer(card.id, static_cast<Rating>(9), later(1)));
    EXPECT_EQ(sql.number("select count(*) from t_review_log"), 1);
}

// Replays the log through a fresh scheduler and expects the intervals the deck stored, which holds
// only if the log has everything the schedule depends on.
TEST_F(ReviewDeckTest, LogReplaysToTheCardsState) {
    ReviewDeck deck = open();
    deck.noteWritten("雨", {1, 2, 1, 1}, 2, kMonday);
    deck.noteWritten("雨", {1, 2, 1, 1}, 3, kMonday); // the same day: short-term
    const struct {
        int day;
        Rating rating;
    } answers[] = {{3, Rating::Good}, {12, Rating::Again}, {14, Rating::Easy}};
    // Day 30 is late enough for the card to be due whatever interval the two sheets gave it.
    const int64_t id = deck.session(later(30), 20).at(0).id;
    for (const auto& answer : answers) ASSERT_TRUE(deck.answer(id, answer.rating, later(answer.day)));

    // What a changed parameter set would need: each answer's day and rating.
    Sql sql(path_);
    const review::FsrsScheduler fsrs;
    std::optional<review::MemoryState> memory;
    int64_t lastDay = 0;
    // Row ids run from 1 without gaps because this test alone writes to a new table. There are
    // five: two sheets and three answers.
    for (int64_t row = 1; row <= sql.number("select count(*) from t_review_log"); ++row) {
        const std::string where = " from t_review_log where id = " + std::to_string(row);
        const int64_t day = sql.number("select day" + where);
        // Elapsed days come from neighbouring rows: 0 for the second sheet, then 3, 9 and 2. The
        // first row gets 20517, which must not matter as there is no memory state yet.
        memory = fsrs.next(memory, day - lastDay, static_cast<Rating>(sql.number("select rating" + where)));
        lastDay = day;
        EXPECT_EQ(sql.number("select interval" + where), fsrs.interval(memory->stability)) << row;
    }
    EXPECT_EQ(sql.number("select due_day from t_review_card"), lastDay + fsrs.interval(memory->stability));
    // Only the answer of day 12 was "again".
    EXPECT_EQ(sql.number("select lapses from t_review_card"), 1);
}

TEST_F(ReviewDeckTest, StarsGiveTheFirstAnswer) {
    const struct {
        int stars;
        Rating rating;
        int interval;
    } cases[] = {{3, Rating::Good, 3}, {2, Rating::Hard, 1}, {1, Rating::Again, 1}, {0, Rating::Again, 1}};
    ReviewDeck deck = open();
    for (const auto& sheet : cases) {
        EXPECT_EQ(review::ratingForStars(sheet.stars), sheet.rating);
        // The star count doubles as the character, so each case gets a card of its own and starts
        // as a first answer.
        const std::string character = std::to_string(sheet.stars);
        ASSERT_TRUE(deck.noteWritten(character, {1, 2, 1, 1}, sheet.stars, kMonday));
        Sql sql(path_);
        const std::string card = "(select id from t_review_card where character = '" + character + "')";
        EXPECT_EQ(sql.number("select rating from t_review_log where card_id = " + card),
                  static_cast<int>(sheet.rating));
        EXPECT_EQ(sql.number("select interval from t_review_log where card_id = " + card), sheet.interval);
    }
    // Stars run from 0 to 3; values on either side are refused, and so is an empty character.
    EXPECT_FALSE(deck.noteWritten("七", {1, 2, 1, 1}, 4, kMonday));
    EXPECT_FALSE(deck.noteWritten("七", {1, 2, 1, 1}, -1, kMonday));
    EXPECT_FALSE(deck.noteStudied("", {1, 1, 1, 1}, kMonday));
}

TEST_F(ReviewDeckTest, TablesOfTheRestOfTheAppAreLeftAlone) {
    {
        // The inner block closes this connection before the deck opens the file.
        Sql sql(path_);
        ASSERT_EQ(sql.exec("create table t_record_game560 (id integer primary key, record_name text);"
                           "insert into t_record_game560 (record_name) values ('一年级')"),
                  SQLITE_OK);
    }
    ReviewDeck deck = open();
    deck.noteStudied("日", {1, 1, 1, 1}, kMonday);
    Sql sql(path_);
    EXPECT_EQ(sql.number("select count(*) from t_record_game560"), 1);
    // The two are the card table and the log. An underscore in LIKE matches any single character,
    // but t_record_game560 still doesn't fit the pattern.
    EXPECT_EQ(sql.number("select count(*) from sqlite_master where type = 'table' and name like 't_review_%'"), 2);
}

TEST_F(ReviewDeckTest, DamagedDatabaseIsRefusedAndKept) {
    // SQLite notices a file that is no database when it first reads it, not when it opens it, so
    // the deck has to touch the content before reporting success.
    const std::string garbage(4096, 'x');
    folder_.write("user_record.db3", garbage);
    std::string error;
    EXPECT_FALSE(ReviewDeck::open(path_, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(std::filesystem::file_size(path_), garbage.size());
    // SQLite can create a file but not the folder above it.
    EXPECT_FALSE(ReviewDeck::open(folder_.file("missing/user_record.db3"), error));
}

TEST_F(ReviewDeckTest, ForeignTablesOfTheSameNamesGiveFalse) {
    {
        Sql sql(path_);
        ASSERT_EQ(sql.exec("create table t_review_card (word text); create table t_review_log (note text);"
                           "insert into t_review_card values ('kept')"),
                  SQLITE_OK);
    }
    // Opening succeeds because tables of these names exist; the calls fail later, on the columns
    // they lack.
    ReviewDeck deck = open();
    EXPECT_FALSE(deck.noteStudied("石", {1, 1, 1, 1}, kMonday));
    EXPECT_FALSE(deck.noteWritten("石", {1, 2, 1, 1}, 3, kMonday));
    EXPECT_FALSE(deck.answer(1, Rating::Good, kMonday));
    EXPECT_TRUE(deck.session(later(5), 20).empty());
    // -1 tells a failed query from a day without answers, which would be 0.
    EXPECT_EQ(deck.answeredToday(kMonday), -1);
    Sql sql(path_);
    EXPECT_EQ(sql.number("select count(*) from t_review_card where word = 'kept'"), 1);
}

TEST_F(ReviewDeckTest, LockedDatabaseGivesFalseAndLosesNothing) {
    ReviewDeck deck = open();
    deck.noteStudied("月", {1, 1, 1, 1}, kMonday);
    // Fetched before the lock is taken, since a session comes back empty while the database is
    // locked.
    const int64_t id = deck.session(later(1), 20).at(0).id;
    Sql other(path_);
    // Holds the whole database against the deck's connection, for reading as well as writing.
    ASSERT_EQ(other.exec("begin exclusive"), SQLITE_OK);
    EXPECT_FALSE(deck.noteStudied("水", {1, 1, 1, 2}, kMonday));
    EXPECT_FALSE(deck.answer(id, Rating::Good, later(1)));
    EXPECT_FALSE(deck.noteWritten("火", {1, 2, 1, 1}, 3, kMonday));
    EXPECT_TRUE(deck.session(later(1), 20).empty());
    ASSERT_EQ(other.exec("rollback"), SQLITE_OK);
    // The same call goes through once the lock is gone, so the deck stays usable after a failure.
    EXPECT_TRUE(deck.answer(id, Rating::Good, later(1)));
    // One row each: the refused answer left no log entry, and the refused 水 and 火 left no cards.
    EXPECT_EQ(other.number("select count(*) from t_review_log"), 1);
    EXPECT_EQ(other.number("select count(*) from t_review_card"), 1);
}

} // namespace
