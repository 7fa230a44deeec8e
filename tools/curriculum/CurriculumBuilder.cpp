#include "tools/curriculum/CurriculumBuilder.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Pinyin.h"
#include "tools/contentlib/Utf8.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

char32_t codePointOf(const std::string& character) {
    std::vector<char32_t> cps;
    return Utf8::decode(character, cps) && cps.size() == 1 ? cps[0] : 0;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

} // namespace

CurriculumBuilder::CurriculumBuilder(const Lexicon& lexicon, const CurriculumRules& rules,
                                     std::function<bool(const std::string&)> hasStrokes)
    : lexicon_(lexicon), rules_(rules), hasStrokes_(std::move(hasStrokes)), judge_(lexicon.cedict(), rules) {}

std::vector<int> CurriculumBuilder::lessonSizes(int n, const LessonSize& size) {
    if (n <= 0 || n < size.minimum) {
        return {};
    }
    int lessons = std::max(1, static_cast<int>(std::lround(static_cast<double>(n) / size.preferred)));
    while (lessons > 1 && n / lessons < size.minimum) {
        --lessons;
    }
    while ((n + lessons - 1) / lessons > size.maximum) {
        ++lessons;
    }
    if (n / lessons < size.minimum) {
        return {};
    }
    std::vector<int> sizes(static_cast<size_t>(lessons), n / lessons);
    for (int i = 0; i < n % lessons; ++i) {
        ++sizes[static_cast<size_t>(i)];
    }
    return sizes;
}

int CurriculumBuilder::gradeOf(const HanInfo& info) const {
    int grade = info.gradeLevel;
    for (char32_t trad : info.traditional) {
        const HanInfo* t = lexicon_.unihan().find(trad);
        if (t && t->gradeLevel > 0 && (grade == 0 || t->gradeLevel < grade)) {
            grade = t->gradeLevel;
        }
    }
    return grade;
}

std::vector<CurriculumBuilder::Candidate> CurriculumBuilder::chooseCharacters(const std::string& source) const {
    std::vector<Candidate> pool;
    for (const auto& [cp, info] : lexicon_.unihan().all()) {
        if (info.standardIndex < 1 || info.standardIndex > rules_.standardListMax || info.totalStrokes < 1) {
            continue;
        }
        const std::string ch = Utf8::encode(cp);
        if (lexicon_.mainReading(cp).empty() || lexicon_.radicalOf(cp).empty() || !hasStrokes_(ch)) {
            continue;
        }
        const std::string& meaning = info.definition; // clang 14 cannot capture a structured binding
        if (std::any_of(rules_.candidateAvoidSenses.begin(), rules_.candidateAvoidSenses.end(),
                        [&](const std::string& sense) { return Lexicon::senseMentions(meaning, sense); })) {
            continue;
        }
        // A character that forms no word fit for a child cannot be shown in use.
        const std::string reading = lexicon_.teachingReading(cp);
        if (wordsFor(Candidate{ch, cp, 0}, reading, {}).empty()) {
            continue;
        }
        const double rank = lexicon_.usefulnessRank(ch);
        if (rank > rules_.bareRankMax && !teachesSomething(ch, reading)) {
            continue;
        }
        pool.push_back(Candidate{ch, cp, rank});
    }
    if (pool.size() < static_cast<size_t>(rules_.total)) {
        throw ContentError(source, "only " + std::to_string(pool.size()) + " candidate characters, the rules ask for " +
                                       std::to_string(rules_.total));
    }
    std::stable_sort(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) { return a.place < b.place; });
    pool.resize(static_cast<size_t>(rules_.total));
    for (Candidate& c : pool) {
        const HanInfo& info = *lexicon_.unihan().find(c.cp);
        const int grade = gradeOf(info);
        c.place = std::log(c.place) + rules_.strokeWeight * info.totalStrokes +
                  rules_.gradeWeight * (grade > 0 ? grade : rules_.unknownGrade);
        for (const auto& sense : rules_.laterSenses) {
            if (Lexicon::senseMentions(info.definition, sense)) {
                c.place += rules_.laterWeight;
                break;
            }
        }
    }
    std::stable_sort(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) { return a.place < b.place; });
    return pool;
}

std::vector<CatalogueLesson> CurriculumBuilder::cut(const std::vector<Candidate>& chars, const LessonSize& size,
                                                    const std::string& source) const {
    const std::vector<int> sizes = lessonSizes(static_cast<int>(chars.size()), size);
    if (sizes.empty()) {
        throw ContentError(source, "a table of " + std::to_string(chars.size()) +
                                       " characters cannot be cut into lessons of the given sizes");
    }
    std::vector<CatalogueLesson> lessons;
    size_t at = 0;
    for (int n : sizes) {
        CatalogueLesson lesson;
        for (int i = 0; i < n; ++i, ++at) {
            CataloguePosition p;
            p.character = chars[at].character;
            lesson.characters.push_back(std::move(p));
        }
        lessons.push_back(std::move(lesson));
    }
    return lessons;
}

