#include "tools/curriculum/CurriculumBuilder.h"

#include "common/ReplaceAll.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Pinyin.h"
#include "tools/contentlib/Utf8.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// The theme of a lesson of one radical's family: this and the family's index.
const std::string kRadicalTheme = "radical:";
// The theme of a later book's lesson of characters of no radical family.
const std::string kMixedTheme = "mixed";

// The grade a book belongs to: books 1 and 2 are grade 1, and so on.
int gradeOfBook(size_t book) {
    // book counts from 0 here: 0 and 1 give grade 1, 2 and 3 give grade 2.
    return static_cast<int>(book / 2 + 1);
}

} // namespace

CurriculumBuilder::CurriculumBuilder(const Lexicon& lexicon, const CurriculumRules& rules,
                                     std::function<bool(const std::string&)> hasStrokes, const LessonPlan* plan)
    : lexicon_(lexicon), child_(*lexicon.child()), rules_(rules), hasStrokes_(std::move(hasStrokes)), plan_(plan),
      judge_(lexicon.cedict(), rules, lexicon.child()->fitness(), &lexicon.child()->adultRegister()) {}

std::vector<int> CurriculumBuilder::lessonSizes(int n, const LessonSize& size) {
    if (n <= 0 || n < size.minimum) {
        return {};
    }
    // Starts from the preferred size and then corrects the number of lessons. 50 characters with a
    // preferred size of 12 give 4 lessons; with limits of 8 and 15 that stands, and evenSizes
    // returns 13, 13, 12, 12.
    int lessons = std::max(1, static_cast<int>(std::lround(static_cast<double>(n) / size.preferred)));
    while (lessons > 1 && n / lessons < size.minimum) {
        --lessons;
    }
    // The division rounds up because the largest lesson is the one that must fit.
    while ((n + lessons - 1) / lessons > size.maximum) {
        ++lessons;
    }
    // Adding lessons can push the smallest one below the minimum again, and then no split exists.
    // With 11 characters and limits of 6 and 10, one lesson is too long and two would leave one of
    // 5, so the result is empty.
    if (n / lessons < size.minimum) {
        return {};
    }
    return evenSizes(n, lessons);
}

std::vector<int> CurriculumBuilder::evenSizes(int n, int parts) {
    if (parts <= 0) {
        return {};
    }
    std::vector<int> sizes(static_cast<size_t>(parts), n / parts);
    // The remainder goes to the first parts, one each: 11 in 3 parts gives 4, 4, 3. Sizes never
    // differ by more than one.
    for (int i = 0; i < n % parts; ++i) {
        ++sizes[static_cast<size_t>(i)];
    }
    return sizes;
}

// The lowest known grade among the character and its traditional forms wins, and 0 counts as
// unknown, not as lowest. An own grade of 0 with traditional forms at 3 and 2 gives 2; 0 comes
// back only when none has a grade.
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

size_t CurriculumBuilder::themeIndex(const std::string& theme) const {
    const auto it = std::find(rules_.themeOrder.begin(), rules_.themeOrder.end(), theme);
    if (it != rules_.themeOrder.end()) {
        return static_cast<size_t>(it - rules_.themeOrder.begin());
    }
    const auto& all = child_.themes();
    const auto at = std::find(all.begin(), all.end(), theme);
    // Themes the order leaves out follow it; characters of no theme come last.
    return rules_.themeOrder.size() + (at == all.end() ? all.size() : static_cast<size_t>(at - all.begin()));
}

const ChildWord* CurriculumBuilder::firstChildWord(const std::string& character, const std::string& reading) const {
    const std::string numbered = Pinyin::toNumbered(reading);
    const ChildWord* best = nullptr;
    for (const ChildWord* w : child_.wordsWith(character)) {
        bool readsSo = false;
        for (size_t i = 0; i < w->characters.size(); ++i) {
            readsSo = readsSo || (w->characters[i] == character &&
                                  lexicon_.readsAs(character, numbered, lexicon_.readingInWord(w->word, i)));
        }
        // Earliest grade first; among equals the theme lessons take first.
        if (readsSo && (!best || std::make_pair(w->grade, themeIndex(w->theme)) <
                                     std::make_pair(best->grade, themeIndex(best->theme)))) {
            best = w;
        }
    }
    return best;
}

