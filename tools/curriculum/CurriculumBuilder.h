#pragma once
// Builds the catalogue from the children's vocabulary, the open data and the
// rules: picks the characters a child needs (the first-grade basics, then
// those of the earliest child words, then the most useful), cuts them into
// books, groups the early books' lessons by theme, builds each write lesson
// from its recognise lesson's characters and earlier ones, and chooses each
// character's reading, words and each lesson's title.

#include "tools/contentlib/Lexicon.h"
#include "tools/curriculum/Curriculum.h"
#include "tools/curriculum/CurriculumRules.h"
#include "tools/curriculum/LessonPlan.h"
#include "tools/curriculum/WordJudge.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace content {

class CurriculumBuilder {
public:
    /// hasStrokes tells whether a character has stroke data (and so a GIF).
    /// The lexicon must have its children's sources attached. plan, when
    /// given, holds the first books' lessons as written by hand; it must
    /// outlive the builder.
    CurriculumBuilder(const Lexicon& lexicon, const CurriculumRules& rules,
                      std::function<bool(const std::string&)> hasStrokes, const LessonPlan* plan = nullptr);

    /// The twelve (or however many the rules say) books. Throws ContentError
    /// naming `source` when the data cannot fill them as the rules ask.
    std::vector<CatalogueBook> build(const std::string& source) const;

    /// Sizes of the lessons a table of n characters is cut into: as many
    /// lessons of the preferred size as fit, evened out, each within the
    /// bounds. Empty when n cannot be cut so (n smaller than the minimum).
    static std::vector<int> lessonSizes(int n, const LessonSize& size);
    /// n split into `parts` sizes differing by at most one, larger first.
    static std::vector<int> evenSizes(int n, int parts);

    /// True when the word says something a lesson can be named for: no
    /// word of the rules' small-words themes in the children's vocabulary,
    /// none ending in a particle (是的, 累了) or made only of function
    /// characters (可以, 因为).
    static bool meaningfulTitle(const std::string& word, const CurriculumRules& rules, const ChildLexicon& child);

    /// The words a child is shown with the character in that reading (tone
    /// marks), best first: child words, words of the lesson's theme first
    /// among those of a grade, then fit dictionary words.
    std::vector<std::string> wordsFor(const std::string& character, const std::string& reading,
                                      const std::set<std::string>& taught, const std::string& lessonTheme = {}) const;

private:
    struct Candidate {
        std::string character;
        char32_t cp = 0;
        double place = 0;  ///< lower comes earlier
        double rank = 0;   ///< usefulness rank
        std::string theme; ///< of its first child word, empty when it has none
        int strokes = 0;
    };
    /// What one pass of dictionary word choosing looks for.
    struct WordPick {
        const std::string& character;
        const std::set<std::string>& taught;
        double floor;      ///< per million, at least
        size_t upTo;       ///< stop when this many words are chosen
        bool foreignNames; ///< names of foreign places only, else ordinary words only
        bool adultToo;     ///< words of a grown-ups' register too (the last resort)
    };
    void takeWords(std::vector<std::string>& chosen, const std::vector<WordChoice>& list, const WordPick& pick) const;
    void takeChildWords(std::vector<std::string>& chosen, const std::string& character, const std::string& reading,
                        const std::set<std::string>& taught, const std::string& lessonTheme) const;
    /// The vocabulary theme a lesson is about: its own, or the home theme
    /// most of its characters share (吃饭 is food, so 面 shows 面包 there).
    std::string vocabularyTheme(const CatalogueLesson& lesson) const;
    std::vector<Candidate> chooseCharacters(const std::string& source) const;
    /// The child word that places the character: its earliest one, of the
    /// theme lessons take first.
    const ChildWord* firstChildWord(const std::string& character, const std::string& reading) const;
    /// The theme most of the character's earliest child words belong to, empty when it has none.
    std::string homeTheme(const std::string& character, const std::string& reading) const;
    double placeOf(const Candidate& c, const HanInfo& info, bool basic) const;
    /// As many lessons as the table's size asks, or more where the write
    /// table would need bigger ones than the rules allow.
    std::vector<CatalogueLesson> recogniseLessons(std::vector<Candidate> chars, size_t book, int writeCount,
                                                  const std::string& source) const;
    /// A book of the hand-written plan; its characters leave `unwritten`
    /// as they are written, the others stay for later books to write.
    CatalogueBook plannedBook(size_t book, const std::vector<Candidate>& ordered,
                              std::vector<Candidate>& unwritten) const;
    std::string formatTitle(size_t number, const std::string& word) const;
    std::vector<CatalogueLesson> writeLessons(const std::vector<CatalogueLesson>& recognise,
                                              std::vector<Candidate>& unwritten, int count) const;
    void fillPositions(std::vector<CatalogueLesson>& lessons, const std::set<std::string>& taught) const;
    std::string titleFor(const CatalogueLesson& lesson, size_t number, size_t book, const std::set<std::string>& taught,
                         std::set<std::string>& usedTitles) const;
    std::string childTitle(const CatalogueLesson& lesson, size_t book, const std::set<std::string>& taught,
                           const std::set<std::string>& usedTitles) const;
    std::string dataTitle(const CatalogueLesson& lesson, const std::set<std::string>& taught,
                          const std::set<std::string>& usedTitles) const;

    /// True when every character of the word reads as its card teaches it.
    bool readsAsCards(const std::string& word) const;
    size_t themeIndex(const std::string& theme) const;
    /// The index of the character's radical family in the rules, or their
    /// number when it belongs to none.
    size_t radicalFamily(char32_t cp) const;
    /// "radical:N" for a lesson mostly of family N, else empty.
    std::string radicalTheme(const CatalogueLesson& lesson) const;
    int gradeOf(const HanInfo& info) const;

    const Lexicon& lexicon_;
    const ChildLexicon& child_;
    const CurriculumRules& rules_;
    std::function<bool(const std::string&)> hasStrokes_;
    const LessonPlan* plan_;
    WordJudge judge_;
};

} // namespace content
