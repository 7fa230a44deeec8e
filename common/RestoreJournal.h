#pragma once
// What a restore in progress has promised to do to a records folder, kept in
// the folder itself (".restore-journal") from before its first change until
// after its last, so that whoever opens the folder next can finish it or take
// it back. A short text, one field a line, replaced atomically at each phase:
//
//     quillora restore journal 1
//     phase move
//     staging .restore-staging-Ab12Cd
//     aside backup-before-restore-20270104-063000
//     move user_record.db3
//     place image_1_2.png
//     end
//
// Every name is a plain file name of the folder (no '/', no "." or ".."), so
// a damaged or hand-made journal cannot reach outside the folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class RestoreJournal {
public:
    static constexpr const char* kFileName = ".restore-journal";
    static constexpr std::string_view kStagingPrefix = ".restore-staging-";
    static constexpr std::string_view kAsidePrefix = "backup-before-restore-";

    enum class Phase {
        /// The new data are being written into the staging folder; nothing else changed.
        Stage,
        /// The staging is complete; the current data are being moved aside.
        Move,
        /// Everything current is aside; the staged files are being put in place.
        Place,
        /// A failure during the move or the placing is being taken back.
        Undo,
        /// The new data are in place; only the staging and the journal remain.
        Clean,
    };

    Phase phase = Phase::Stage;
    /// The staging folder's name in the records folder.
    std::string staging;
    /// The folder's name that the current data go to.
    std::string aside;
    /// The current files moved aside, by name.
    std::vector<std::string> moving;
    /// The staged files put in place, by name.
    std::vector<std::string> placing;

    /// Whether `name` can stand in a journal: a plain, printable file name.
    static bool isPlainName(std::string_view name);
    /// The phase's word in the journal ("stage", "move", ...).
    static const char* phaseName(Phase phase);

    /// The journal as its text.
    std::string text() const;
    /// Reads a journal's text; nothing, with `error` saying what is wrong,
    /// when it is not a whole journal of this format.
    static std::optional<RestoreJournal> parse(std::string_view text, std::string& error);

    /// Writes the journal into `folder` (ending in '/') atomically.
    bool write(const std::string& folder, std::string& error) const;

    enum class Found { None, Read, Damaged };
    /// The journal of `folder`: None when there is none, Damaged (with
    /// `error`) when it cannot be read or is not a whole journal.
    static Found read(const std::string& folder, RestoreJournal& journal, std::string& error);
    /// Whether `folder` holds a journal (or something in its place).
    static bool presentIn(const std::string& folder);
};

} // namespace common
