#pragma once
// Reads a built package the way a teacher reads a child's book, against
// hand-made tables only (never the builder's rules): the words a teacher
// strikes out, definitions that only repeat their own word, readings shown
// without a definition or words, titles read otherwise than their card, and
// a spot-check table of what a first-grade teacher looks for first. Every
// finding is a line naming where it is; the figures are their counts.

#include "tools/quillora-content/StrikeList.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace content {

class FlatPlist;

/// One character's row of the dictionary as the app shows it, taken apart.
struct ShownRow {
    struct Sense {
        std::string reading; ///< the reading the sense is filed under
        std::string text;    ///< the sense without its examples
        std::vector<std::string> examples;
    };
    std::vector<std::string> readings; ///< of the 读音 line, in order
    std::vector<Sense> senses;
    std::map<std::string, std::vector<std::string>> words; ///< reading -> its 组词 words
    std::string content;                                   ///< the whole text

    /// Takes a Content text apart ("读音：…<br>释义：…<br>fā 组词：…").
    static ShownRow parse(const std::string& content);
};

/// One card of a table.
struct ShownCard {
    std::string key;    ///< "b1_szb_3_12"
    std::string lesson; ///< "b1_szb_catalog_3"
    std::string character, reading;
    std::vector<std::string> words;
};

struct ClassroomFigures {
    std::vector<std::string> unfit;             ///< struck words, each "where: word (term, topic)"
    std::vector<std::string> circular;          ///< senses that only repeat a word
    std::vector<std::string> undefinedReadings; ///< readings shown without a sense
    std::vector<std::string> readingsWithoutWords;
    std::vector<std::string> titleReadings; ///< titles read otherwise than their card
    std::vector<std::string> tableTitles;   ///< lessons whose two tables differ in title
    std::vector<std::string> spotChecks;    ///< failing rows of the spot-check table
    size_t spotRows = 0;                    ///< rows of the spot-check table
};

class ClassroomCheck {
public:
    /// The catalogue and the dictionary rows of its characters (Word -> Content).
    ClassroomCheck(const FlatPlist& catalogue, std::map<std::string, std::string> rows, const StrikeList& strikes);

    /// Reads books.plist and zidian_v3.db3 of a package folder; throws
    /// ContentError when either cannot be read.
    static ClassroomCheck fromPackage(const std::string& dir, const StrikeList& strikes);

    /// Runs every check.
    ClassroomFigures run() const;

    /// A sense is circular when its text without punctuation is one of its
    /// own examples or of the character's words: it explains nothing.
    static bool circular(const ShownRow::Sense& sense, const ShownRow& row);

    const std::vector<ShownCard>& cards() const { return cards_; }

private:
    void checkUnfit(ClassroomFigures& f) const;
    void checkDefinitions(ClassroomFigures& f) const;
    void checkTitles(ClassroomFigures& f) const;
    void checkSpots(ClassroomFigures& f) const;
    const ShownCard* firstCard(const std::string& character) const;
    const ShownRow* row(const std::string& character) const;

    std::vector<ShownCard> cards_;
    std::vector<std::pair<std::string, std::string>> titles_; ///< lesson key, title
    std::map<std::string, ShownRow> rows_;                    ///< every dictionary row, the search scene shows them all
    std::set<std::string> taught_;                            ///< the catalogue's characters
    const StrikeList& strikes_;
};

} // namespace content
