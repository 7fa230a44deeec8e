#pragma once
// The rows that sheets keep beside them (SheetRow) while the record database
// cannot take them: the next save of the same run and the start-up sweep try
// them again. A row goes in once (a sheet some row already names is not
// recorded twice), then its file is removed; a malformed one is reported and
// left with its sheet for a person to look at.

#include "data/SheetRow.h"

#include <functional>
#include <string>
#include <vector>

class SqliteManager;

class WaitingSheetRows {
public:
    /// Gives the daily review a late answer; false when the deck failed.
    using AnswerWriteCard = std::function<bool(const SheetRow::WriteCardAnswer&)>;

    /// What one round of retries did, by sheet file name.
    struct Outcome {
        /// Rows now in the database whose kept files were removed.
        std::vector<std::string> recorded;
        /// Sheets whose kept rows are still waiting (the insert or the
        /// answer failed, or the kept row is malformed).
        std::vector<std::string> waiting;
        /// How many of those are malformed.
        int malformed = 0;
    };

    /// Keeps what is still to do for the sheet at `sheetPath`: `row` when
    /// `recorded` is false, else only its review answer. Written beside the
    /// sheet; when that file cannot be replaced (a full disk), a row already
    /// kept there stands, and without one the row is held in memory for the
    /// next round of this run. False in that last case.
    static bool keep(const SheetRow& row, const std::string& sheetPath, bool recorded);

    /// Tries the rows held in memory, then every row kept in `folder`,
    /// against the open `records`. A row with a review answer is answered
    /// through `answer`; without one it keeps waiting. A kept row whose sheet
    /// is gone is removed.
    static Outcome recordAll(const std::string& folder, SqliteManager& records, const AnswerWriteCard& answer);

    /// True once this run kept a row, or found one still waiting, until a
    /// round of recordAll leaves none: a save need not list the folder else.
    static bool anyWaiting();
    /// Marks that rows may be waiting (the start-up sweep, when it could not look).
    static void noteWaiting();
};
