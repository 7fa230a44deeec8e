/*
 * Saves the children of a data folder as a folder of archives plus the list of children, and
 * brings such a folder back. A backup writes the archives first and the list as its end mark,
 * which a restore looks for before anything else. A restore then works in two stages: prepare()
 * places the children, checks their archives and adds or names children under one lock, and the
 * loop in restore() then replaces records child by child. A failure in the first stage ends the
 * run; failures in the second are collected and reported together.
 */
#include "tools/quillora-db/FamilyBackup.h"

#include "common/DataFolderLock.h"
#include "common/FolderPath.h"
#include "common/Log.h"
#include "common/Profiles.h"
#include "common/RestoreTransaction.h"
#include "tools/quillora-db/BackupArchive.h"
#include "tools/quillora-db/BackupRestore.h"
#include "tools/quillora-db/DbTool.h"
#include "tools/quillora-db/RestoreCheck.h"
#include "tools/quillora-db/RestoreLock.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

namespace fs = std::filesystem;
using common::Profiles;

namespace {

constexpr const char* kTool = "quillora-db";

// For messages alone: place() matches on the real name, which may be empty.
std::string shownName(const Profiles::Profile& child) {
    return child.name.empty() ? "the first child" : child.name;
}

// Where each child of a family backup goes in the folder restored into.
struct Placement {
    Profiles::Profile from;
    // Full path, joined without a separator, so the folder passed to place() must already end in a
    // slash.
    std::string archive;
    /// The child it becomes; nothing for a child to be added.
    std::optional<int> to;
};

// Only plans: neither the backup nor the target is changed here. A child is matched by name first,
// then as first child to an unnamed first child, and otherwise counted as new. Its id in the
// backup serves only to find its archive and to tell whether it is the first.
std::optional<std::vector<Placement>> place(const Profiles& backup, const Profiles& target, const std::string& inDir,
                                            std::string& error) {
    std::vector<Placement> placements;
    size_t added = 0;
    for (const Profiles::Profile& child : backup.all()) {
        Placement placement{child, inDir + FamilyBackup::archiveName(child.id), std::nullopt};
        std::error_code ec;
        // symlink_status does not follow links, so a link standing in for an archive is refused
        // just as a missing one is.
        if (!fs::is_regular_file(fs::symlink_status(placement.archive, ec))) {
            error = placement.archive + ": missing; the backup of " + shownName(child) + " is not there";
            return std::nullopt;
        }
        // Never over a child of another name: the first children meet only
        // when the folder's has no name yet.
        const bool toFirst = child.id == Profiles::kFirstId && target.first().name.empty();
        // The ids may differ when the names match: "Ann" saved as child 3 goes to child 1 here if
        // that one is called Ann.
        if (const auto* same = target.findByName(child.name)) {
            placement.to = same->id;
        } else if (toFirst) {
            placement.to = target.first().id;
        } else if (child.name.empty()) {
            error = placement.archive + ": a child without a name can only become a first child without one; " +
                    "give the children names in the program first";
            return std::nullopt;
        } else {
            // `to` stays empty for this child until prepare() has added it and knows its new id.
            ++added;
        }
        // Two sources for one target would let the second restore replace the records of the
        // first. Children still to be added have no `to` yet and cannot collide here.
        for (const Placement& earlier : placements)
            if (placement.to && earlier.to == placement.to) {
                error = shownName(earlier.from) + " and " + shownName(child) + " would both become one child";
                return std::nullopt;
            }
        placements.push_back(std::move(placement));
    }
    // Counted before anything is added, so a family that does not fit is refused whole. If the
    // limit were 8, with 6 children here and 3 to add, 9 > 8 refuses and the message gives room
    // for 2.
    if (target.all().size() + added > Profiles::kMaxProfiles) {
        error = "the folder has room for " + std::to_string(Profiles::kMaxProfiles - target.all().size()) +
                " more children, the backup brings " + std::to_string(added);
        return std::nullopt;
    }
    return placements;
}

// Everything a family restore decides before any records change, under the
// folder's lock: where each child goes (checked, every archive whole), and
// the children added or named for it.
std::optional<std::vector<Placement>> prepare(const Profiles& backup, Profiles& target, const std::string& inDir,
                                              std::string& error) {
    // Kept until this function returns and released then, since the restores that follow take the
    // lock themselves.
    const auto lock = common::DataFolderLock::tryLock(target.dataFolder());
    if (RestoreLock::heldElsewhere(lock, target.dataFolder(), error)) return std::nullopt;
    auto placements = place(backup, target, inDir, error);
    if (!placements) return std::nullopt;
    for (const Placement& p : *placements) {
        // A child still to be added has no folder yet, so its archive is checked against the data
        // folder instead.
        const std::string into = p.to ? target.folderOf(*target.findById(*p.to)) : target.dataFolder();
        if (!RestoreCheck::run(p.archive, into, error)) {
            error = "the backup of " + shownName(p.from) + ": " + error;
            return std::nullopt;
        }
    }
    // Starts only after the last archive has passed, so a bad one leaves the list of children as
    // it was. Once this loop is through, `to` is set in each placement, and restore() dereferences
    // it without a test.
    for (Placement& p : *placements) {
        if (!p.to) {
            const auto added = target.add(p.from.name, p.from.face, error);
            if (!added) return std::nullopt;
            p.to = added->id;
        } else if (const auto* child = target.findById(*p.to); child->name.empty() && !p.from.name.empty()) {
            // The first child nobody named here takes the name and face it had.
            if (!target.update(child->id, p.from.name, p.from.face, error)) return std::nullopt;
        }
    }
    return placements;
}

} // namespace

