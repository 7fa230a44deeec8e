#pragma once
// The curriculum generator's rules (package/curriculum/rules.txt): how many
// characters, in what order, how they are cut into books and lessons, how
// words and lesson titles are chosen.

#include "tools/contentlib/TextFile.h"

#include <map>
#include <string>
#include <vector>

namespace content {

struct BookPlan {
    int recognise = 0;
    int write = 0;
};

struct LessonSize {
    int minimum = 0;
    int maximum = 0;
    int preferred = 0;
};

/// Characters of one radical family and the child's words that name a
/// lesson of them (氵: 河水, 小溪, 大海).
struct RadicalTheme {
    std::vector<std::string> radicals;
    std::vector<std::string> titles;
};

struct CurriculumRules {
    int standardListMax = 0;
    int total = 0;
    std::vector<std::string> candidateAvoidSenses;
    double strokeWeight = 0;
    double unknownGrade = 0;
    std::vector<std::string> laterSenses;
    double laterWeight = 0;
    std::vector<BookPlan> books;
    LessonSize recogniseLesson;
    LessonSize writeLesson;
    int wordsPerCharacter = 0;
    int wordsMinPerCharacter = 0;
    int wordsMaxLength = 0;
    double wordsMinPerMillion = 0;
    std::string wordsSeparator;
    std::vector<std::string> personSenses; ///< a proper noun with one of these names a person
    std::vector<std::string> homeNameSenses;
    std::vector<std::string> transliterationSenses; ///< a lower-case entry with one of these is a loanword
    double wordsTaughtBoost = 1;
    double wordsExplainedBoost = 1;
    double titleMinPerMillion = 0;
    std::string titleFormat;
    std::vector<std::string> titleNotThemes;          ///< themes of small words that name no lesson
    std::vector<std::string> titleParticles;          ///< characters no title ends in (的 了 吗)
    std::vector<std::string> titleFunctionCharacters; ///< a title made only of these says nothing (可以)
    std::vector<std::string> titleMixed;              ///< names a later book's lesson of no radical family
    std::vector<std::string> themeOrder;     ///< themes of the children's vocabulary, in the order lessons take them
    int themedBooks = 0;                     ///< books whose lessons are grouped by theme
    double childGradeWeight = 0;             ///< place per grade of a character's first child word
    double writeOwnLessonBonus = 0;          ///< a write lesson prefers its recognise lesson's characters by this
    std::vector<RadicalTheme> radicalThemes; ///< the later books' lessons gather these, in this order
    std::map<std::string, std::vector<std::string>> themeTitles; ///< theme -> the child's words naming its lessons
    /// (book, lesson), both from 1 -> the title we give a lesson whose
    /// family's words say nothing of what it holds (羚 骡 蝎 鹦 鹉 are animals,
    /// not 小鸟)
    std::map<std::pair<int, int>, std::string> lessonTitles;

    /// Parses and checks the rules. Throws ContentError naming the file and
    /// line of an unknown key or a bad value, or the file when a key is
    /// missing or the books do not add up.
    static CurriculumRules parse(const TextFile& file);
};

} // namespace content