std::string CurriculumBuilder::homeTheme(const std::string& character, const std::string& reading) const {
    // The theme most of its earliest words belong to: 手 is at home in the
    // body (手指 小手 左手), not among the numbers for 双手; ties go to the
    // theme lessons take first.
    const ChildWord* first = firstChildWord(character, reading);
    if (!first) {
        return {};
    }
    const std::string numbered = Pinyin::toNumbered(reading);
    std::map<std::string, int> count;
    for (const ChildWord* w : child_.wordsWith(character)) {
        if (w->grade != first->grade) {
            continue;
        }
        for (size_t i = 0; i < w->characters.size(); ++i) {
            if (w->characters[i] == character &&
                lexicon_.readsAs(character, numbered, lexicon_.readingInWord(w->word, i))) {
                ++count[w->theme];
                break;
            }
        }
    }
    std::string best = first->theme;
    for (const auto& [theme, n] : count) {
        const int bestCount = count.count(best) ? count.at(best) : 0;
        if (n > bestCount || (n == bestCount && themeIndex(theme) < themeIndex(best))) {
            best = theme;
        }
    }
    return best;
}

double CurriculumBuilder::placeOf(const Candidate& c, const HanInfo& info, bool basic) const {
    // The basics come before everything, the commonest first; then a
    // character's place grows with the grade of its first child word (or its
    // school grade, a little later), its rarity and its strokes.
    const double rarity = std::log(c.rank);
    if (basic) {
        // The logarithm keeps the basics close together far below zero: rank 1 gives -100 and rank
        // 1000 about -93.1.
        return -100.0 + rarity;
    }
    const ChildWord* first = firstChildWord(c.character, lexicon_.teachingReading(c.cp));
    const int schoolGrade = gradeOf(info);
    // A child word decides even when the school grade is lower. Without one, school grade 2 counts
    // as 3.5, and a character with neither gets the rules' unknownGrade.
    const double grade = first ? first->grade : (schoolGrade > 0 ? schoolGrade + 1.5 : rules_.unknownGrade);
    // With a grade weight of 2 and a stroke weight of 0.1, a character of grade 1, rank 100 and 8
    // strokes lands at 2 + 4.6 + 0.8 = 7.4. Lower places are taught earlier.
    double place = rules_.childGradeWeight * grade + rarity + rules_.strokeWeight * info.totalStrokes;
    for (const auto& sense : rules_.laterSenses) {
        if (Lexicon::senseMentions(info.definition, sense)) {
            // The surcharge is added once, however many of the later senses match.
            place += rules_.laterWeight;
            break;
        }
    }
    // A character of a grown-ups' register (赦, 葬) has only such words to
    // show: it comes after every other, taught only when the others run out.
    constexpr double kAfterEveryOther = 1000.0;
    if (child_.adultRegister().marksCharacter(c.character)) {
        place += kAfterEveryOther;
    }
    return place;
}

std::vector<CurriculumBuilder::Candidate> CurriculumBuilder::chooseCharacters(const std::string& source) const {
    const auto& basics = child_.basics();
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
        // A character of the hand-written first books is taught as planned.
        const bool planned = plan_ && plan_->plans(ch);
        const bool basic = planned || std::find(basics.begin(), basics.end(), ch) != basics.end();
        // A character whose first meaning is of an unfit topic (棺 coffin,
        // 癌 cancer), or that is one itself (奸), is no character for a child's
        // book. A terse gloss is no verdict where our reviewed vocabulary uses
        // the character: 祝 "pray for happiness" is 祝福, 胸 "breast" is 胸口.
        const std::string firstMeaning = meaning.substr(0, meaning.find_first_of(";,"));
        const auto childWords = child_.wordsWith(ch);
        const bool childUses = std::any_of(childWords.begin(), childWords.end(),
                                           [&](const ChildWord* w) { return !judge_.childWordAvoided(w->word); });
        if (!basic &&
            ((!childUses && child_.fitness().unfitSense(firstMeaning)) || child_.fitness().unfitChinese(ch))) {
            continue;
        }
        // A character is shown in use: at least two real words, or it is not taught.
        const std::string reading = lexicon_.teachingReading(cp);
        if (!basic && wordsFor(ch, reading, {}).size() < static_cast<size_t>(rules_.wordsMinPerCharacter)) {
            continue;
        }
        Candidate c{ch, cp, 0, lexicon_.usefulnessRank(ch), {}, info.totalStrokes};
        c.theme = homeTheme(ch, reading);
        c.place = placeOf(c, info, basic);
        if (planned) {
            // Before everything, in the plan's order: the planned books take them first.
            const auto& all = plan_->characters();
            c.place = -1e6 + static_cast<double>(std::find(all.begin(), all.end(), ch) - all.begin());
        }
        pool.push_back(std::move(c));
    }
    if (plan_) {
        for (const auto& ch : plan_->characters()) {
            if (std::none_of(pool.begin(), pool.end(), [&](const Candidate& c) { return c.character == ch; })) {
                throw ContentError(plan_->source(), ch +
                                                        " cannot be taught: it has no reading, radical or stroke data, "
                                                        "or is not on the standard list");
            }
        }
    }
    if (pool.size() < static_cast<size_t>(rules_.total)) {
        throw ContentError(source, "only " + std::to_string(pool.size()) + " candidate characters, the rules ask for " +
                                       std::to_string(rules_.total));
    }
    std::stable_sort(pool.begin(), pool.end(),
                     [](const Candidate& a, const Candidate& b) { return a.place < b.place; });
    pool.resize(static_cast<size_t>(rules_.total));
    return pool;
}