std::string FamilyBackup::archiveName(int id) {
    return "child-" + std::to_string(id) + ".tar.gz";
}

int FamilyBackup::backup(const std::string& topDir, const std::string& outDir, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto children = Profiles::open(topDir, error, Profiles::Access::ReadOnly);
    if (!children) {
        common::logError(err, kTool) << error;
        return DbTool::kFailed;
    }
    const std::string folder = common::withSlash(outDir);
    std::error_code ec;
    // Never over an earlier backup: its archives may be the only copy.
    if (fs::exists(fs::symlink_status(folder, ec)) && (!fs::is_directory(folder, ec) || !fs::is_empty(folder, ec))) {
        common::logError(err, kTool) << folder << ": already holds files; give a new or empty folder";
        return DbTool::kUsage;
    }
    // For an empty folder that already exists this returns false without an error, so ec is tested
    // and not the result.
    fs::create_directories(folder, ec);
    if (ec) {
        common::logError(err, kTool) << folder << ": cannot make the folder: " << ec.message();
        return DbTool::kFailed;
    }
    int status = DbTool::kOk;
    for (const Profiles::Profile& child : children->all()) {
        size_t leftOut = 0;
        if (!BackupArchive::create(children->folderOf(child), folder + archiveName(child.id), err, error, &leftOut,
                                   child.name)) {
            common::logError(err, kTool) << "backup of " << shownName(child) << " failed: " << error;
            // Leaves before the list is written, so restore() will refuse the half-made folder.
            return DbTool::kFailed;
        }
        if (leftOut > 0) {
            common::logError(err, kTool) << "the backup of " << shownName(child) << " is incomplete: " << leftOut
                                         << " sheets its rows name are not in its folder (listed above)";
            // Kept to the end: a complete child after this one does not set it back to kOk, and
            // the remaining archives and the list are still written.
            status = DbTool::kIncomplete;
        }
    }
    // The list last: a folder without it is no finished family backup.
    if (!children->writeCopyTo(folder, error)) {
        common::logError(err, kTool) << "backup failed: " << error;
        return DbTool::kFailed;
    }
    out << "backup of " << children->all().size() << (children->all().size() == 1 ? " child" : " children")
        << " written to " << folder << "\n";
    return status;
}

int FamilyBackup::restore(const std::string& inDir, const std::string& topDir, std::ostream& out, std::ostream& err) {
    const std::string folder = common::withSlash(inDir);
    std::string error;
    std::error_code ec;
    // The list is looked for first, so a folder without it is never opened as a set of children.
    const auto backup = fs::is_regular_file(folder + std::string(Profiles::kListName), ec)
                            ? Profiles::open(folder, error, Profiles::Access::ReadOnly)
                            : std::nullopt;
    if (!backup) {
        common::logError(err, kTool) << "restore refused, nothing was changed: " << folder
                                     << ": not a backup of all children (no " << Profiles::kListName << ")";
        return DbTool::kFailed;
    }
    // Opened without ReadOnly, unlike the backup, because prepare() may add or name children in
    // it.
    auto target = Profiles::open(topDir, error);
    if (!target) {
        common::logError(err, kTool) << error;
        return DbTool::kFailed;
    }
    auto placements = prepare(*backup, *target, folder, error);
    if (!placements) {
        common::logError(err, kTool) << "restore refused, nothing was changed: " << error;
        return DbTool::kFailed;
    }
    // Child by child, each a restore of its own that locks the folder itself.
    std::vector<std::string> failed;
    for (const Placement& p : *placements) {
        // Looked up by id in the updated target, so children that prepare() has just added are
        // found too.
        const Profiles::Profile& child = *target->findById(*p.to);
        const std::string into = target->folderOf(child);
        out << shownName(p.from) << ": ";
        // The order matters: recovery has to succeed first, and when it fails, || skips the new
        // restore of this child.
        if (!common::RestoreTransaction::recoverForTool(target->dataFolder(), into, err, kTool) ||
            !BackupRestore::restore(p.archive, into, target->dataFolder(), out, error)) {
            out << "not restored\n";
            common::logError(err, kTool) << "restore of " << shownName(p.from) << " refused, its records were not "
                                         << "changed: " << error;
            // The loop goes on after a refusal, so one bad archive does not keep the other
            // children from their restore.
            failed.push_back(shownName(p.from));
        }
    }
    if (failed.empty()) return DbTool::kOk;
    std::string names;
    // Joins the names as in "Ann, Ben"; the separator is left out while `names` is still empty.
    for (const std::string& name : failed) names += (names.empty() ? "" : ", ") + name;
    common::logError(err, kTool) << "not restored: " << names << "; every other child was";
    return DbTool::kFailed;
}
