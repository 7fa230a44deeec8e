#pragma once
// Printable practice: an A4 sheet of 田字格 for a lesson (each character with
// its pinyin, then in grey to trace, then stroke by stroke, then empty cells)
// and a printout of one practice record (each sheet beside its character).
// Everything it reads is its own (the package files, a read-only connection
// to the records), so the app can print on a worker thread.

#include <optional>
#include <string>
#include <vector>

class PracticePrint {
public:
    struct Sources {
        std::string packageDir; ///< ending in '/'
        std::string dataDir;    ///< ending in '/'
    };
    enum class Module { Textbook, Search };
    /// Characters one sheet of `characters` takes at most.
    static constexpr size_t kMostCharacters = 40;

    /// Writes the lesson's sheet to `out`, or when `out` is empty to a new
    /// file in the documents folder. The path written, or nothing with `error`.
    static std::optional<std::string> lesson(const Sources& sources, int book, int type, int lesson,
                                             const std::string& out, std::string& error);
    /// Writes a sheet of exactly `list` (each one Chinese character, in that
    /// order, with its first reading) under `title` the same way.
    static std::optional<std::string> characters(const Sources& sources, const std::vector<std::string>& list,
                                                 const std::string& title, const std::string& out, std::string& error);
    /// Writes a practice record (a textbook record's id, or a search-history
    /// entry's id) the same way, with `childName` on its 姓名 line (left
    /// blank to fill in when empty).
    static std::optional<std::string> record(const Sources& sources, Module module, int id,
                                             const std::string& childName, const std::string& out, std::string& error);

    /// Puts a PDF's bytes at `out` (only ever over a regular file), or when
    /// `out` is empty at `base`.pdf in the documents folder under a name no
    /// other file has. The path written, or nothing with `error`.
    static std::optional<std::string> save(const std::string& bytes, const std::string& out, const std::string& base,
                                           std::string& error);
    /// Cells in a row of a book's practice sheet: larger cells for younger
    /// hands, 8 a row (23 mm) for grades 1 and 2 (books 1-4), 9 for grades 3
    /// and 4, 10 (18.5 mm) for grades 5 and 6 and for a sheet of no book (0).
    static int cellsPerRow(int book);
    /// `xdg-user-dir DOCUMENTS` when that names a folder, else $HOME, ending in '/'.
    static std::string documentsFolder();
    /// `name` as a part of a file name: no '/' (each made '-'), no control
    /// character or malformed byte, no '.', '-' or space to start it, no '-'
    /// or space to end it, at most 40 characters; empty when nothing is left.
    static std::string fileNamePart(const std::string& name);
    /// `kind` + "-" + the child's name part, or `kind` alone for a child with
    /// no name: the start of a default name of a printout of one child.
    static std::string childBase(const std::string& kind, const std::string& childName);
    /// `folder` + `base` + ".pdf", or with "-2", "-3"... when that file exists.
    static std::string freeName(const std::string& folder, const std::string& base);
    /// The date a sheet was saved, from its name "image_<seconds>_<n>.png"
    /// ("2026-12-25"); empty for another name.
    static std::string sheetDate(const std::string& path);
};