std::vector<CatalogueLesson> CurriculumBuilder::recogniseLessons(std::vector<Candidate> chars, size_t book,
                                                                 int writeCount, const std::string& source) const {
    const bool themed = static_cast<int>(book) < rules_.themedBooks;
    const bool byRadical = !themed && !rules_.radicalThemes.empty();
    // Early books gather a theme's characters into neighbouring lessons;
    // later ones gather a radical's family (河 湖 海 under 氵), each in the
    // order of need.
    std::stable_sort(chars.begin(), chars.end(), [&](const Candidate& a, const Candidate& b) {
        if (themed && themeIndex(a.theme) != themeIndex(b.theme)) {
            return themeIndex(a.theme) < themeIndex(b.theme);
        }
        if (byRadical && radicalFamily(a.cp) != radicalFamily(b.cp)) {
            return radicalFamily(a.cp) < radicalFamily(b.cp);
        }
        return a.place < b.place;
    });
    std::vector<int> sizes = lessonSizes(static_cast<int>(chars.size()), rules_.recogniseLesson);
    if (sizes.empty()) {
        throw ContentError(source, "a table of " + std::to_string(chars.size()) +
                                       " characters cannot be cut into lessons of the given sizes");
    }
    // Both tables have the same lessons: where the characters to write do
    // not fit the recognise lessons' number, there are more, smaller ones.
    const int perWrite = rules_.writeLesson.maximum;
    const int needed = (writeCount + perWrite - 1) / perWrite;
    if (static_cast<int>(sizes.size()) < needed) {
        sizes = evenSizes(static_cast<int>(chars.size()), needed);
    }
    std::vector<CatalogueLesson> lessons;
    size_t at = 0;
    for (int n : sizes) {
        CatalogueLesson lesson;
        std::map<std::string, int> themes;
        for (int i = 0; i < n; ++i, ++at) {
            lesson.characters.push_back(CataloguePosition{chars[at].character, {}, {}, 0, {}});
            if (!chars[at].theme.empty()) {
                ++themes[chars[at].theme];
            }
        }
        for (const auto& [theme, count] : themes) {
            if (lesson.theme.empty() || count > themes[lesson.theme]) {
                lesson.theme = theme;
            }
        }
        if (byRadical) {
            lesson.theme = radicalTheme(lesson);
            if (lesson.theme.empty()) {
                lesson.theme = kMixedTheme;
            }
        }
        lessons.push_back(std::move(lesson));
    }
    return lessons;
}

size_t CurriculumBuilder::radicalFamily(char32_t cp) const {
    const std::string radical = lexicon_.radicalOf(cp);
    for (size_t i = 0; i < rules_.radicalThemes.size(); ++i) {
        const auto& family = rules_.radicalThemes[i].radicals;
        if (std::find(family.begin(), family.end(), radical) != family.end()) {
            return i;
        }
    }
    return rules_.radicalThemes.size();
}

