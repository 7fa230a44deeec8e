#pragma once
// The class summary for a teacher: quillora-db class --out DIR ARCHIVE...
// reads each child's backup archive through the restore's own check (so a
// damaged or hostile archive is refused and named, never half read), into a
// scratch folder of its own: nothing beside the archives or in any data
// folder is written. It writes DIR/class.csv (a header row, then a row per
// child) and DIR/class.pdf (one A4 page).

#include "charts/ClassPage.h"
#include "progress/ClassSummary.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class ClassReport {
public:
    /// The children's figures, in the order of the archives, and the
    /// archives refused.
    struct Reading {
        std::vector<progress::ChildFigures> children;
        /// The archive each child was read from.
        std::vector<std::string> childArchives;
        std::vector<charts::ClassPage::Refused> refused;
    };

    /// Reads the archives (several at once); `today` is a day number.
    static Reading read(const std::vector<std::string>& archives, int64_t today);
    /// The child's name for an archive that names nobody (older backups, a
    /// first child never given a name): the archive's file name without its
    /// folder and its ".tar" (or ".tar.gz", ".tgz"); for an archive of a
    /// family's backup, the name its list of children gives. An archive that
    /// keeps the child's name is shown by that name.
    static std::string childName(const std::string& archivePath);
    /// The summary as CSV: a header row, then one row per child.
    static std::string csv(const progress::ClassSummary& summary, const std::vector<std::string>& childArchives);
    /// A field of CSV: quoted when it must be, and never read as a formula
    /// by a spreadsheet (a leading = + - @ gets an apostrophe).
    static std::string csvField(const std::string& text);

    /// Reads, then writes class.csv and class.pdf into `outDir` (made when
    /// missing) with the fonts of `packageDir`. The refused archives are
    /// named on `err`; the exit status is DbTool's (kFailed when any was
    /// refused, so a script cannot take a partial summary for a whole one).
    static int run(const std::vector<std::string>& archives, const std::string& outDir, const std::string& packageDir,
                   int64_t today, std::ostream& out, std::ostream& err);
};
