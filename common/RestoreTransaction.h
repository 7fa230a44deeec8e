#pragma once
// Replaces a records folder's data with staged new data so that a crash or a
// kill at any moment leaves, once the folder is next opened, exactly the old
// data or exactly the new, never a mix. The phases:
//
//   stage  the new files are written into ".restore-staging-XXXXXX/"
//   move   the current files go to "backup-before-restore-<time>/"
//   place  the staged files go into the folder
//   clean  the staging folder and the journal go
//
// A journal (common/RestoreJournal) written before the first file and
// replaced atomically at each phase says how far it got. recover() reads it:
// an interrupted stage or move is taken back (what was moved returns, the
// staging goes), an interrupted place is finished (the staging is complete
// and every current file is already aside), an interrupted clean is ended.
// The folder "backup-before-restore-<time>/" of a finished restore stays: it
// is the parent's undo.
//
// Nothing here locks: the caller holds the data folder's lock
// (common/DataFolderLock), or uses recoverBeforeOpening(), which takes it.

#include "common/RestoreJournal.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class RestoreTransaction {
public:
    /// Starts a restore of `folder` (ending in '/'): picks a fresh name for the
    /// aside folder, makes the staging folder and writes the journal. `moving`
    /// names the current files to move aside (each present now), `placing` the
    /// files that stage() will bring. Check ok(); error() says why not.
    RestoreTransaction(std::string folder, std::vector<std::string> moving, std::vector<std::string> placing);
    /// Takes back whatever commit() did not finish.
    ~RestoreTransaction();
    RestoreTransaction(const RestoreTransaction&) = delete;
    RestoreTransaction& operator=(const RestoreTransaction&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    /// Where the current data go, ending in '/'.
    std::string asidePath() const { return folder_ + journal_.aside + "/"; }

    /// Writes the staged file `name` (one of `placing`); false and error() on failure.
    bool stage(const std::string& name, std::string_view bytes);
    /// Flushes the staged files, moves the current ones aside and puts the new
    /// ones in place. On failure everything is put back as it was and error()
    /// says why; on success the journal is gone.
    bool commit();

    enum class Recovery {
        /// No restore was interrupted here.
        Nothing,
        /// An interrupted restore was taken back: the old data are in place.
        RolledBack,
        /// An interrupted restore was finished: the new data are in place.
        Finished,
        /// Another program holds the folder while a restore's journal is there.
        UnderWay,
        /// The journal cannot be read: nothing was touched.
        Damaged,
        /// The journal was read but a step failed; the journal stays for the next try.
        Failed,
    };
    /// Finishes or takes back an interrupted restore of `folder` (ending in
    /// '/') from its journal, and removes staging folders no journal names
    /// (they only ever hold copies). The caller holds the data folder's lock.
    /// `report` says what was done or what is wrong, for the log.
    static Recovery recover(const std::string& folder, std::string& report);
    /// The same for a program about to open `folder`'s records: takes the
    /// lock of `lockFolder` for the recovery and lets it go. When another
    /// program holds the lock, nothing is touched: UnderWay when a journal is
    /// there (a restore runs), else Nothing (the holder recovered at its start).
    static Recovery recoverBeforeOpening(const std::string& lockFolder, const std::string& folder, std::string& report);
    /// recoverBeforeOpening() for a tool: its report goes on `err` as a line of
    /// `tool`'s; true when the records may be opened.
    static bool recoverForTool(const std::string& lockFolder, const std::string& folder, std::ostream& err,
                               std::string_view tool);
    /// Whether the records of a folder whose recovery ended so may be opened.
    static bool mayOpen(Recovery recovery) {
        return recovery == Recovery::Nothing || recovery == Recovery::RolledBack || recovery == Recovery::Finished;
    }

    /// Kills this process (as kill -9 would) when $QUILLORA_RESTORE_KILL_AT is
    /// "PHASE:STEP" for this point: a restore's "check", "stage", "move",
    /// "place" and "clean", a recovery's "undo" and "forward". Only the kill
    /// tests set it.
    static void killPoint(std::string_view phase, size_t step);

private:
    bool writeJournal(RestoreJournal::Phase phase);
    bool moveAside();
    bool placeStaged();
    bool flushStaging();
    void takeBack(const std::string& why);

    std::string folder_;
    RestoreJournal journal_;
    std::string error_;
    size_t staged_ = 0;
    bool open_ = false;
};

} // namespace common