std::string CurriculumBuilder::radicalTheme(const CatalogueLesson& lesson) const {
    // The family most of the lesson's characters belong to, when it is at
    // least a third of them; else the lesson is of no family.
    std::map<size_t, size_t> count;
    for (const auto& p : lesson.characters) {
        std::vector<char32_t> cps;
        Utf8::decode(p.character, cps);
        ++count[radicalFamily(cps[0])];
    }
    size_t best = rules_.radicalThemes.size();
    size_t most = 0;
    for (const auto& [family, n] : count) {
        if (family < rules_.radicalThemes.size() && n > most) {
            best = family;
            most = n;
        }
    }
    return best < rules_.radicalThemes.size() && most * 3 >= lesson.characters.size()
               ? kRadicalTheme + std::to_string(best)
               : std::string();
}

std::vector<CatalogueLesson> CurriculumBuilder::writeLessons(const std::vector<CatalogueLesson>& recognise,
                                                             std::vector<Candidate>& unwritten, int count) const {
    // As many write lessons as recognise lessons while they stay small
    // enough; each takes the simplest characters not yet written from its
    // recognise lesson, and from earlier ones when that lesson runs short.
    const std::vector<int> sizes = evenSizes(count, static_cast<int>(recognise.size()));
    std::map<std::string, size_t> lessonOf;
    for (size_t i = 0; i < recognise.size(); ++i) {
        for (const auto& p : recognise[i].characters) {
            lessonOf[p.character] = i;
        }
    }
    std::vector<CatalogueLesson> out;
    for (size_t j = 0; j < sizes.size(); ++j) {
        const size_t own = j * recognise.size() / sizes.size();
        auto score = [&](const Candidate& c) {
            const auto it = lessonOf.find(c.character);
            if (it != lessonOf.end() && it->second > own) {
                return 1e9; // not recognised yet
            }
            const bool mine = it != lessonOf.end() && it->second == own;
            return c.strokes * 0.5 + std::log(c.rank) - (mine ? rules_.writeOwnLessonBonus : 0.0);
        };
        std::stable_sort(unwritten.begin(), unwritten.end(),
                         [&](const Candidate& a, const Candidate& b) { return score(a) < score(b); });
        CatalogueLesson lesson;
        lesson.theme = recognise[own].theme;
        const auto take = static_cast<size_t>(sizes[j]);
        for (size_t i = 0; i < take && i < unwritten.size() && score(unwritten[i]) < 1e9; ++i) {
            lesson.characters.push_back(CataloguePosition{unwritten[i].character, {}, {}, 0, {}});
        }
        unwritten.erase(unwritten.begin(), unwritten.begin() + static_cast<long>(lesson.characters.size()));
        out.push_back(std::move(lesson)); // kept even when short: lesson n of both tables is one lesson
    }
    return out;
}

void CurriculumBuilder::fillPositions(std::vector<CatalogueLesson>& lessons,
                                      const std::set<std::string>& taught) const {
    for (CatalogueLesson& lesson : lessons) {
        const std::string theme = vocabularyTheme(lesson);
        for (CataloguePosition& p : lesson.characters) {
            std::vector<char32_t> cps;
            Utf8::decode(p.character, cps);
            const HanInfo& info = *lexicon_.unihan().find(cps[0]);
            p.reading = lexicon_.teachingReading(cps[0]);
            p.radical = lexicon_.radicalOf(cps[0]);
            p.strokes = info.totalStrokes;
            // Our hand-written line wins where the lists have no child's words
            // first; names of places (天安门) still follow its ordinary words.
            std::vector<std::string> words;
            if (const std::vector<std::string>* hand = child_.cardWords(p.character)) {
                words = *hand;
                std::stable_partition(words.begin(), words.end(), [&](const std::string& w) {
                    return judge_.classify(w) != WordJudge::Kind::OtherName;
                });
            } else {
                words = wordsFor(p.character, p.reading, taught, theme);
            }
            for (const auto& w : words) {
                p.words += (p.words.empty() ? "" : rules_.wordsSeparator) + w;
            }
        }
    }
}

std::string CurriculumBuilder::vocabularyTheme(const CatalogueLesson& lesson) const {
    const auto& themes = child_.themes();
    if (std::find(themes.begin(), themes.end(), lesson.theme) != themes.end()) {
        return lesson.theme;
    }
    std::map<std::string, int> count;
    for (const auto& p : lesson.characters) {
        std::vector<char32_t> cps;
        Utf8::decode(p.character, cps);
        const std::string home = homeTheme(p.character, lexicon_.teachingReading(cps[0]));
        if (!home.empty()) {
            ++count[home];
        }
    }
    std::string best;
    int bestCount = 1; // one character's home is no lesson's theme
    for (const auto& [theme, n] : count) {
        if (n > bestCount) {
            best = theme;
            bestCount = n;
        }
    }
    return best;
}

