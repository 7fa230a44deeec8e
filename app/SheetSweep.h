#pragma once
// Sheets no row names and none is kept beside: what an older version left
// when it ended between moving a sheet's file into place and recording its
// row, never shown, only taking space. At start-up the sweep first records the sheets that kept
// their row beside them (SheetRow: the database was busy when they were
// saved), then removes the others, touching nothing else: only regular files
// under the app's own sheet names, never one with a kept row (readable or
// not), only old ones (a sheet being saved right now is young), and nothing
// at all when the record database cannot be read to the end.

#include "data/WaitingSheetRows.h"

#include <chrono>
#include <string>

class SheetSweep {
public:
    /// How old an unrecorded sheet must be before the sweep takes it.
    static constexpr std::chrono::seconds kMinimumAge{300};

    /// True for the names the app gives its sheets: "image_<digits>_<digits>.png".
    static bool isOwnSheetName(const std::string& name);

    /// Records the rows kept in `folder` (WaitingSheetRows, answering the
    /// review through `answer`), then removes from `folder` every regular file
    /// with a sheet name, last modified at least `minimumAge` ago, with no
    /// kept row beside it, whose name no row of either sheet table of the
    /// folder's record database ends in. Returns how many were removed, or -1
    /// when the database is missing or unreadable (nothing is touched then).
    static int removeUnrecordedSheets(const std::string& folder, std::chrono::seconds minimumAge = kMinimumAge,
                                      const WaitingSheetRows::AnswerWriteCard& answer = {});
    /// Removes from `folder`/thumbnails each thumbnail (a regular file with a
    /// sheet name) whose sheet is no longer in `folder`.
    static void removeOrphanThumbnails(const std::string& folder);
};
