/*
 * Builds a child's figures in two phases. The read functions run their queries through Reading and
 * gather first days, moments, answers, stars and lapses in one Collected; summarise then turns
 * that into weeks, days and totals without touching the database. The queries share one error
 * text, which is how a failed step stops the ones after it. summarise moves parts out of
 * Collected, so a Collected serves for one call.
 */
#include "progress/FiguresReader.h"

#include "common/CalendarDay.h"
#include "common/SheetName.h"
#include "progress/ActiveTime.h"
#include "progress/StudyClock.h"
#include "review/FsrsScheduler.h"
#include "review/Rating.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace progress {

namespace {

constexpr const char* kDatabase = "user_record.db3";
// The review scene's answers; sheets answer write cards too, but are no review.
constexpr int kFromReview = 1;
constexpr int kRecogniseCard = 1;
constexpr int kWellWritten = 2;
constexpr int64_t kMostLapses = 100000;

/// A step each character reaches once: the first day it did.
using FirstDays = std::map<std::string, int64_t>;

// Keeps the smallest day whatever the order of the calls, since rows do not arrive sorted by day.
// With 20005 noted first, 20003 replaces it and a later 20010 changes nothing.
void noteFirst(FirstDays& days, const std::string& character, int64_t day) {
    auto [it, inserted] = days.emplace(character, day);
    if (!inserted && day < it->second) it->second = day;
}

class Reading {
public:
    // The error text belongs to the caller: it must outlive this object and start empty, because
    // failed() judges by its being non-empty.
    Reading(sqlite3* db, std::string& error) : db_(db), error_(error) {}

    bool hasTable(const char* name) {
        SqliteStatement statement(db_, "select 1 from sqlite_master where type='table' and name=?");
        statement.bind(1, name);
        const int rc = statement.step();
        // A missing table ends in SQLITE_DONE and is no error. A failed look-up also returns
        // false, so callers tell the two apart with failed().
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail();
        return rc == SQLITE_ROW;
    }

    /// Runs `sql`, handing each row to `row`; false (and the error) when it failed.
    template <typename Row>
    bool each(const char* sql, Row&& row) {
        SqliteStatement statement(db_, sql);
        if (!statement.ok()) return fail();
        int rc;
        while ((rc = statement.step()) == SQLITE_ROW) row(statement);
        // The loop stops at anything but a row, and only SQLITE_DONE is a normal end. Rows handed
        // over before a failure stay in Collected, which read() then drops as a whole.
        return rc == SQLITE_DONE || fail();
    }

