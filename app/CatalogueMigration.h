#pragma once
// Re-files the child's records when the package's catalogue is a newer
// edition than the one the records were made under. Favourites, practice
// records and review cards are stored by position (book, table, lesson,
// character number); a curriculum change moves characters, so each row's
// character is read with the table of its own edition (or from the sheet's
// grade, which names the character written) and the row is moved to where
// that character is now. The edition lives in the database's user_version,
// set in the same transaction as the moves: a crash or a busy database
// leaves the old edition and everything as it was, and the next start tries
// again. A character the catalogue no longer teaches keeps its row as it was
// and is noted in t_edition_kept with its character, so no favourite or
// sheet is lost and the scenes do not show it as another character.

#include "catalogue/EditionTable.h"
#include "catalogue/Reader.h"

#include <functional>
#include <optional>
#include <string>

class CatalogueMigration {
public:
    enum class Outcome {
        UpToDate, ///< nothing to do (or a fresh database, now marked)
        Migrated, ///< the rows were re-filed and the edition set
        Busy,     ///< another connection held the database; nothing changed
        Failed,   ///< nothing changed; the reason was logged
    };
    /// What moved, for the log and the tests.
    struct Counts {
        int favouritesMoved = 0;
        int favouritesMerged = 0;
        int sheetsMoved = 0;
        int recordsSplit = 0;
        int cardsMoved = 0;
        int kept = 0;
    };
    /// Gives the table of an older edition; nothing (and `error`) when the
    /// package lacks it.
    using EditionSource = std::function<std::optional<catalogue::EditionTable>(int edition, std::string& error)>;

    /// The package's edition (its editions/edition.txt; 1 without one) and
    /// its tables, read from `packageDir`.
    static int packageEdition(const std::string& packageDir);
    static EditionSource packageEditions(const std::string& packageDir);

    /// The edition the records in `databasePath` were made under: 1 for an
    /// unmarked database; nothing when the file cannot be read.
    static std::optional<int> databaseEdition(const std::string& databasePath);

    /// Brings the records at `databasePath` to `currentEdition`, whose
    /// catalogue is `current`. A missing database is created and marked, so
    /// what the scenes write later is known to be of this edition.
    static Outcome migrate(const std::string& databasePath, int currentEdition, const EditionSource& editions,
                           const catalogue::Reader& current, Counts* counts = nullptr);

    /// After a migration from `old`: the lesson remembered for each table goes
    /// to the lesson that now holds the first character of the lesson it named
    /// (when that character stayed in the same table of the book); a lesson
    /// past the table's end goes to lesson 1, where the lesson selection would
    /// open anyway. The settings are read (0 when absent) and written through
    /// the callbacks, so this needs no engine.
    static void moveRememberedLessons(const catalogue::EditionTable& old, const catalogue::Reader& current,
                                      const std::function<int(const std::string&)>& read,
                                      const std::function<void(const std::string&, int)>& write);
};
