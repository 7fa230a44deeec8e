#pragma once
// Where a sheet row's stored path leads inside a records folder. A row keeps
// the path its sheet was written under; a folder copied or moved (cp -a), or
// restored under another name, still holds the sheet under the same file
// name. So a stored path is never followed: only its last part counts, it
// must be a name the app gives its sheets, and the file of that name must sit
// directly in the folder as a regular file (not a link, not a folder).

#include <string>

class SheetPath {
public:
    /// The sheet's file name of `storedPath` ("image_<digits>_<digits>.png"),
    /// or empty when its last part is not one.
    static std::string sheetNameOf(const std::string& storedPath);
    /// The file name of the sheet that `storedPath` names inside `folder`:
    /// empty when it names no sheet or `folder` holds no regular file of
    /// that name.
    static std::string nameInFolder(const std::string& folder, const std::string& storedPath);
    /// The same file as a path: `folder`, a '/' unless it ends in one, and
    /// the sheet's name; empty when nameInFolder() is.
    static std::string fileInFolder(const std::string& folder, const std::string& storedPath);
    /// `folder` as an absolute path ending in '/', made from the current
    /// directory when it is relative ("relv" -> "/home/x/relv/"), so rows
    /// stored under it stay right wherever the app or a tool runs next.
    static std::string absoluteFolder(const std::string& folder);
};
