#pragma once
// The textbook catalogue as the scenes read it: the one place where catalogue
// keys ("b1_szb_cn_3_12"), pronunciation and stroke-order paths are composed,
// and where a table or lesson is enumerated and stepped through. A book B,
// table type T (1 = recognise "szb", 2 = write "xzb"), lesson C and character F
// are 1-based and written in decimal without leading zeros.

#include "engine/base/Value.h"

#include <memory>
#include <string>
#include <vector>

class Catalogue {
public:
    /// Which per-character entry of the catalogue.
    enum class Field { Character, Pinyin, Radical, Strokes, Words };

    /// A lesson and a character within it.
    struct Position {
        int catalog = 1;
        int font = 1;
        bool operator==(const Position&) const = default;
    };
    struct Lesson {
        int catalog = 0;
        std::string name;
    };
    struct Character {
        int font = 0;
        std::string text;
    };

    /// Reads from the given catalogue map (a scene's private copy).
    explicit Catalogue(engine::ValueMap dict);
    /// A catalogue over a copy of the process-wide cache (reads books.plist once).
    static Catalogue fromCache();
    /// The same entries without the copy: one read-only map shared by every
    /// caller for the process (nothing writes the catalogue), so a screen that
    /// is rebuilt for every character does not copy thousands of entries.
    static Catalogue sharedCache();

    /// "xzb" for type 2, "szb" otherwise.
    static std::string tableTag(int type);
    static std::string lessonCountKey(int book, int type);
    static std::string characterCountKey(int book, int type, int catalog);
    static std::string lessonNameKey(int book, int type, int catalog);
    static std::string entryKey(Field field, int book, int type, int catalog, int font);
    /// The character key of a stored favourite from its row's decimal texts.
    static std::string favouriteCharacterKey(const std::string& book, const std::string& type,
                                             const std::string& catalog, const std::string& font);
    /// UI text key of a book's name: "book" B "_name".
    static std::string bookNameKey(int book);
    /// UI text key of a table's title: "shizibiao", "xiezibiao", or empty for another type.
    static std::string tableTitleKey(int type);
    /// "fayin/b" B "_" T C "_" F ".mp3".
    static std::string pronunciationPath(int book, int type, int catalog, int font);
    /// "bihua/" + the character's four hex digits + ".gif".
    static std::string strokeGifPath(const std::string& character);

    /// Lesson count of a table; 0 when absent.
    int lessonCount(int book, int type) const;
    /// Character count of a lesson; 0 when absent.
    int characterCount(int book, int type, int catalog) const;
    /// Lesson title; empty when absent.
    std::string lessonName(int book, int type, int catalog) const;
    /// A per-character entry as text; empty when absent.
    std::string entry(Field field, int book, int type, int catalog, int font) const;
    /// The character itself; empty when absent.
    std::string character(int book, int type, int catalog, int font) const;
    /// Any key's text; empty when absent.
    std::string text(const std::string& key) const;

    /// Lessons 1..N of a table, in order, with their titles.
    std::vector<Lesson> lessons(int book, int type) const;
    /// Characters 1..M of a lesson, in order.
    std::vector<Character> characters(int book, int type, int catalog) const;

    /// The next character. Past the lesson's end: character 1 of the next lesson
    /// (after the last, lesson 1) when `crossLessons`, else of the same lesson.
    Position next(int book, int type, Position at, bool crossLessons) const;
    /// The previous character. Before character 1: the previous lesson's last
    /// character (before lesson 1, the last lesson's) when `crossLessons`, else
    /// this lesson's last character.
    Position previous(int book, int type, Position at, bool crossLessons) const;
    /// The lesson after `catalog`, wrapping to 1 after the last.
    int nextLesson(int book, int type, int catalog) const;
    /// The lesson before `catalog`, wrapping to the last before 1.
    int previousLesson(int book, int type, int catalog) const;

private:
    explicit Catalogue(std::shared_ptr<const engine::ValueMap> dict);
    int integer(const std::string& key) const;

    std::shared_ptr<const engine::ValueMap> dict_;
};
