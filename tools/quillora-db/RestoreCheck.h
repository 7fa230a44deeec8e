#pragma once
// Everything a restore checks before anything in the data folder moves. The
// archive is read once, entry by entry: the manifest comes first and bounds
// the rest before any of it is read (every entry listed, with its size, within
// the limits below and the free room of the folder); each entry is then what
// its name says (a sheet decodes as a PNG, the settings and the kept rows
// parse, the database passes RestoredRecords) and has the manifest's hash.
// Only the small entries are kept in memory; the sheets are read again from
// the archive when they are staged (stageFiles), each against its hash.
//
// The bounds fit the largest family we expect on one folder: three children,
// each writing 40 sheets on each of 200 school days for six years, that is
// 144,000 sheets. A sheet written at 800x480 is 2-22 KB (12 KB typical); in
// a larger window its picture grows with the pad, so 48 KB each is ample:
// about 6.6 GiB, plus the records (well under 256 MiB: a sheet's two rows
// take about half a kilobyte). Hence 8 GiB in all and 300,000 entries. A
// sheet's picture is never larger than the window it was written in, so
// 8192 pixels each way and 8 MiB per sheet leave room for any screen.

#include "tools/quillora-db/TarArchive.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class RestoreCheck {
public:
    static constexpr uint64_t kTotalBytes = 8ull << 30;
    static constexpr size_t kEntries = 300000;
    static constexpr uint64_t kSheetBytes = 8ull << 20;
    static constexpr uint32_t kSheetSide = 8192;
    static constexpr uint64_t kDatabaseBytes = 256ull << 20;
    static constexpr uint64_t kManifestBytes = 128ull << 20;
    static constexpr uint64_t kSettingsBytes = 1ull << 20;

    /// A sheet the archive brings, checked, still in the archive.
    struct Sheet {
        std::string name;
        std::string sha256;
    };

    /// What a restore puts in place, all of it checked.
    struct Contents {
        /// The archive the sheets are read from again.
        std::string archivePath;
        /// The database, its sheet paths pointing into the restoring folder.
        std::string database;
        std::optional<std::string> settings;
        /// The rows kept beside sheets the app had not recorded yet, by file name.
        std::vector<ArchiveEntry> keptRows;
        std::vector<Sheet> sheets;
        /// Sheet names that rows keep but the backup had no file for: any
        /// current file of such a name must not become theirs.
        std::set<std::string> missingSheets;
        /// The bytes all the files take.
        uint64_t bytes = 0;
        /// The name of the child whose records these are, as the backup kept
        /// it (printable, bounded); empty for an archive that names nobody.
        std::string childName;

        /// Every file name the restore puts into the data folder.
        std::vector<std::string> fileNames() const;
        /// How a file is handed over to be written: its name and bytes; false,
        /// with `error`, stops the writing.
        using Stage = std::function<bool(const std::string& name, std::string_view bytes, std::string& error)>;
        /// Hands every file to `stage`: the database, the settings, the kept
        /// rows, and each sheet read again from the archive and refused unless
        /// it has the hash it was checked with. False, and `error`, on the
        /// first failure.
        bool stageFiles(const Stage& stage, std::string& error) const;
    };

    /// How much of the archive is looked into.
    enum class Depth {
        /// Everything, for a restore: each member is what its name says.
        Restore,
        /// For a reader of the records alone (the class summary), which puts
        /// no sheet anywhere: the same, but a sheet's picture is only held to
        /// its hash, not decoded.
        Records,
    };

    /// Checks the archive at `archivePath` for a restore into `dataDir`
    /// (ending in '/'; it need not exist). Nothing, and `error` naming the
    /// entry or the row, when anything is refused; nothing is written anywhere.
    static std::optional<Contents> run(const std::string& archivePath, const std::string& dataDir, std::string& error,
                                       Depth depth = Depth::Restore);

    /// The bounds every archive read of ours keeps to.
    static TarArchive::Limits archiveLimits();
};
