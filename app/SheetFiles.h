#pragma once
// The handwriting sheets in the writable directory: their names, their
// display sprites and their removal. A path stored in the user's records is
// never trusted or followed: it leads to the regular file of its sheet name
// directly in the writable directory (so the rows of a copied or moved
// folder still find their sheets), and nothing else is shown or removed.

#include <functional>
#include <memory>
#include <string>

#include <vector>

class SqliteManager;

namespace engine {
class Sprite;
} // namespace engine

class SheetFiles {
public:
    /// "image_<seconds>_<number>.png" with the number drawn by `draw` (1..100);
    /// while that name is taken, another number is drawn, and after 100 taken
    /// draws the numbers above 100 are tried in turn, so a new sheet never
    /// replaces an earlier one.
    static std::string sheetName(long long seconds, const std::function<int()>& draw,
                                 const std::function<bool(const std::string&)>& isTaken);
    /// A free sheet name for now (rand() % 100 + 1, taken = a file of that name
    /// exists in the writable directory).
    static std::string newSheetName();

    /// The sheet file in the writable directory that the stored `path` names
    /// by its file name; empty when there is none.
    static std::string sheetFileOf(const std::string& path);
    /// True when the stored `path` leads to a sheet file (see sheetFileOf).
    static bool isSheetFile(const std::string& path);
    /// A sprite of the sheet at `path`, or null when it is not a sheet file or
    /// cannot be decoded.
    static std::shared_ptr<engine::Sprite> createSheetSprite(const std::string& path);
    /// Removes the sheet at `path` when it is a sheet file (and drops its cached
    /// texture); false when nothing was removed.
    static bool removeSheet(const std::string& path);
    /// After their rows were deleted: removes each sheet that no remaining row
    /// of either module still names by its file name (records written before
    /// names were unique may share a file, and rows of a moved folder carry
    /// the old folder's path). `records` is open.
    static void removeUnreferencedSheets(SqliteManager& records, const std::vector<std::string>& paths);
};
