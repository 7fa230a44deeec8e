#pragma once
// Everything the row of a saved sheet carries, so that it can be inserted now
// or, when the record database is busy, full or damaged, later: kept beside
// the sheet as "<sheet>.row.json" (written atomically, before the sheet
// itself) until its insert, a later save or the next start puts it in. A
// sheet with such a file is never swept.

#include "data/SqliteManager.h"

#include <optional>
#include <string>
#include <string_view>

class SheetRow {
public:
    /// The two tables a sheet can be recorded in.
    enum class Table { Textbook, Search };

    /// The practice record a textbook sheet belongs to. `id` is -1 while the
    /// record itself could not be inserted; the other fields make it then.
    /// `pass` names the pass through the lesson, so that all its sheets kept
    /// without a record go into one record made for them.
    struct PracticeRecord {
        int id = -1;
        std::string pass;
        std::string name;
        int bookNo = 0;
        int bookType = 0;
        int catalogIndex = 0;
    };

    /// The answer a graded write-table sheet gives the daily review: the
    /// card's character and place, the stars, and the day ("YYYY-MM-DD") the
    /// child wrote it, so a late answer counts for that day.
    struct WriteCardAnswer {
        std::string character;
        int bookNo = 0;
        int bookType = 0;
        int catalogIndex = 0;
        int fontIndex = 0;
        int stars = 0;
        std::string day;
    };

    /// What follows a sheet's file name in the name of its kept row.
    static constexpr std::string_view kSidecarSuffix = ".row.json";
    /// A kept row larger than this is not one the app wrote.
    static constexpr size_t kMaximumSidecarBytes = 64 * 1024;

    Table table = Table::Textbook;
    /// Textbook: the record, and the character's place (1-based) in the lesson.
    PracticeRecord record;
    int fontIndex = 0;
    /// Search: the history entry written for, its character and the sheet's title.
    int searchfontId = 0;
    std::string searchfontFont;
    std::string fontTitle;
    /// The strokes' grade, when they were judged.
    std::optional<SqliteManager::SheetGrade> grade;
    /// The review's answer, for a graded sheet of the write table.
    std::optional<WriteCardAnswer> answer;

    /// True for the names the app gives its sheets: "image_<digits>_<digits>.png".
    static bool isSheetName(std::string_view name);
    /// "<sheetPath>.row.json".
    static std::string sidecarPath(const std::string& sheetPath);
    /// The sheet's file name of a kept row's file name; empty when `fileName`
    /// is not one (a sheet name followed by the suffix).
    static std::string sheetNameOfSidecar(std::string_view fileName);

    /// Inserts the row (and the grade, in one transaction) for the sheet at
    /// `sheetPath` into the open `records`. A textbook row without a record
    /// (or whose record is gone) first takes the record this run made for its
    /// pass, or makes one, and keeps its id in `record.id` even when the
    /// sheet's own insert then fails.
    bool insert(SqliteManager& records, const std::string& sheetPath);

    /// The kept row as JSON naming `sheetName`.
    std::string toJson(const std::string& sheetName) const;
    /// The row of a kept file's `text` for `sheetName`; nothing and `error`
    /// when it is not one the app wrote for that sheet.
    static std::optional<SheetRow> fromJson(std::string_view text, const std::string& sheetName, std::string& error);

    /// Keeps the row beside the sheet at `sheetPath`, atomically.
    bool keepBeside(const std::string& sheetPath, std::string& error) const;
    /// Removes the row kept beside the sheet at `sheetPath`; true when none
    /// is left there, else false and `error`.
    static bool removeBeside(const std::string& sheetPath, std::string& error);
    /// The row kept beside the sheet at `sheetPath`; nothing and `error` when
    /// it cannot be read or is malformed.
    static std::optional<SheetRow> readBeside(const std::string& sheetPath, std::string& error);
};