std::string CurriculumBuilder::formatTitle(size_t number, const std::string& word) const {
    return common::replaceAll(common::replaceAll(rules_.titleFormat, "{n}", std::to_string(number)), "{word}", word);
}

CatalogueBook CurriculumBuilder::plannedBook(size_t b, const std::vector<Candidate>& ordered,
                                             std::vector<Candidate>& unwritten) const {
    const auto& lessons = plan_->books()[b];
    const BookPlan& counts = rules_.books[b];
    size_t recognise = 0;
    size_t write = 0;
    for (const auto& l : lessons) {
        recognise += l.recognise.size();
        write += l.write.size();
    }
    if (recognise != static_cast<size_t>(counts.recognise) || write != static_cast<size_t>(counts.write)) {
        throw ContentError(plan_->source(), "book " + std::to_string(b + 1) + " plans " + std::to_string(recognise) +
                                                " characters to recognise and " + std::to_string(write) +
                                                " to write, the rules ask for " + std::to_string(counts.recognise) +
                                                " and " + std::to_string(counts.write));
    }
    auto candidate = [&](const std::string& ch) {
        return *std::find_if(ordered.begin(), ordered.end(), [&](const Candidate& c) { return c.character == ch; });
    };
    CatalogueBook book;
    for (size_t i = 0; i < lessons.size(); ++i) {
        CatalogueLesson shown;
        shown.title = formatTitle(i + 1, lessons[i].title);
        CatalogueLesson written = shown;
        for (const auto& ch : lessons[i].recognise) {
            shown.characters.push_back(CataloguePosition{ch, {}, {}, 0, {}});
            unwritten.push_back(candidate(ch));
        }
        for (const auto& ch : lessons[i].write) {
            written.characters.push_back(CataloguePosition{ch, {}, {}, 0, {}});
            unwritten.erase(std::remove_if(unwritten.begin(), unwritten.end(),
                                           [&](const Candidate& c) { return c.character == ch; }),
                            unwritten.end());
        }
        book.recognise.push_back(std::move(shown));
        book.write.push_back(std::move(written));
    }
    return book;
}

std::vector<CatalogueBook> CurriculumBuilder::build(const std::string& source) const {
    const std::vector<Candidate> ordered = chooseCharacters(source);
    std::vector<CatalogueBook> books;
    std::set<std::string> taught;
    std::vector<Candidate> unwritten;
    size_t next = 0;
    for (size_t b = 0; b < rules_.books.size(); ++b) {
        const BookPlan& plan = rules_.books[b];
        const bool planned = plan_ && b < plan_->books().size();
        CatalogueBook book;
        if (planned) {
            // The plan's characters come first in `ordered`, in its order.
            book = plannedBook(b, ordered, unwritten);
            next += static_cast<size_t>(plan.recognise);
        } else {
            const auto first = ordered.begin() + static_cast<long>(next);
            std::vector<Candidate> recognise(first, first + plan.recognise);
            next += static_cast<size_t>(plan.recognise);
            book.recognise = recogniseLessons(recognise, b, plan.write, source);
            unwritten.insert(unwritten.end(), recognise.begin(), recognise.end());
        }
        // Words may use what this book teaches: a lesson reads with its book.
        for (const auto& l : book.recognise) {
            for (const auto& p : l.characters) {
                taught.insert(p.character);
            }
        }
        fillPositions(book.recognise, taught);
        if (!planned) {
            book.write = writeLessons(book.recognise, unwritten, plan.write);
            // One lesson, one title: the write table's lesson n is the
            // recognise table's lesson n and carries its title.
            // Titles we give by hand are taken before any lesson chooses.
            std::set<std::string> usedTitles;
            auto givenTitle = [&](size_t i) {
                return rules_.lessonTitles.find({static_cast<int>(b) + 1, static_cast<int>(i) + 1});
            };
            for (size_t i = 0; i < book.recognise.size(); ++i) {
                if (givenTitle(i) != rules_.lessonTitles.end()) {
                    usedTitles.insert(givenTitle(i)->second);
                }
            }
            for (size_t i = 0; i < book.recognise.size(); ++i) {
                const auto given = givenTitle(i);
                book.recognise[i].title = given != rules_.lessonTitles.end()
                                              ? formatTitle(i + 1, given->second)
                                              : titleFor(book.recognise[i], i + 1, b, taught, usedTitles);
                book.write[i].title = book.recognise[i].title;
            }
        }
        fillPositions(book.write, taught);
        books.push_back(std::move(book));
    }
    return books;
}