bool CurriculumBuilder::isSurname(const std::string& character, const std::string& reading) const {
    for (size_t index : lexicon_.cedict().entriesFor(character)) {
        const CedictEntry& entry = lexicon_.cedict().entries()[index];
        if (entry.syllables.size() != 1 || !Pinyin::sameReading(reading, entry.syllables[0])) {
            continue; // 都 is a surname read dū, not dōu
        }
        for (const auto& sense : entry.senses) {
            if (sense.compare(0, 7, "surname") == 0) {
                return true;
            }
        }
    }
    return false;
}

bool CurriculumBuilder::teachesSomething(const std::string& character, const std::string& reading) const {
    const std::string numbered = Pinyin::toNumbered(reading);
    if (isSurname(character, numbered)) {
        return true; // "姓X" teaches the surname
    }
    const auto words = lexicon_.wordsFor(character, numbered, static_cast<size_t>(rules_.wordsMaxLength) + 1, {false, true});
    return std::any_of(words.begin(), words.end(), [&](const WordChoice& w) {
        return (w.perMillion > 0 || !w.explanation.empty() || w.characters.size() <= 3) &&
               WordJudge::showable(judge_.classify(w.word));
    });
}

int CurriculumBuilder::strokesOf(const Candidate& c) const {
    return lexicon_.unihan().find(c.cp)->totalStrokes;
}

void CurriculumBuilder::takeWords(std::vector<std::string>& chosen, const std::vector<WordChoice>& list,
                                  const WordPick& pick) const {
    struct Ranked {
        double score;
        const WordChoice* word;
    };
    std::vector<Ranked> ranked;
    for (const auto& w : list) {
        // A rare name is no word for a child (她玛); a common one is (中国).
        const bool rareName = w.properNoun && w.perMillion < rules_.wordsMinPerMillion;
        // A long phrase neither used in books or films nor explained teaches
        // nothing (中子俘获): at most the only word of a character. Shorter
        // ones may still be plain (爸妈, 瞄一眼).
        const bool unknown = w.perMillion <= 0 && w.explanation.empty() && w.characters.size() > 3 && !chosen.empty();
        if (w.perMillion < pick.floor || rareName || unknown ||
            std::find(chosen.begin(), chosen.end(), w.word) != chosen.end()) {
            continue;
        }
        const WordJudge::Kind kind = judge_.classify(w.word);
        if (!WordJudge::showable(kind) || (kind == WordJudge::Kind::OtherName) != pick.foreignNames) {
            continue;
        }
        bool allTaught = true;
        for (const auto& ch : w.characters) {
            allTaught = allTaught && (ch == pick.character || pick.taught.count(ch));
        }
        ranked.push_back({judge_.score(w, allTaught), &w});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.score > b.score; });
    for (size_t i = 0; i < ranked.size() && chosen.size() < pick.upTo; ++i) {
        chosen.push_back(ranked[i].word->word);
    }
}

std::string CurriculumBuilder::wordsFor(const Candidate& c, const std::string& reading,
                                        const std::set<std::string>& taught) const {
    const size_t wanted = static_cast<size_t>(rules_.wordsPerCharacter);
    const size_t enough = static_cast<size_t>(rules_.wordsMinPerCharacter);
    const std::string numbered = Pinyin::toNumbered(reading);
    const size_t maxLength = static_cast<size_t>(rules_.wordsMaxLength);
    std::vector<std::string> chosen;

    // Tiers, best first: common words; "姓X" for a surname; rarer words;
    // words also read another way; longer words (idioms). A lower tier is
    // used only while fewer than `enough` words are chosen. Names of foreign
    // places and transliterations come only after every ordinary word of
    // every tier; names of people and avoided words never come.
    // The lower tiers are looked up only when needed: most characters have
    // enough common words.
    std::vector<WordChoice> tiers[3];
    bool looked[3] = {true, false, false};
    tiers[0] = lexicon_.wordsFor(c.character, numbered, maxLength);
    auto tier = [&](size_t i) -> const std::vector<WordChoice>& {
        if (!looked[i]) {
            tiers[i] = lexicon_.wordsFor(c.character, numbered, maxLength + (i == 2 ? 1 : 0), {false, true});
            looked[i] = true;
        }
        return tiers[i];
    };
    for (const bool foreignNames : {false, true}) {
        WordPick pick{c.character, taught, rules_.wordsMinPerMillion, foreignNames ? enough : wanted, foreignNames};
        takeWords(chosen, tiers[0], pick);
        if (!foreignNames && chosen.size() < enough && isSurname(c.character, numbered)) {
            chosen.push_back("姓" + c.character);
        }
        pick.floor = 0.0;
        pick.upTo = enough;
        for (size_t i = 0; i < 3 && chosen.size() < enough; ++i) {
            takeWords(chosen, tier(i), pick);
        }
    }
    std::string out;
    for (const auto& w : chosen) {
        if (!out.empty()) {
            out += rules_.wordsSeparator;
        }
        out += w;
    }
    return out;
}

