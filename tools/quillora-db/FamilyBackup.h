#pragma once
// Every child of a data folder backed up or restored at once. A family
// backup is a folder: one archive per child ("child-<id>.tar.gz", the same
// archive a single child's backup writes) beside a copy of the list of
// children. Its restore checks every archive before anything changes, finds
// each child by name (the backup's first child becomes the folder's first
// child when that one has no name yet), adds the children the folder does
// not have yet, then restores child by child, each as a restore of its own;
// a child never replaces one of another name.

#include <iosfwd>
#include <string>

class FamilyBackup {
public:
    /// The archive of the child with `id` in a family backup.
    static std::string archiveName(int id);
    /// Writes the backup of every child of `topDir` into `outDir` (new or an
    /// empty folder); returns a DbTool exit status.
    static int backup(const std::string& topDir, const std::string& outDir, std::ostream& out, std::ostream& err);
    /// Restores the family backup in `inDir` into `topDir`; returns a DbTool
    /// exit status. A refused archive or a family that does not fit changes
    /// nothing.
    static int restore(const std::string& inDir, const std::string& topDir, std::ostream& out, std::ostream& err);
};
