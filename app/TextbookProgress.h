#pragma once
// What the textbook module remembers in the settings store: the book opened
// last, and per book the table shown last and the lesson last studied in each
// of its two tables. Type 1 is the recognise table ("szb"), 2 the write table
// ("xzb").

#include <string>

class TextbookProgress {
public:
    /// Books offered by the book selection, numbered 1 to kBookCount.
    static constexpr int kBookCount = 12;

    /// "game560_savedbookNo".
    static std::string bookKey();
    /// "game560_savedbook_" B "_type".
    static std::string typeKey(int book);
    /// "game560_savedbook_" B "_szb_catalog_index", or "_xzb_catalog_index" for type 2.
    static std::string lessonKey(int book, int type);

    /// The table a book opens on before one was chosen: the recognise table for
    /// books 1 to 10, the write table for books 11 and 12.
    static int defaultType(int book);
    /// The other table of a book (2 for 1, 1 for anything else).
    static int otherType(int type);

    /// The book opened last (1 when none).
    static int savedBook();
    /// The table shown last for a book; a stored value that is no table type
    /// (the file is user-editable) gives the default.
    static int savedType(int book);
    /// The lesson last studied in a table of a book (1 when none).
    static int savedLesson(int book, int type);

    static void saveBook(int book);
    static void saveType(int book, int type);
    static void saveLesson(int book, int type, int lesson);
};
