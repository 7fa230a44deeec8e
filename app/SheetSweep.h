#pragma once
// Sheets left behind by a process that ended between moving a sheet's file
// into place and recording its row: files no row names, never shown, only
// taking space. The sweep removes them at start-up, touching nothing else:
// only regular files under the app's own sheet names, only old ones (a sheet
// being saved right now is young), and nothing at all when the record
// database cannot be read to the end.

#include <chrono>
#include <string>

class SheetSweep {
public:
    /// How old an unrecorded sheet must be before the sweep takes it.
    static constexpr std::chrono::seconds kMinimumAge{300};

    /// True for the names the app gives its sheets: "image_<digits>_<digits>.png".
    static bool isOwnSheetName(const std::string& name);

    /// Removes from `folder` every regular file with a sheet name, last
    /// modified at least `minimumAge` ago, whose name no row of either sheet
    /// table of the record database at `databasePath` ends in. Returns how
    /// many were removed, or -1 when the database is missing or unreadable
    /// (nothing is removed then).
    static int removeUnrecordedSheets(const std::string& folder, const std::string& databasePath,
                                      std::chrono::seconds minimumAge = kMinimumAge);
    /// Removes from `folder`/thumbnails each thumbnail (a regular file with a
    /// sheet name) whose sheet is no longer in `folder`.
    static void removeOrphanThumbnails(const std::string& folder);
};
