// Records of any content (a database that passed a restore's check holds
// well-typed rows, but their values and texts may be anything): the rows
// the input spells out go into a fresh database of the app's schema, the
// figures are read, and the corner's charts and the report page are drawn
// into pixels and a PDF, which must come out whole. Every row takes a few
// bytes: a kind, then its fields, each read from the bytes left.

#include "charts/ChartImage.h"
#include "charts/PdfDocument.h"
#include "charts/ProgressCharts.h"
#include "charts/ReportPage.h"
#include "data/SqliteManager.h"
#include "progress/FiguresReader.h"
#include "review/ReviewDeck.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/arphic/ukai.ttc";
constexpr int64_t kToday = 20887;

// Hands out the fuzzer's bytes in order and never reads past the end: once they run out, every
// read gives zero, so a row cut short by the end of the input is still bound in full.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Eight bytes, first one highest. Missing bytes become zeros at the low end, so with only 01
    // 02 left the result is 0x0102000000000000.
    int64_t number() {
        int64_t value = 0;
        for (int i = 0; i < 8; ++i) value = (value << 8) | byte();
        return value;
    }
    // The first byte modulo 8 gives the length, so 0x0B asks for three bytes; fewer come back if
    // the input ends. They need not be valid UTF-8 and may include zeros.
    std::string text() {
        std::string t;
        for (size_t n = byte() % 8; n > 0 && !empty(); --n) t.push_back(static_cast<char>(byte()));
        return t;
    }

private:
    const uint8_t* data_;
    size_t size_, at_ = 0;
};

// One folder per process, made on the first call. The trailing slash lets callers append a bare
// file name.
const std::string& folder() {
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "progress-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern + "/";
    }();
    return path;
}

void writeRows(Input& in, sqlite3* db) {
    sqlite3_stmt *card, *answer, *grade;
    sqlite3_prepare_v2(db,
                       "insert or ignore into t_review_card (character, kind, lapses, created, book_no, book_type, "
                       "catalog_index, font_index, due_day) values (?, ?, ?, ?, ?, ?, ?, ?, 0)",
                       -1, &card, nullptr);
    sqlite3_prepare_v2(db,
                       "insert into t_review_log (card_id, time, day, rating, source, interval, stability, "
                       "difficulty) values (?, ?, ?, ?, ?, 1, 1, 5)",
                       -1, &answer, nullptr);
    sqlite3_prepare_v2(db, "insert or ignore into t_sheet_grade values (?, ?, ?, '[]')", -1, &grade, nullptr);
    // Each pass uses up at least the kind byte, so the loop ends with the input; the cap bounds
    // the time a long input can take.
    for (int rows = 0; !in.empty() && rows < 200; ++rows) {
        const uint8_t kind = in.byte() % 3;
        sqlite3_stmt* statement = kind == 0 ? card : kind == 1 ? answer : grade;
        if (kind == 0) {
            const std::string character = in.text();
            // The explicit length keeps zero bytes inside the text, and SQLite must take a copy
            // because the string is gone before the step below.
            sqlite3_bind_text(card, 1, character.data(), static_cast<int>(character.size()), SQLITE_TRANSIENT);
            // Lapses and created take any 64-bit value; the other columns stay within -128 to 127.
            for (int column = 2; column <= 8; ++column)
                sqlite3_bind_int64(card, column,
                                   column == 3 || column == 4 ? in.number() : static_cast<int8_t>(in.byte()));
        } else if (kind == 1) {
            // Only eight ids are possible, so answers readily pile up on the same card.
            sqlite3_bind_int64(answer, 1, in.byte() % 8);
            sqlite3_bind_int64(answer, 2, in.number());
            // From kToday back to 255 days earlier, chosen independently of the time bound above.
            sqlite3_bind_int64(answer, 3, kToday - in.byte());
            sqlite3_bind_int64(answer, 4, static_cast<int8_t>(in.byte()));
            sqlite3_bind_int64(answer, 5, in.byte() % 3);
        } else {
            // The mask keeps 38 bits, so the number in the name is never negative: -1 becomes
            // 274877906943.
            const std::string path = "/x/image_" + std::to_string(in.number() & 0x3fffffffff) + "_1.png";
            const std::string character = in.text();
            sqlite3_bind_text(grade, 1, path.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(grade, 2, character.data(), static_cast<int>(character.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(grade, 3, static_cast<int8_t>(in.byte()));
        }
        // A row the tables refuse is left out and the run goes on. Reset keeps the old bindings,
        // but each branch binds all its parameters again.
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    // Must come before the caller's sqlite3_close, which refuses to close a connection with live
    // statements.
    for (sqlite3_stmt* s : {card, answer, grade}) sqlite3_finalize(s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const charts::ChartFont font(kFont);
    if (!font.ok()) std::abort();
    const std::string& dir = folder();
    // Rows left from the previous input would make a result depend on more than the current bytes.
    std::filesystem::remove(dir + SqliteManager::kFileName);
    SqliteManager records(dir);
    if (!records.openOrCreateSqliteDatebase() || !records.createTable_sheet_grade()) std::abort();
    records.closeDataBase();
    std::string error;
    // Opened before writeRows, whose statements can only be prepared once their tables exist.
    if (!review::ReviewDeck::open(dir + SqliteManager::kFileName, error)) std::abort();
    Input in(data, size);
    // The first byte picks 1 to 13 weeks (12 gives 13, 13 gives 1 again); the rest spells out the
    // rows.
    const int weeks = 1 + in.byte() % 13;
    sqlite3* db = nullptr;
    sqlite3_open((dir + SqliteManager::kFileName).c_str(), &db);
    // A single transaction spares a separate commit for each inserted row.
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    writeRows(in, db);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    const auto figures = progress::FiguresReader::read(dir, kToday, weeks, error);
    if (!figures) std::abort(); // the rows are well-typed: the figures must come
    const charts::ProgressCharts charts(font, 1);
    // The four charts share one area and paint over each other, since only a non-empty result is
    // checked.
    const auto pixels = charts::ChartImage::render(240, 120, [&](cairo_t* cr) {
        charts.learnedPerWeek(cr, {0, 0, 240, 120}, *figures);
        charts.retention(cr, {0, 0, 240, 120}, *figures);
        charts.starsPerBook(cr, {0, 0, 240, 120}, *figures);
        charts.timePerDay(cr, {0, 0, 240, 120}, *figures);
    });
    if (pixels.empty()) std::abort();
    charts::PdfDocument pdf(charts::PdfDocument::kA4Width, charts::PdfDocument::kA4Height, "fuzz");
    charts::ReportPage::draw(pdf.cr(), *figures, {"", kToday}, font, font);
    if (pdf.finish(error).empty()) std::abort();
    return 0;
}
