#include "data/WaitingSheetRows.h"

#include "common/Log.h"
#include "data/SqliteManager.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::atomic<bool> rowsWaiting{false};

// A row whose kept file could not be written either.
struct RowInMemory {
    std::string sheetPath;
    SheetRow row;
    bool recorded = false;
};

std::vector<RowInMemory>& rowsInMemory() {
    static std::vector<RowInMemory> rows;
    return rows;
}

bool isIn(const std::string& sheetPath, const std::string& folder) {
    fs::path dir(folder);
    if (!dir.has_filename()) dir = dir.parent_path(); // "/data/" names "/data"
    std::error_code ec;
    const fs::path parent = fs::weakly_canonical(fs::path(sheetPath).parent_path(), ec);
    return !ec && parent == fs::weakly_canonical(dir, ec) && !ec;
}

// Inserts (or at last writes beside their sheets) the rows held in memory
// for sheets in `folder`; the names of those now recorded go to `outcome`.
// Another folder's rows (another child's, whose records are not the ones
// open) wait for a round over their own folder.
void recordRowsInMemory(const std::string& folder, SqliteManager& records,
                        const WaitingSheetRows::AnswerWriteCard& answer, WaitingSheetRows::Outcome& outcome) {
    std::vector<RowInMemory> still;
    for (RowInMemory& entry : rowsInMemory()) {
        if (!isIn(entry.sheetPath, folder)) {
            still.push_back(std::move(entry));
            continue;
        }
        const std::string name = fs::path(entry.sheetPath).filename().string();
        if (!entry.recorded) entry.recorded = entry.row.insert(records, entry.sheetPath);
        if (entry.recorded && (!entry.row.answer || (answer && answer(*entry.row.answer)))) {
            outcome.recorded.push_back(name);
            continue;
        }
        std::string error;
        if (!entry.row.keepBeside(entry.sheetPath, error)) {
            outcome.waiting.push_back(name);
            still.push_back(std::move(entry));
        }
        // Written now: the round over the folder that follows tries it.
    }
    rowsInMemory() = std::move(still);
}

enum class Result { Recorded, Waiting, Malformed, SheetGone };

Result recordOne(const fs::path& sheet, SqliteManager& records, const WaitingSheetRows::AnswerWriteCard& answer) {
    const std::string sheetPath = sheet.string();
    const std::string sidecar = SheetRow::sidecarPath(sheetPath);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(sheet, ec))) {
        fs::remove(sidecar, ec);
        common::logInfo("sheets") << sidecar << ": removed, its sheet is gone";
        return Result::SheetGone;
    }
    std::string error;
    auto row = SheetRow::readBeside(sheetPath, error);
    if (!row) {
        common::logWarning("sheets") << "the sheet " << sheetPath << " is kept but its row cannot be read: " << error;
        return Result::Malformed;
    }
    // A run that ended after the insert but before the removal left a row in.
    const int named = records.countSheetRowsNaming(sheet.filename().string());
    if (named < 0 || (named == 0 && !row->insert(records, sheetPath))) {
        common::logWarning("sheets") << "the sheet " << sheetPath
                                     << " still waits for its row: " << sqlite3_errstr(records.getLastResultCode());
        return Result::Waiting;
    }
    if (row->answer && (!answer || !answer(*row->answer))) {
        common::logWarning("sheets") << "the sheet " << sheetPath << " is recorded; its review answer still waits";
        return Result::Waiting;
    }
    if (!SheetRow::removeBeside(sheetPath, error)) {
        common::logWarning("sheets") << "the sheet " << sheetPath << " is recorded, but " << error;
        return Result::Waiting;
    }
    common::logInfo("sheets") << "the sheet " << sheetPath << " is recorded from its kept row";
    return Result::Recorded;
}

} // namespace

bool WaitingSheetRows::keep(const SheetRow& row, const std::string& sheetPath, bool recorded) {
    rowsWaiting = true;
    std::string error;
    if (row.keepBeside(sheetPath, error)) return true;
    // The save kept the row beside the sheet before writing it; that one
    // stands (holding it in memory as well would answer the review twice).
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(SheetRow::sidecarPath(sheetPath), ec))) {
        common::logWarning("sheets") << "the row of " << sheetPath << " stays as it was kept before: " << error;
        return true;
    }
    common::logWarning("sheets") << "the row of " << sheetPath << " is kept in memory only: " << error;
    rowsInMemory().push_back({sheetPath, row, recorded});
    return false;
}

WaitingSheetRows::Outcome WaitingSheetRows::recordAll(const std::string& folder, SqliteManager& records,
                                                      const AnswerWriteCard& answer) {
    Outcome outcome;
    recordRowsInMemory(folder, records, answer, outcome);
    std::vector<std::string> sheets;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string sheet = SheetRow::sheetNameOfSidecar(it->path().filename().string());
        std::error_code entryError;
        if (!sheet.empty() && fs::is_regular_file(fs::symlink_status(it->path(), entryError))) sheets.push_back(sheet);
    }
    if (ec) {
        common::logWarning("sheets") << "cannot list " << folder << " for kept rows: " << ec.message();
        rowsWaiting = true;
        return outcome;
    }
    // In name order, so a run of retries is the same on every file system.
    std::sort(sheets.begin(), sheets.end());
    for (const std::string& sheet : sheets) {
        switch (recordOne(fs::path(folder) / sheet, records, answer)) {
        case Result::Recorded: outcome.recorded.push_back(sheet); break;
        case Result::Malformed: ++outcome.malformed; [[fallthrough]];
        case Result::Waiting: outcome.waiting.push_back(sheet); break;
        case Result::SheetGone: break;
        }
    }
    rowsWaiting = !outcome.waiting.empty() || !rowsInMemory().empty();
    return outcome;
}

bool WaitingSheetRows::anyWaiting() {
    return rowsWaiting;
}

void WaitingSheetRows::noteWaiting() {
    rowsWaiting = true;
}
