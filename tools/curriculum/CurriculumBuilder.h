#pragma once
// Builds the catalogue from the lexicon and the rules: picks the most useful
// common characters, orders them from simple and frequent to rare, cuts them
// into books and lessons, adds the write tables and chooses each
// character's reading, words and each lesson's title.

#include "tools/contentlib/Lexicon.h"
#include "tools/curriculum/Curriculum.h"
#include "tools/curriculum/CurriculumRules.h"
#include "tools/curriculum/WordJudge.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace content {

class CurriculumBuilder {
public:
    /// hasStrokes tells whether a character has stroke data (and so a GIF).
    CurriculumBuilder(const Lexicon& lexicon, const CurriculumRules& rules,
                      std::function<bool(const std::string&)> hasStrokes);

    /// The twelve (or however many the rules say) books. Throws ContentError
    /// naming `source` when the data cannot fill them as the rules ask.
    std::vector<CatalogueBook> build(const std::string& source) const;

    /// Sizes of the lessons a table of n characters is cut into: as many
    /// lessons of the preferred size as fit, evened out, each within the
    /// bounds. Empty when n cannot be cut so (n smaller than the minimum).
    static std::vector<int> lessonSizes(int n, const LessonSize& size);

private:
    struct Candidate {
        std::string character;
        char32_t cp = 0;
        double place = 0;
    };
    /// What one pass of word choosing looks for.
    struct WordPick {
        const std::string& character;
        const std::set<std::string>& taught;
        double floor;      ///< per million, at least
        size_t upTo;       ///< stop when this many words are chosen
        bool foreignNames; ///< names of foreign places only, else ordinary words only
    };
    /// Adds the best words of list that the pick allows to chosen.
    void takeWords(std::vector<std::string>& chosen, const std::vector<WordChoice>& list, const WordPick& pick) const;
    std::vector<Candidate> chooseCharacters(const std::string& source) const;
    std::vector<CatalogueLesson> cut(const std::vector<Candidate>& chars, const LessonSize& size,
                                     const std::string& source) const;
    void fillPositions(std::vector<CatalogueLesson>& lessons, std::set<std::string>& taught, bool growTaught) const;
    std::string wordsFor(const Candidate& c, const std::string& reading, const std::set<std::string>& taught) const;
    std::string titleFor(const CatalogueLesson& lesson, size_t number, const std::set<std::string>& taught,
                         std::set<std::string>& usedTitles) const;
    int strokesOf(const Candidate& c) const;
    /// True when some word of the character in that reading is used or explained, or it is a surname.
    bool teachesSomething(const std::string& character, const std::string& reading) const;
    bool isSurname(const std::string& character, const std::string& reading) const;
    int gradeOf(const HanInfo& info) const;

    const Lexicon& lexicon_;
    const CurriculumRules& rules_;
    std::function<bool(const std::string&)> hasStrokes_;
    WordJudge judge_;
};

} // namespace content
