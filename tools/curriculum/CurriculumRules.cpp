/*
 * Turns a text of key = value settings into a checked CurriculumRules, or throws ContentError
 * naming the file and, where one line is to blame, that line. CurriculumRules::parse reads the
 * settings one by one and sorts them by key: numbered books, themes, lesson titles and radical
 * families by prefix, the rest through setText and then setNumber. Books gather in a map during
 * the pass, since they can be judged only together and against the total. So the order is fixed:
 * read everything, see that the required keys were given, then let checkBooks test the books and
 * copy them into the rules.
 */
#include "tools/curriculum/CurriculumRules.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/TextFile.h"

#include <cctype>
#include <charconv>
#include <map>
#include <set>
#include <sstream>

namespace content {
namespace {

// Returns exactly `count` numbers, so callers index the result without checking its size. An empty
// value yields none and fails the count below.
std::vector<double> numbers(std::string_view value, size_t count, const std::string& file, size_t line) {
    std::vector<double> out;
    std::istringstream in{std::string(value)};
    std::string word;
    while (in >> word) {
        double v = 0;
        // from_chars stops quietly at the first character that does not fit: "12x" gives 12 with
        // no error. Comparing ptr with the end of the word is what refuses it.
        const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
        if (ec != std::errc() || ptr != word.data() + word.size()) {
            throw ContentError(file, line, "not a number: " + word);
        }
        out.push_back(v);
    }
    if (out.size() != count) {
        throw ContentError(file, line, "expected " + std::to_string(count) + " number(s)");
    }
    return out;
}

// The three numbers are read in the order minimum, preferred, maximum. Fractions are cut off
// before the check, so a minimum of 0.9 becomes 0 and is refused.
LessonSize lessonSize(std::string_view value, const std::string& file, size_t line) {
    const auto n = numbers(value, 3, file, line);
    LessonSize size{static_cast<int>(n[0]), static_cast<int>(n[1]), static_cast<int>(n[2])};
    if (size.minimum < 1 || size.minimum > size.preferred || size.preferred > size.maximum) {
        throw ContentError(file, line, "lesson sizes must satisfy 1 <= minimum <= preferred <= maximum");
    }
    return size;
}

// Keys whose value is one number.
bool setNumber(CurriculumRules& rules, const std::string& key, std::string_view value, const std::string& path,
               size_t line) {
    // Parsing waits until a key has matched. Run up front, it would report an unknown key with a
    // text value as "not a number" and not as unknown.
    const auto v = [&] { return numbers(value, 1, path, line)[0]; };
    if (key == "candidates.standard_list_max") {
        rules.standardListMax = static_cast<int>(v());
    } else if (key == "candidates.total") {
        rules.total = static_cast<int>(v());
    } else if (key == "order.stroke_weight") {
        rules.strokeWeight = v();
    } else if (key == "order.unknown_grade") {
        rules.unknownGrade = v();
    } else if (key == "order.later_weight") {
        rules.laterWeight = v();
    } else if (key == "words.per_character") {
        rules.wordsPerCharacter = static_cast<int>(v());
    } else if (key == "words.min_per_character") {
        rules.wordsMinPerCharacter = static_cast<int>(v());
    } else if (key == "words.max_length") {
        rules.wordsMaxLength = static_cast<int>(v());
    } else if (key == "words.min_per_million") {
        rules.wordsMinPerMillion = v();
    } else if (key == "words.taught_boost") {
        rules.wordsTaughtBoost = v();
    } else if (key == "words.explained_boost") {
        rules.wordsExplainedBoost = v();
    } else if (key == "lesson.themed_books") {
        rules.themedBooks = static_cast<int>(v());
    } else if (key == "order.child_grade_weight") {
        rules.childGradeWeight = v();
    } else if (key == "lesson.write_own_bonus") {
        rules.writeOwnLessonBonus = v();
    } else if (key == "title.min_per_million") {
        rules.titleMinPerMillion = v();
    } else {
        // False means only that the key is not one of these; a bad value for a known key throws
        // instead.
        return false;
    }
    return true;
}

// Keys whose value is text or a list.
bool setText(CurriculumRules& rules, const std::string& key, std::string_view value, const std::string& path,
             size_t line) {
    // Lists cut at ';' can hold items with spaces in them; those cut at ' ' hold single words.
    if (key == "candidates.avoid_senses") {
        rules.candidateAvoidSenses = TextFile::splitList(value, ';');
    } else if (key == "order.later_senses") {
        rules.laterSenses = TextFile::splitList(value, ';');
    } else if (key == "lesson.themes") {
        rules.themeOrder = TextFile::splitList(value, ' ');
    } else if (key == "words.person_senses") {
        rules.personSenses = TextFile::splitList(value, ';');
    } else if (key == "words.transliteration_senses") {
        rules.transliterationSenses = TextFile::splitList(value, ';');
    } else if (key == "words.home_name_senses") {
        rules.homeNameSenses = TextFile::splitList(value, ';');
    } else if (key == "title.not_themes") {
        rules.titleNotThemes = TextFile::splitList(value, ' ');
    } else if (key == "title.particles") {
        rules.titleParticles = TextFile::splitList(value, ' ');
    } else if (key == "title.mixed") {
        rules.titleMixed = TextFile::splitList(value, ';');
    } else if (key == "title.function_characters") {
        rules.titleFunctionCharacters = TextFile::splitList(value, ' ');
    } else if (key == "words.separator") {
        // Quotes let the separator show spaces at its ends: "; " in quotes becomes a semicolon and
        // a space. The size test keeps a lone quote mark as it stands, since it cannot be both the
        // opening and the closing one.
        rules.wordsSeparator = value.size() >= 2 && value.front() == '"' && value.back() == '"'
                                   ? std::string(value.substr(1, value.size() - 2))
                                   : std::string(value);
    } else if (key == "title.format") {
        if (std::string(value).find("{word}") == std::string::npos) {
            throw ContentError(path, line, "title.format needs {word}");
        }
        rules.titleFormat = std::string(value);
    } else if (key == "lesson.recognise") {
        rules.recogniseLesson = lessonSize(value, path, line);
    } else if (key == "lesson.write") {
        rules.writeLesson = lessonSize(value, path, line);
    } else {
        return false;
    }
    return true;
}

// `number` is the rest of the key after "book ", so "book 3 = 40 20" stores BookPlan{40, 20} under
// 3. The map sorts by number, which lets the file list its books in any order.
void addBook(std::map<int, BookPlan>& books, std::string_view number, std::string_view value, const std::string& path,
             size_t line) {
    const auto n = numbers(number, 1, path, line);
    const auto counts = numbers(value, 2, path, line);
    if (n[0] < 1 || counts[0] < 1 || counts[1] < 1) {
        throw ContentError(path, line, "book numbers and counts must be positive");
    }
    books[static_cast<int>(n[0])] = BookPlan{static_cast<int>(counts[0]), static_cast<int>(counts[1])};
}

// Books numbered 1, 2, ...; none writes what is not yet recognised; the
// recognise counts add up to the total.
void checkBooks(CurriculumRules& rules, const std::map<int, BookPlan>& books, const std::string& path) {
    int expected = 1;
    int recognised = 0;
    int written = 0;
    // The map runs in ascending order, so one counter finds both a wrong start and a gap: with
    // books 1, 2 and 4, the third step expects 3, meets 4 and throws.
    for (const auto& [number, plan] : books) {
        if (number != expected++) {
            throw ContentError(path, "books must be numbered 1, 2, 3, ... without gaps");
        }
        recognised += plan.recognise;
        written += plan.write;
        // Running totals are compared, not the counts of one book. If book 1 recognises 30 and
        // writes 10, book 2 may recognise 20 and write 35, as 45 is within 50; writing 45 would
        // make 55 and throw.
        if (written > recognised) {
            throw ContentError(path, "book " + std::to_string(number) +
                                         " would write characters that no book up to it teaches to recognise");
        }
        rules.books.push_back(plan);
    }
    if (rules.books.empty()) {
        throw ContentError(path, "no books");
    }
    // Needs the final total, which the file may set after its books, so this cannot be tested
    // while reading.
    if (recognised != rules.total) {
        throw ContentError(path, "the books recognise " + std::to_string(recognised) +
                                     " characters, candidates.total is " + std::to_string(rules.total));
    }
}

} // namespace

CurriculumRules CurriculumRules::parse(const TextFile& file) {
    CurriculumRules rules;
    std::set<std::string> seen;
    std::map<int, BookPlan> books;
    const std::string& path = file.path();
    file.forEachSetting("expected key = value", [&](std::string_view keyText, std::string_view value, size_t line) {
        const std::string key(keyText);
        // The whole key is recorded before it is handled, prefix included, so a repeated "theme x"
        // is caught as well. The same set later answers which required keys were given.
        if (!seen.insert(key).second) {
            throw ContentError(path, line, "key given twice: " + key);
        }
        // compare with a length is a prefix test that also works for keys shorter than the prefix:
        // they simply do not match.
        if (key.compare(0, 5, "book ") == 0) {
            addBook(books, std::string_view(key).substr(5), value, path, line);
        } else if (key.compare(0, 6, "theme ") == 0) {
            auto titles = TextFile::splitList(value, ';');
            // A size of 6 means the key is "theme " with no name after it.
            if (key.size() == 6 || titles.empty()) {
                throw ContentError(path, line, "expected \"theme name = title; title\"");
            }
            rules.themeTitles[key.substr(6)] = std::move(titles);
        } else if (key.compare(0, 6, "title ") == 0 && key.find('.') != std::string::npos &&
                   std::isdigit(static_cast<unsigned char>(key[6]))) {
            // Only "title " followed by a digit comes here; "title.format" and its like have a dot
            // in place of the space and go on to the setters.
            int book = 0;
            int lesson = 0;
            char dot = 0;
            std::istringstream in(key.substr(6));
            const std::string title(TextFile::trim(value));
            // eof holds only if the lesson number ran to the end of the key. "2.3" gives book 2,
            // lesson 3, while "2.3x" stops at the x and is refused.
            if (!(in >> book >> dot >> lesson) || dot != '.' || !in.eof() || book < 1 || lesson < 1 || title.empty()) {
                throw ContentError(path, line, "expected \"title BOOK.LESSON = title\"");
            }
            rules.lessonTitles[{book, lesson}] = title;
        } else if (key.compare(0, 8, "radical ") == 0) {
            // One line may name several radicals, which then form a single family sharing its
            // titles.
            RadicalTheme theme{TextFile::splitList(std::string_view(key).substr(8), ' '),
                               TextFile::splitList(value, ';')};
            if (theme.radicals.empty() || theme.titles.empty()) {
                throw ContentError(path, line, "expected \"radical R [R ...] = title; title\"");
            }
            // Families keep the order of the file, so moving a radical line changes the indexes of
            // the families.
            rules.radicalThemes.push_back(std::move(theme));
        } else if (!setText(rules, key, value, path, line) && !setNumber(rules, key, value, path, line)) {
            // Reached when both setters decline the key, so a misspelled setting stops the load
            // and is not silently ignored.
            throw ContentError(path, line, "unknown key: " + key);
        }
    });
    // The lists title.not_themes, title.particles, title.mixed and title.function_characters may
    // be left out, as may theme, radical and numbered title lines. A new setting that must be
    // given has to be added here as well as to its setter.
    for (const char* required : {"candidates.standard_list_max",
                                 "candidates.total",
                                 "candidates.avoid_senses",
                                 "order.stroke_weight",
                                 "order.unknown_grade",
                                 "order.later_senses",
                                 "order.later_weight",
                                 "lesson.recognise",
                                 "lesson.write",
                                 "words.per_character",
                                 "words.min_per_character",
                                 "words.max_length",
                                 "words.min_per_million",
                                 "words.separator",
                                 "words.person_senses",
                                 "lesson.themes",
                                 "lesson.themed_books",
                                 "order.child_grade_weight",
                                 "lesson.write_own_bonus",
                                 "words.home_name_senses",
                                 "words.transliteration_senses",
                                 "words.taught_boost",
                                 "words.explained_boost",
                                 "title.min_per_million",
                                 "title.format"}) {
        if (!seen.count(required)) {
            throw ContentError(path, std::string("missing key: ") + required);
        }
    }
    // Runs after the required keys, so a forgotten candidates.total is reported as missing and not
    // as a sum that does not match.
    checkBooks(rules, books, path);
    return rules;
}

} // namespace content