// ---- words ----------------------------------------------------------------

void CurriculumBuilder::takeChildWords(std::vector<std::string>& chosen, const std::string& character,
                                       const std::string& reading, const std::set<std::string>& taught,
                                       const std::string& lessonTheme) const {
    const std::string numbered = Pinyin::toNumbered(reading);
    struct Ranked {
        double score;
        const ChildWord* word;
    };
    std::vector<Ranked> ranked;
    const std::string home = homeTheme(character, reading);
    for (const ChildWord* w : child_.wordsWith(character)) {
        bool readsSo = true;
        bool allTaught = true;
        for (size_t i = 0; i < w->characters.size(); ++i) {
            if (w->characters[i] == character) {
                readsSo = readsSo && lexicon_.readsAs(character, numbered, lexicon_.readingInWord(w->word, i));
            } else {
                allTaught = allTaught && taught.count(w->characters[i]) > 0;
            }
        }
        if (!readsSo || judge_.childWordAvoided(w->word)) {
            continue;
        }
        // Early, readable, short words first; the vocabulary's order breaks ties.
        // A word of its own before a longer one around it (上学 before 上学去).
        const double length = w->characters.size() > 3 ? 2.0 : (w->characters.size() == 3 ? 0.8 : 0.0);
        // Among words of one grade those of the character's own theme first
        // (学 is at home at school: 上学 and 同学 before 学会).
        // The lesson's theme counts for more: 面 shows 面包 in the food
        // lesson although most of its first words say where (前面, 里面).
        const double theme = (w->theme == home ? -0.3 : 0.0) + (w->theme == lessonTheme ? -0.6 : 0.0);
        const double score = w->grade + (allTaught ? 0.0 : 1.5) + length + theme + static_cast<double>(w->order) * 1e-6;
        ranked.push_back({score, w});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.score < b.score; });
    // A line of 小学 小学生 学生 teaches one word three times: a word inside
    // or around a chosen one waits until the others are taken.
    auto overlaps = [&](const std::string& word) {
        return std::any_of(chosen.begin(), chosen.end(), [&](const std::string& c) {
            return c.find(word) != std::string::npos || word.find(c) != std::string::npos;
        });
    };
    const size_t wanted = static_cast<size_t>(rules_.wordsPerCharacter);
    for (const bool overlapToo : {false, true}) {
        for (const auto& r : ranked) {
            if (chosen.size() < wanted && (overlapToo || !overlaps(r.word->word)) &&
                std::find(chosen.begin(), chosen.end(), r.word->word) == chosen.end()) {
                chosen.push_back(r.word->word);
            }
        }
    }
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
        // nothing (中子俘获): at most the only word of a character.
        const bool unknown = w.perMillion <= 0 && w.explanation.empty() && w.characters.size() > 3 && !chosen.empty();
        if (w.perMillion < pick.floor || rareName || unknown ||
            std::find(chosen.begin(), chosen.end(), w.word) != chosen.end()) {
            continue;
        }
        const WordJudge::Kind kind = judge_.classify(w.word);
        // foreignNames selects one kind and not both: a pass takes either foreign names alone or
        // everything except them.
        if (!WordJudge::showable(kind) || (kind == WordJudge::Kind::OtherName) != pick.foreignNames ||
            (!pick.adultToo && judge_.adult(w.word, pick.character))) {
            continue;
        }
        bool allTaught = true;
        for (const auto& ch : w.characters) {
            allTaught = allTaught && (ch == pick.character || pick.taught.count(ch));
        }
        ranked.push_back({judge_.score(w, allTaught), &w});
    }
    // The judge's score is better when higher, the reverse of the child word score, hence the
    // opposite comparison.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.score > b.score; });
    for (size_t i = 0; i < ranked.size() && chosen.size() < pick.upTo; ++i) {
        chosen.push_back(ranked[i].word->word);
    }
}