    bool failed() const { return !error_.empty(); }

private:
    bool fail() {
        // The first message is kept, as it names the cause. It is taken at once because SQLite's
        // message describes the latest call on the connection.
        if (error_.empty()) error_ = sqlite3_errmsg(db_);
        return false;
    }
    sqlite3* db_;
    std::string& error_;
};

// What the queries gather before any of it is cut to weeks. First days are kept for the whole
// history, so a character learned long ago is not counted again in a week on show.
struct Collected {
    FirstDays studied, writtenWell, remembered;
    std::vector<std::time_t> moments;
    std::map<int64_t, std::pair<int, int>> answersByDay; // answers, remembered
    std::map<int, BookStars> books;
    std::map<std::string, Lapsed> lapsed;
    /// The seconds the app counted, by day (days from before it counted have none).
    std::map<int64_t, int64_t> clockSeconds;
    /// The most lapses of one card of each character, whose place is kept.
    std::map<std::string, int> placedLapses;
};

void readCards(Reading& db, Collected& c) {
    db.each("select character, kind, created, lapses, book_no, book_type, catalog_index, font_index "
            "from t_review_card order by id",
            [&](const SqliteStatement& row) {
                const std::string character = row.columnText(0);
                const std::time_t created = static_cast<std::time_t>(row.columnInt(2));
                // A character may have a card of another kind too; only this kind marks the day it
                // was studied and adds a moment of work.
                if (row.columnInt(1) == kRecogniseCard) {
                    noteFirst(c.studied, character, common::CalendarDay::localDayOf(created));
                    c.moments.push_back(created);
                }
                // A card forgotten more often than any child could is a damaged
                // record: it still counts, but cannot overflow the sums.
                const int lapses = static_cast<int>(std::clamp<int64_t>(row.columnInt(3), 0, kMostLapses));
                // This leaves the handler for one row, and the query goes on with the next card.
                if (lapses <= 0) return;
                Lapsed& entry = c.lapsed[character];
                entry.character = character;
                // Lapses add up over the character's cards: 3 on one and 5 on another give 8, with
                // the place taken from the card with 5.
                entry.lapses += lapses;
                // The place of the card forgotten most; the older card on a tie.
                int& placed = c.placedLapses[character];
                // A new entry in placedLapses starts at 0 and lapses is at least 1 here, so the
                // first forgotten card sets the place. The strict comparison with rows in id order
                // leaves ties to the older card.
                if (lapses > placed) {
                    placed = lapses;
                    entry.bookNo = static_cast<int>(row.columnInt(4));
                    entry.bookType = static_cast<int>(row.columnInt(5));
                    entry.catalogIndex = static_cast<int>(row.columnInt(6));
                    entry.fontIndex = static_cast<int>(row.columnInt(7));
                }
            });
}

void readAnswers(Reading& db, Collected& c) {
    db.each("select c.character, l.day, l.rating, l.time, l.source from t_review_log l "
            "join t_review_card c on c.id = l.card_id",
            [&](const SqliteStatement& row) {
                // The moment is taken before the source is checked, because answers from sheets
                // are work as well. A sheet may give a nearly equal moment through its file name;
                // close moments merge into one stretch, so the time is not doubled.
                c.moments.push_back(static_cast<std::time_t>(row.columnInt(3)));
                if (row.columnInt(4) != kFromReview) return;
                const int64_t day = row.columnInt(1);
                const bool remembered = row.columnInt(2) != static_cast<int>(review::Rating::Again);
                auto& [answers, kept] = c.answersByDay[day];
                ++answers;
                if (!remembered) return;
                ++kept;
                noteFirst(c.remembered, row.columnText(0), day);
            });
}

void readSheets(Reading& db, Collected& c, bool graded) {
    auto moment = [&](const SqliteStatement& row) {
        // A path from which no saving time can be read adds no moment.
        if (const auto seconds = common::SheetName::savedAt(row.columnText(0)))
            c.moments.push_back(static_cast<std::time_t>(*seconds));
    };
    // A query on a missing table would count as a failure and end the whole read, so each optional
    // table is looked up first.
    if (db.hasTable("t_font_game560")) db.each("select file_path from t_font_game560", moment);
    if (db.hasTable("t_writefont_game626")) db.each("select file_path from t_writefont_game626", moment);
    if (!graded) return;
    const std::string wellWritten =
        "select image_path, font, stars from t_sheet_grade where stars >= " + std::to_string(kWellWritten);
    db.each(wellWritten.c_str(), [&](const SqliteStatement& row) {
        const auto seconds = common::SheetName::savedAt(row.columnText(0));
        if (seconds && !row.columnText(1).empty())
            noteFirst(c.writtenWell, row.columnText(1), common::CalendarDay::localDayOf(*seconds));
    });
    if (!db.hasTable("t_font_game560") || !db.hasTable("t_record_game560")) return;
    // The where clause keeps the stars inside the four-element array indexed below. Each row is
    // one pair of book and stars: book 2, 3 stars, count 5 adds 5 to sheetsByStars[3] of book 2.
    db.each("select r.book_no, g.stars, count(*) from t_font_game560 f "
            "join t_record_game560 r on r.id = f.record_id join t_sheet_grade g on g.image_path = f.file_path "
            "where g.stars between 0 and 3 group by r.book_no, g.stars",
            [&](const SqliteStatement& row) {
                const int book = static_cast<int>(row.columnInt(0));
                BookStars& stars = c.books[book];
                stars.bookNo = book;
                stars.sheetsByStars[static_cast<size_t>(row.columnInt(1))] += static_cast<int>(row.columnInt(2));
            });
}

// Adds one to the chosen field of the week holding each character's first day; the member pointer
// lets the three steps share this code.
void countWeeks(const FirstDays& days, std::vector<Week>& weeks, int Week::*field) {
    for (const auto& [character, day] : days) {
        // Earlier days must go before the division, which rounds towards zero: a day 3 before the
        // first Monday would otherwise land in week 0. Days past the last week fail the index
        // check. With a first Monday of 20003, day 20018 gives 15 / 7 = 2, the third week.
        if (weeks.empty() || day < weeks.front().monday) continue;
        const size_t index = static_cast<size_t>((day - weeks.front().monday) / 7);
        if (index < weeks.size()) ++(weeks[index].*field);
    }
}

Figures summarise(Collected& c, int64_t today, int weekCount) {
    Figures figures;
    figures.lastDay = today;
    // The current week is one of the count, so 4 weeks start 21 days before this week's Monday.
    figures.firstDay = common::CalendarDay::mondayOf(today) - 7 * (weekCount - 1);
    figures.retentionTarget = review::FsrsScheduler::kDefaultRetention;
    for (int i = 0; i < weekCount; ++i) figures.weeks.push_back(Week{figures.firstDay + 7 * i});
    countWeeks(c.studied, figures.weeks, &Week::studied);
    countWeeks(c.writtenWell, figures.weeks, &Week::writtenWell);
    countWeeks(c.remembered, figures.weeks, &Week::remembered);
    for (const auto& [day, counts] : c.answersByDay) {
        figures.totals.reviewAnswers += counts.first;
        figures.totals.reviewRemembered += counts.second;
        // Totals are added before this check, so they cover the whole history. The check also
        // keeps the index below within weeks, as today lies in the last one.
        if (day < figures.firstDay || day > today) continue;
        Week& week = figures.weeks[static_cast<size_t>((day - figures.firstDay) / 7)];
        week.reviewAnswers += counts.first;
        week.reviewRemembered += counts.second;
    }
    for (auto& [book, stars] : c.books) figures.books.push_back(stars);
    // The moments are moved out here, so nothing after this line may read them.
    figures.days = ActiveTime::perDay(std::move(c.moments), figures.firstDay, today);
    // The app's own count wins where it has one; the stretches of recorded
    // work stand in for the days before it counted.
    for (DayTime& day : figures.days) {
        const auto counted = c.clockSeconds.find(day.day);
        // A stored count of 0 leaves the estimate in place. Seconds are capped at a day and
        // rounded to the nearest minute: 90 gives 2, 29 gives 0, and the cap gives 1440.
        if (counted != c.clockSeconds.end() && counted->second > 0)
            day.minutes = static_cast<int>((std::min(counted->second, StudyClock::kDaySeconds) + 30) / 60);
    }

    std::vector<Lapsed> lapsed;
    for (auto& [character, entry] : c.lapsed) lapsed.push_back(std::move(entry));
    // The map hands the entries over in character order, and the stable sort keeps that order
    // among equal lapses, so the list cut to size below is the same on each run.
    std::stable_sort(lapsed.begin(), lapsed.end(),
                     [](const Lapsed& a, const Lapsed& b) { return a.lapses > b.lapses; });
    if (lapsed.size() > Figures::kMostLapsed) lapsed.resize(Figures::kMostLapsed);
    figures.mostLapsed = std::move(lapsed);

    // The union of the three steps: a character that was studied, written well and remembered
    // counts once, so this total can be less than the sum of the three.
    std::set<std::string> learned;
    for (const FirstDays* step : {&c.studied, &c.writtenWell, &c.remembered})
        for (const auto& entry : *step) learned.insert(entry.first);
    figures.totals.studied = static_cast<int>(c.studied.size());
    figures.totals.writtenWell = static_cast<int>(c.writtenWell.size());
    figures.totals.remembered = static_cast<int>(c.remembered.size());
    figures.totals.learned = static_cast<int>(learned.size());
    return figures;
}

} // namespace

