#pragma once
// A school year of one child's records, generated for the progress and the
// class-summary benchmarks: on each of 200 school days (five a week from
// 1 September 2026) a practice record of a few sheets with their grades,
// three new characters studied and about twenty review answers, some of them
// lapses. The sheets' files are realistic sheet pictures (a few strokes of
// ink on an 800 x 480 transparent page), fifty different ones in turn, so an
// archive of them compresses no better than real sheets do.

#include "data/SqliteManager.h"
#include "review/ReviewDeck.h"

#include <cairo.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

class YearOfRecords {
public:
    static constexpr int kSchoolDays = 200;
    static constexpr int64_t kFirstDay = 20697; // Tuesday 1 September 2026
    static constexpr int64_t kFirstDaySeconds = kFirstDay * 86400;

    struct Size {
        int sheetsPerDay = 8;
        int answersPerDay = 20;
        bool sheetFiles = true;
    };

    /// The calendar day of school day `n` (0-based), weekends skipped.
    static int64_t dayOf(int n) {
        int64_t day = kFirstDay;
        for (int school = 0; school < n;) {
            ++day;
            const int64_t weekday = (day + 3) % 7; // 0 Monday
            if (weekday < 5) ++school;
        }
        return day;
    }

    static constexpr int kPictures = 50;

    /// The bytes of sheet picture `n` (one of kPictures).
    static const std::string& sheetPicture(int n) {
        static const std::vector<std::string> pictures = [] {
            std::vector<std::string> all;
            for (int i = 0; i < kPictures; ++i) all.push_back(drawSheet(i));
            return all;
        }();
        return pictures[static_cast<size_t>(n % kPictures)];
    }

    /// One sheet: three strokes placed by `n`.
    static std::string drawSheet(int n) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 480);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_set_line_width(cr, 18);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        const double strokes[][4] = {{430, 120, 430, 400}, {300, 220, 560, 220}, {330, 330, 520, 380}};
        for (const auto& s : strokes) {
            cairo_move_to(cr, s[0] + n * 3, s[1] + n % 7 * 5);
            cairo_curve_to(cr, s[0] + 20, s[1] + 30, s[2] - 20, s[3] - 10, s[2], s[3]);
            cairo_stroke(cr);
        }
        std::string png;
        cairo_surface_write_to_png_stream(
            surface,
            [](void* closure, const unsigned char* data, unsigned int length) {
                static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
                return CAIRO_STATUS_SUCCESS;
            },
            &png);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return png;
    }

    /// Writes a year of records into `folder` (ending in '/'); `seed` makes
    /// each child's year a little different.
    static void write(const std::string& folder, int seed, const Size& size) {
        SqliteManager records(folder);
        if (!records.openOrCreateSqliteDatebase() || !records.createTable_record_game560() ||
            !records.createTable_font_game560() || !records.createTable_sheet_grade())
            std::abort();
        records.closeDataBase();
        std::string error;
        if (!review::ReviewDeck::open(folder + SqliteManager::kFileName, error)) std::abort();
        sqlite3* db = nullptr;
        sqlite3_open((folder + SqliteManager::kFileName).c_str(), &db);
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt *record, *sheet, *grade, *card, *answer;
        sqlite3_prepare_v2(db, "insert into t_record_game560 values (?, 'r', ?, 2, ?)", -1, &record, nullptr);
        sqlite3_prepare_v2(db, "insert into t_font_game560 values (null, ?, ?, ?)", -1, &sheet, nullptr);
        sqlite3_prepare_v2(db, "insert into t_sheet_grade (stars, image_path, font, strokes) values (?, ?, ?, '[]')",
                           -1, &grade, nullptr);
        sqlite3_prepare_v2(db,
                           "insert into t_review_card (book_no, catalog_index, font_index, lapses, created, "
                           "character, kind, book_type, reps, due_day) values (?, ?, ?, ?, ?, ?, 1, 1, 3, 0)",
                           -1, &card, nullptr);
        sqlite3_prepare_v2(db,
                           "insert into t_review_log (card_id, time, day, rating, interval, stability, difficulty, "
                           "source) values (?, ?, ?, ?, 2, 2, 5, 1)",
                           -1, &answer, nullptr);
        int cards = 0;
        for (int n = 0; n < kSchoolDays; ++n) {
            const int64_t day = dayOf(n), morning = day * 86400 + 8 * 3600;
            const int book = 1 + n / 20;
            run(record, {n + 1, book, n % 20 + 1});
            for (int s = 0; s < size.sheetsPerDay; ++s) {
                const std::string name = "image_" + std::to_string(morning + s * 45) + "_" + std::to_string(s) + ".png";
                const std::string character = characterOf(n * size.sheetsPerDay + s);
                run(sheet, {n + 1, s + 1}, folder + name);
                run(grade, {(s + n + seed) % 4}, folder + name, character);
                if (size.sheetFiles) std::ofstream(folder + name, std::ios::binary) << sheetPicture(n * 7 + s + seed);
            }
            for (int c = 0; c < 3; ++c, ++cards)
                run(card, {book, n % 20 + 1, c + 1, (cards * 7 + seed) % 5, morning + 600 + c * 30},
                    characterOf(cards));
            for (int a = 0; a < size.answersPerDay && cards > 0; ++a)
                run(answer, {1 + (a * 13 + n) % cards, morning + 900 + a * 20, day, (a + seed) % 6 == 0 ? 1 : 3});
        }
        for (sqlite3_stmt* s : {record, sheet, grade, card, answer}) sqlite3_finalize(s);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

private:
    /// A different Chinese character for each number (from U+4E00 on).
    static std::string characterOf(int n) {
        const char32_t c = 0x4e00 + static_cast<char32_t>(n % 20000);
        std::string text;
        text += static_cast<char>(0xe0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (c & 0x3f));
        return text;
    }

    /// Binds the integers to 1.., then the texts after them, runs and resets.
    template <typename... Texts>
    static void run(sqlite3_stmt* statement, std::initializer_list<int64_t> numbers, const Texts&... texts) {
        int index = 1;
        for (int64_t number : numbers) sqlite3_bind_int64(statement, index++, number);
        (sqlite3_bind_text(statement, index++, texts.c_str(), -1, SQLITE_TRANSIENT), ...);
        if (sqlite3_step(statement) != SQLITE_DONE) std::abort();
        sqlite3_reset(statement);
    }
};

} // namespace bench