std::vector<std::string> CurriculumBuilder::wordsFor(const std::string& character, const std::string& reading,
                                                     const std::set<std::string>& taught,
                                                     const std::string& lessonTheme) const {
    const size_t wanted = static_cast<size_t>(rules_.wordsPerCharacter);
    const size_t enough = static_cast<size_t>(rules_.wordsMinPerCharacter);
    const std::string numbered = Pinyin::toNumbered(reading);
    const size_t maxLength = static_cast<size_t>(rules_.wordsMaxLength);
    std::vector<std::string> chosen;
    // Names of foreign places (香港 is one to the dictionary) come after
    // every ordinary word, child words included.
    auto ordinaryFirst = [&] {
        std::stable_partition(chosen.begin(), chosen.end(),
                              [&](const std::string& w) { return judge_.classify(w) != WordJudge::Kind::OtherName; });
        return chosen;
    };
    takeChildWords(chosen, character, reading, taught, lessonTheme);
    if (chosen.size() >= enough) {
        return ordinaryFirst();
    }
    // The general lists only fill gaps: common words first, then rarer
    // ones, words also read another way and idioms while fewer than
    // `enough` are chosen; foreign names only after every ordinary word.
    std::vector<WordChoice> tiers[3];
    bool looked[3] = {true, false, false};
    tiers[0] = lexicon_.wordsFor(character, numbered, maxLength);
    auto tier = [&](size_t i) -> const std::vector<WordChoice>& {
        if (!looked[i]) {
            tiers[i] = lexicon_.wordsFor(character, numbered, maxLength + (i == 2 ? 1 : 0), {false, true});
            looked[i] = true;
        }
        return tiers[i];
    };
    // Words of a grown-ups' register (股份, 埋葬, 朝廷) only where a
    // character has no better ones.
    for (const bool adultToo : {false, true}) {
        for (const bool foreignNames : {false, true}) {
            if (adultToo && chosen.size() >= enough) {
                break;
            }
            WordPick pick{character,    taught,  rules_.wordsMinPerMillion, foreignNames ? enough : wanted,
                          foreignNames, adultToo};
            if (adultToo) {
                pick.upTo = enough;
            }
            takeWords(chosen, tiers[0], pick);
            pick.floor = 0.0;
            pick.upTo = enough;
            for (size_t i = 0; i < 3 && chosen.size() < enough; ++i) {
                takeWords(chosen, tier(i), pick);
            }
        }
    }
    return ordinaryFirst();
}

// ---- titles ---------------------------------------------------------------

std::string CurriculumBuilder::childTitle(const CatalogueLesson& lesson, size_t book,
                                          const std::set<std::string>& taught,
                                          const std::set<std::string>& usedTitles) const {
    std::set<std::string> inLesson;
    for (const auto& p : lesson.characters) {
        inLesson.insert(p.character);
    }
    // A child word of the lesson's theme: best made of the lesson's own
    // characters, else of them and taught ones, else holding one of them;
    // early and short words first.
    const ChildWord* best = nullptr;
    double bestScore = 1e9;
    for (const ChildWord& w : child_.words()) {
        if (usedTitles.count(w.word) || w.characters.size() > 4 || w.grade > gradeOfBook(book) + 1 ||
            (!lesson.theme.empty() && w.theme != lesson.theme)) {
            continue;
        }
        size_t own = 0;
        bool readable = true;
        for (const auto& ch : w.characters) {
            own += inLesson.count(ch);
            readable = readable && (inLesson.count(ch) || taught.count(ch));
        }
        if (own == 0 || !readable || judge_.childWordAvoided(w.word) || !meaningfulTitle(w.word, rules_, child_) ||
            !readsAsCards(w.word)) {
            continue;
        }
        const double score = (own == w.characters.size() ? 0.0 : 3.0) - static_cast<double>(own) +
                             (w.characters.size() == 2 ? 0.0 : 1.0) + 0.3 * w.grade;
        if (score < bestScore) {
            best = &w;
            bestScore = score;
        }
    }
    return best ? best->word : std::string();
}