void CurriculumBuilder::fillPositions(std::vector<CatalogueLesson>& lessons, std::set<std::string>& taught,
                                      bool growTaught) const {
    for (CatalogueLesson& lesson : lessons) {
        if (growTaught) {
            for (const auto& p : lesson.characters) {
                taught.insert(p.character);
            }
        }
        for (CataloguePosition& p : lesson.characters) {
            const char32_t cp = codePointOf(p.character);
            const HanInfo& info = *lexicon_.unihan().find(cp);
            p.reading = lexicon_.teachingReading(cp);
            p.radical = lexicon_.radicalOf(cp);
            p.strokes = info.totalStrokes;
            p.words = wordsFor(Candidate{p.character, cp, 0}, p.reading, taught);
        }
    }
}

std::string CurriculumBuilder::titleFor(const CatalogueLesson& lesson, size_t number,
                                        const std::set<std::string>& taught,
                                        std::set<std::string>& usedTitles) const {
    std::set<std::string> inLesson;
    for (const auto& p : lesson.characters) {
        inLesson.insert(p.character);
    }
    auto onlyLessonCharacters = [&](const std::vector<std::string>& chars) {
        return std::all_of(chars.begin(), chars.end(), [&](const std::string& ch) { return inLesson.count(ch) > 0; });
    };
    std::string word;
    for (const auto& candidate : rules_.titleVocabulary) {
        if (!usedTitles.count(candidate) && onlyLessonCharacters(Utf8::characters(candidate))) {
            word = candidate;
            break;
        }
    }
    if (word.empty()) {
        // The most frequent word of lesson characters alone, else of lesson
        // characters with already taught ones, else of a lesson character with
        // any other; never a doubled syllable
        // (those read as baby talk unless the vocabulary lists them).
        double best = rules_.titleMinPerMillion;
        for (int pass = 0; pass < 3 && word.empty(); ++pass) {
            if (pass == 2) {
                best = 0; // rare characters form rare words; one of them still beats "X和Y"
            }
            for (const auto& p : lesson.characters) {
                for (const auto& w : lexicon_.wordsFor(p.character, Pinyin::toNumbered(p.reading), 2)) {
                    const bool fits = pass == 0   ? onlyLessonCharacters(w.characters)
                                      : pass == 1 ? std::all_of(w.characters.begin(), w.characters.end(),
                                                                [&](const std::string& ch) {
                                                                    return inLesson.count(ch) || taught.count(ch);
                                                                })
                                                  : true;
                    if (w.perMillion > best && fits && w.characters[0] != w.characters[1] &&
                        !usedTitles.count(w.word) &&
                        judge_.classify(w.word) != WordJudge::Kind::OtherName &&
                        WordJudge::showable(judge_.classify(w.word))) {
                        best = w.perMillion;
                        word = w.word;
                    }
                }
            }
        }
    }
    if (word.empty()) {
        word = lesson.characters[0].character + "和" + lesson.characters[1].character;
    }
    usedTitles.insert(word);
    return replaceAll(replaceAll(rules_.titleFormat, "{n}", std::to_string(number)), "{word}", word);
}

std::vector<CatalogueBook> CurriculumBuilder::build(const std::string& source) const {
    const std::vector<Candidate> ordered = chooseCharacters(source);
    std::vector<CatalogueBook> books;
    std::set<std::string> taught;
    std::vector<Candidate> notYetWritten;
    size_t next = 0;
    for (const BookPlan& plan : rules_.books) {
        std::vector<Candidate> recognise(ordered.begin() + static_cast<long>(next),
                                         ordered.begin() + static_cast<long>(next + static_cast<size_t>(plan.recognise)));
        next += static_cast<size_t>(plan.recognise);
        // Within a book the simplest characters come first.
        std::stable_sort(recognise.begin(), recognise.end(),
                         [&](const Candidate& a, const Candidate& b) { return strokesOf(a) < strokesOf(b); });
        CatalogueBook book;
        book.recognise = cut(recognise, rules_.recogniseLesson, source);
        fillPositions(book.recognise, taught, true);

        // Writing starts with the characters of fewest strokes among those
        // recognised so far; ties go to the one recognised earlier.
        notYetWritten.insert(notYetWritten.end(), recognise.begin(), recognise.end());
        std::stable_sort(notYetWritten.begin(), notYetWritten.end(),
                         [&](const Candidate& a, const Candidate& b) { return strokesOf(a) < strokesOf(b); });
        const auto take = static_cast<long>(plan.write);
        std::vector<Candidate> write(notYetWritten.begin(), notYetWritten.begin() + take);
        notYetWritten.erase(notYetWritten.begin(), notYetWritten.begin() + take);
        book.write = cut(write, rules_.writeLesson, source);
        fillPositions(book.write, taught, false);

        std::set<std::string> usedTitles;
        for (size_t i = 0; i < book.recognise.size(); ++i) {
            book.recognise[i].title = titleFor(book.recognise[i], i + 1, taught, usedTitles);
        }
        usedTitles.clear();
        for (size_t i = 0; i < book.write.size(); ++i) {
            book.write[i].title = titleFor(book.write[i], i + 1, taught, usedTitles);
        }
        books.push_back(std::move(book));
    }
    return books;
}

} // namespace content
