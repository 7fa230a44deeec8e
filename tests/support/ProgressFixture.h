#pragma once
// A small, hand-made records folder for the progress figures, the charts, the
// report and the class summary: two weeks (1 to 14 March 2027, "today" the
// 10th) of one child's study, sheets and review answers, with the figures it
// must give worked out by hand in the comments below. Moments are UTC; the
// tests that read them set TZ=UTC.
//
//   week of 1 March: 人 studied (2nd), 人 written with 3 stars (2nd), 山 with
//     2 (3rd); 口 remembered (4th); review answers 人 again, 口 good: 1 of 2.
//   week of 8 March: 月 studied (9th), 水 written with 3 stars in the search
//     module (9th); 人 remembered (9th, after its lapse on the 3rd); review
//     answers 人 good, 口 again, 大 hard: 2 of 3.
//   before: 口 studied 20 Feb, 大 studied 24 Feb and remembered 25 Feb.
//   totals: studied 人 大 口 月 (4), written well 人 山 水 (3), remembered
//     口 人 大 (3), learned 6; review answers 6, remembered 4.
//   books: book 1 one sheet of 3 stars and one of 1 (and one never graded),
//     book 3 one of 2 stars and one of 0.
//   minutes: 2 Mar 6 (09:00-09:04 and 09:20), 3 Mar 4 (18:00-18:03), 4 Mar 1,
//     9 Mar 7 (10:00-10:02 and 10:30-10:33), 10 Mar 1, every other day 0.
//   lapses: 口 4 (its reading card, book 1 table 1 lesson 2 character 3),
//     人 3 (2 on its reading card at 1/1/1/1, 1 on its writing card).

#include "data/SqliteManager.h"
#include "review/ReviewDeck.h"

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace progress_fixture {

/// 2027-03-01, a Monday, as a day number and as seconds at midnight UTC.
inline constexpr int64_t kFirstMonday = 20878;
inline constexpr int64_t kFirstMondaySeconds = 1803859200;
/// "Today": Wednesday 10 March 2027.
inline constexpr int64_t kToday = kFirstMonday + 9;

/// Seconds of `day` March 2027 at hh:mm UTC (any day number, February as 0 and below).
inline int64_t at(int day, int hour, int minute) {
    return kFirstMondaySeconds + (day - 1) * 86400LL + hour * 3600LL + minute * 60LL;
}

inline std::string sheet(int day, int hour, int minute) {
    return "/records/image_" + std::to_string(at(day, hour, minute)) + "_1.png";
}

inline void exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message != nullptr ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(text + " in " + sql);
    }
}

/// Creates the app's tables in `folder` (ending in '/'), empty.
inline void createTables(const std::string& folder) {
    SqliteManager records(folder);
    if (!records.openOrCreateSqliteDatebase() || !records.createTable_record_game560() ||
        !records.createTable_font_game560() || !records.createTable_likefont_game560() ||
        !records.createTable_searchfont_game626() || !records.createTable_writefont_game626() ||
        !records.createTable_sheet_grade())
        throw std::runtime_error("cannot create the record tables in " + folder);
    records.closeDataBase();
    std::string error;
    if (!review::ReviewDeck::open(folder + SqliteManager::kFileName, error)) throw std::runtime_error(error);
}

/// A card row: its id comes from the order of the calls.
inline std::string card(const std::string& character, int kind, int64_t created, int lapses, int book, int type,
                        int lesson, int font) {
    return "insert into t_review_card (character, kind, book_no, book_type, catalog_index, font_index, lapses, "
           "due_day, created) values ('" +
           character + "'," + std::to_string(kind) + "," + std::to_string(book) + "," + std::to_string(type) + "," +
           std::to_string(lesson) + "," + std::to_string(font) + "," + std::to_string(lapses) + ",0," +
           std::to_string(created) + ");";
}

inline std::string answer(int cardId, int day, int rating, int64_t time, int source) {
    return "insert into t_review_log (card_id, time, day, rating, interval, stability, difficulty, source) values (" +
           std::to_string(cardId) + "," + std::to_string(time) + "," + std::to_string(kFirstMonday + day - 1) + "," +
           std::to_string(rating) + ",1,1,5," + std::to_string(source) + ");";
}

inline std::string graded(const std::string& path, const std::string& character, int stars) {
    return "insert into t_sheet_grade values ('" + path + "','" + character + "'," + std::to_string(stars) + ",'[]');";
}

/// Writes the hand-made records into `folder` (ending in '/').
inline void write(const std::string& folder) {
    createTables(folder);
    sqlite3* db = nullptr;
    sqlite3_open((folder + SqliteManager::kFileName).c_str(), &db);
    std::string sql = "begin;";
    // Cards 1 to 6.
    sql += card("人", 1, at(2, 9, 0), 2, 1, 1, 1, 1);
    sql += card("人", 2, at(2, 9, 4), 1, 1, 2, 1, 1);
    sql += card("口", 1, at(-8, 12, 0), 4, 1, 1, 2, 3); // 20 February
    sql += card("大", 1, at(-4, 9, 0), 0, 1, 1, 2, 1);  // 24 February
    sql += card("山", 2, at(3, 18, 2), 0, 3, 2, 1, 2);
    sql += card("月", 1, at(9, 10, 0), 0, 1, 1, 3, 1);
    sql += answer(2, 2, 3, at(2, 9, 4), 2); // the 3-star sheet answered the write card
    sql += answer(1, 3, 1, at(3, 18, 0), 1);
    sql += answer(3, 4, 3, at(4, 8, 0), 1);
    sql += answer(1, 9, 3, at(9, 10, 1), 1);
    sql += answer(3, 9, 1, at(9, 10, 2), 1);
    sql += answer(4, 10, 2, at(10, 7, 0), 1);
    sql += answer(4, -3, 3, at(-3, 9, 0), 1); // 25 February
    sql += "insert into t_record_game560 values (1,'人',1,2,1);";
    sql += "insert into t_record_game560 values (2,'山',3,2,1);";
    sql += "insert into t_font_game560 values (1,1,1,'" + sheet(2, 9, 4) + "');";
    sql += "insert into t_font_game560 values (2,1,1,'" + sheet(2, 9, 20) + "');"; // never graded
    sql += "insert into t_font_game560 values (3,2,2,'" + sheet(3, 18, 2) + "');";
    sql += "insert into t_font_game560 values (4,2,2,'" + sheet(3, 18, 3) + "');";
    sql += "insert into t_font_game560 values (5,1,1,'" + sheet(9, 10, 30) + "');";
    sql += graded(sheet(2, 9, 4), "人", 3) + graded(sheet(3, 18, 2), "山", 2) + graded(sheet(3, 18, 3), "山", 0) +
           graded(sheet(9, 10, 30), "人", 1);
    sql += "insert into t_searchfont_game626 values (1,'水');";
    sql += "insert into t_writefont_game626 values (1,1,'水','水','" + sheet(9, 10, 33) + "');";
    sql += graded(sheet(9, 10, 33), "水", 3);
    sql += "commit;";
    try {
        exec(db, sql);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

} // namespace progress_fixture