std::optional<Figures> FiguresReader::read(const std::string& recordsFolder, int64_t today, int weeks,
                                           std::string& error) {
    // Checked before anything is opened. summarise relies on at least one week when it indexes the
    // week of an answer.
    if (weeks < 1 || weeks > kMostWeeks) {
        error = "weeks must be 1 to " + std::to_string(kMostWeeks);
        return std::nullopt;
    }
    Collected collected;
    const std::filesystem::path path = std::filesystem::path(recordsFolder) / kDatabase;
    std::error_code ec;
    // No database means nothing recorded yet: the weeks and days come back with zero counts, and
    // no error is set.
    if (!std::filesystem::exists(path, ec)) return summarise(collected, today, weeks);
    SqliteConnection connection;
    if (connection.openForReading(path.string()) != SQLITE_OK) {
        error = path.string() + ": " + connection.errorMessage();
        return std::nullopt;
    }
    // Declared before the Reading, which keeps a reference to it.
    std::string failure;
    Reading db(connection.get(), failure);
    if (db.hasTable("t_review_card")) readCards(db, collected);
    // The answers are joined to their cards for the character, so both tables must be there.
    if (!db.failed() && db.hasTable("t_review_log") && db.hasTable("t_review_card")) readAnswers(db, collected);
    // Sheets count as time spent even without grades; the flag only turns the star queries on.
    if (!db.failed()) readSheets(db, collected, db.hasTable("t_sheet_grade"));
    if (!db.failed() && db.hasTable(StudyClock::kTable))
        db.each("select day, seconds from t_time_day",
                [&](const SqliteStatement& row) { collected.clockSeconds[row.columnInt(0)] = row.columnInt(1); });
    // One check covers all the steps above. Half-read figures would look like real ones, so a
    // failure gives up what was collected.
    if (db.failed()) {
        error = path.string() + ": " + failure;
        return std::nullopt;
    }
    return summarise(collected, today, weeks);
}

} // namespace progress