std::string CurriculumBuilder::dataTitle(const CatalogueLesson& lesson, const std::set<std::string>& taught,
                                         const std::set<std::string>& usedTitles) const {
    std::set<std::string> inLesson;
    for (const auto& p : lesson.characters) {
        inLesson.insert(p.character);
    }
    // The most frequent fit word of lesson and taught characters; never a
    // doubled syllable (those read as baby talk).
    std::string word;
    double best = rules_.titleMinPerMillion;
    for (const auto& p : lesson.characters) {
        for (const auto& w : lexicon_.wordsFor(p.character, Pinyin::toNumbered(p.reading), 2)) {
            const bool readable = std::all_of(w.characters.begin(), w.characters.end(), [&](const std::string& ch) {
                return inLesson.count(ch) || taught.count(ch);
            });
            const WordJudge::Kind kind = judge_.classify(w.word);
            if (w.perMillion > best && readable && w.characters[0] != w.characters[1] && !usedTitles.count(w.word) &&
                kind != WordJudge::Kind::OtherName && WordJudge::showable(kind) &&
                meaningfulTitle(w.word, rules_, child_) && !judge_.adult(w.word, "") && readsAsCards(w.word)) {
                best = w.perMillion;
                word = w.word;
            }
        }
    }
    return word;
}

bool CurriculumBuilder::readsAsCards(const std::string& word) const {
    // A title the child reads with the cards' readings: 还书 over a card of
    // 还 hái, 睡觉 over 觉 jué would teach the wrong sound.
    const auto chars = Utf8::characters(word);
    for (size_t i = 0; i < chars.size(); ++i) {
        std::vector<char32_t> cps;
        Utf8::decode(chars[i], cps);
        const std::string syllable = lexicon_.readingInWord(word, i);
        if (!cps.empty() && !syllable.empty() &&
            !lexicon_.readsAs(chars[i], Pinyin::toNumbered(lexicon_.teachingReading(cps[0])), syllable)) {
            return false;
        }
    }
    return true;
}

bool CurriculumBuilder::meaningfulTitle(const std::string& word, const CurriculumRules& rules,
                                        const ChildLexicon& child) {
    const ChildWord* known = child.find(word);
    // This applies only to words the child vocabulary knows; others are judged by their characters
    // alone.
    if (known && std::find(rules.titleNotThemes.begin(), rules.titleNotThemes.end(), known->theme) !=
                     rules.titleNotThemes.end()) {
        return false;
    }
    const std::vector<std::string> chars = Utf8::characters(word);
    if (chars.empty()) {
        return false;
    }
    auto among = [](const std::vector<std::string>& list, const std::string& ch) {
        return std::find(list.begin(), list.end(), ch) != list.end();
    };
    // A particle matters only in last position; elsewhere in the word it does no harm here.
    if (among(rules.titleParticles, chars.back())) {
        return false;
    }
    // One character outside the function list is enough to give the word a meaning of its own.
    return !std::all_of(chars.begin(), chars.end(),
                        [&](const std::string& ch) { return among(rules.titleFunctionCharacters, ch); });
}

std::string CurriculumBuilder::titleFor(const CatalogueLesson& lesson, size_t number, size_t book,
                                        const std::set<std::string>& taught, std::set<std::string>& usedTitles) const {
    std::string word;
    // A lesson of a theme or of a radical's family is named by the first of
    // its child's words not yet used in the table.
    const std::vector<std::string>* titles = nullptr;
    if (lesson.theme.rfind(kRadicalTheme, 0) == 0) {
        titles = &rules_.radicalThemes[std::stoul(lesson.theme.substr(kRadicalTheme.size()))].titles;
    } else if (lesson.theme == kMixedTheme) {
        titles = &rules_.titleMixed;
    } else if (rules_.themeTitles.count(lesson.theme)) {
        titles = &rules_.themeTitles.at(lesson.theme);
    }
    if (titles) {
        for (const auto& t : *titles) {
            if (word.empty() && !usedTitles.count(t)) {
                word = t;
            }
        }
    }
    if (word.empty()) {
        CatalogueLesson plain = lesson;
        if (plain.theme.rfind(kRadicalTheme, 0) == 0 || plain.theme == kMixedTheme) {
            plain.theme.clear();
        }
        word = childTitle(plain, book, taught, usedTitles);
    }
    if (word.empty() && !lesson.theme.empty()) {
        CatalogueLesson anyTheme = lesson;
        anyTheme.theme.clear();
        word = childTitle(anyTheme, book + 6, taught, usedTitles);
    }
    if (word.empty()) {
        word = dataTitle(lesson, taught, usedTitles);
    }
    if (word.empty()) {
        word = lesson.characters[0].character + "和" + lesson.characters[1].character;
    }
    usedTitles.insert(word);
    return formatTitle(number, word);
}

} // namespace content
