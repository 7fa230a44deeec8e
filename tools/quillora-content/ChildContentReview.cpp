/*
 * Checks a content package's catalogue and dictionary database against the children's lexicon and
 * collects what breaks the rules as messages instead of stopping at the first. run() reads the
 * catalogue before anything else, because that fills titles_ and shown_, the lists the later
 * checks work from. Those checks leave the two lists alone and add to problems_ and counts_. The
 * package passes when problems_ is still empty at the end.
 */
#include "tools/quillora-content/ChildContentReview.h"

#include "catalogue/Walk.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "tools/contentlib/FlatPlist.h"
#include "tools/contentlib/Pinyin.h"
#include "tools/contentlib/TextFile.h"
#include "tools/contentlib/Utf8.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace content {
namespace {

// The last book the walk visits. The last stage in stages() also ends at book 12, so the two have
// to change together.
constexpr int kBooks = 12;

} // namespace

// The targets are running totals from book 1, not amounts per stage: the 2500 characters
// recognised after book 8 include the 1600 of book 4.
const std::vector<StageCount>& ChildContentReview::stages() {
    static const std::vector<StageCount> kStages = {{4, 1600, 800}, {8, 2500, 1600}, {12, 3000, 2500}};
    return kStages;
}

// A radical is compared whole with these forms, so 貝 is matched and 贝 is not. reviewRadicals lets
// a listed form pass when it is the character itself or when the lexicon's radical table
// prescribes it.
const std::vector<std::string>& ChildContentReview::unprintedRadicals() {
    static const std::vector<std::string> kForms = {
        "攴", "戶", "靑", "黃", "匸", "夊", "禸", "門", "馬", "車", "貝", "見", "長",
        "風", "頁", "韋", "魚", "鳥", "麥", "龍", "龜", "齒", "齊", "黽", "鹵", "飛",
    };
    return kForms;
}

// Entries have to be single characters, since reviewTitleMeaning compares them with the last
// character of the title's word.
const std::vector<std::string>& ChildContentReview::titleParticles() {
    static const std::vector<std::string> kParticles = {"的", "了", "吗", "呢", "吧", "啊", "呀", "啦", "哦", "嘛"};
    return kParticles;
}

// cedict may be null: the word readings are then not checked and adultMarker judges without
// dictionary senses. Otherwise it has to outlive this object, which keeps only the pointer.
// definedBooks is the last book whose characters must have a children's definition.
ChildContentReview::ChildContentReview(std::string packageDir, const ChildLexicon& lexicon, int definedBooks,
                                       const Cedict* cedict)
    : dir_(std::move(packageDir)), lexicon_(lexicon), definedBooks_(definedBooks), cedict_(cedict) {}

void ChildContentReview::problem(std::string message) {
    problems_.push_back(std::move(message));
}

bool ChildContentReview::run() {
    try {
        // Without a catalogue the other checks have nothing to compare, so a failure here becomes
        // the only problem reported and ends the run.
        readCatalogue(FlatPlist::load(dir_ + "/books.plist", "dict"));
    } catch (const std::exception& e) {
        problem(e.what());
        return false;
    }
    reviewTitlesAndWords();
    reviewBasics();
    reviewStages();
    reviewRadicals();
    reviewDictionary();
    reviewDefinitions();
    // readsAsTaught dereferences cedict_ without testing it, so this condition has to stay in
    // front of the call.
    if (cedict_) {
        reviewWordReadings();
    }
    return problems_.empty();
}

// Copies the texts out of the plist, so the checks need neither the plist nor its keys again.
// There is one Shown per table position, not per character: a character that is both recognised
// and written appears twice, and checks that count characters go through sets.
void ChildContentReview::readCatalogue(const FlatPlist& plist) {
    using catalogue::Field;
    catalogue::Walk walk;
    walk.lesson = [&](const catalogue::TableLesson& l) { titles_.emplace_back(l.nameKey(), plist.text(l.nameKey())); };
    walk.position = [&](const catalogue::TablePosition& p) {
        shown_.push_back(Shown{p.key(), plist.text(p.entryKey(Field::Character)), plist.text(p.entryKey(Field::Pinyin)),
                               plist.text(p.entryKey(Field::Radical)),
                               TextFile::splitWords(plist.text(p.entryKey(Field::Words))), p.book,
                               p.type == catalogue::kWriteTable});
    };
    catalogue::forEachPosition(plist, catalogue::BookRange::upTo(kBooks), walk);
}

void ChildContentReview::reviewTitlesAndWords() {
    const Fitness& fitness = lexicon_.fitness();
    for (const auto& [key, title] : titles_) {
        ++counts_.titles;
        const size_t space = title.find(' ');
        // Only the first space splits the title: 第3课 春天 gives the word 春天. Without a space the
        // word is empty.
        const std::string word = space == std::string::npos ? std::string() : title.substr(space + 1);
        // 第 takes three bytes in UTF-8, hence the length of 3. A title reported here still goes
        // through the checks below, which is why reviewTitleMeaning tests for an empty word before
        // it looks at the last character.
        if (title.compare(0, 3, "第") != 0 || word.empty()) {
            problem("books.plist: " + key + " is not \"第N课 word\": " + title);
        }
        const std::string marker = fitness.unfitChineseMarker(word);
        if (!marker.empty()) {
            problem("books.plist: " + key + " title " + title + " is of an unfit topic (" + marker + ")");
        }
        reviewTitleMeaning(key, title, word);
    }
    for (const auto& s : shown_) {
        if (s.words.size() < 2) {
            problem("books.plist: " + s.key + " shows fewer than two words for " + s.character);
        }
        for (const auto& w : s.words) {
            ++counts_.words;
            const std::string marker = fitness.unfitChineseMarker(w);
            if (!marker.empty()) {
                problem("books.plist: " + s.key + " word " + w + " is of an unfit topic (" + marker + ")");
            }
            const std::string adult = adultMarker(w, s.character);
            if (!adult.empty()) {
                problem("books.plist: " + s.key + " word " + w + " of " + s.character +
                        " is of a grown-ups' register (" + adult + ")");
            }
        }
    }
}

// A title has to name a topic. A word fails when the lexicon files it under the theme "function"
// or when it ends in a particle, as 好吗 does with 吗. Words the lexicon does not know are also
// tested for a grown-ups' register, with an empty character so that no character's own meaning can
// excuse them.
void ChildContentReview::reviewTitleMeaning(const std::string& key, const std::string& title, const std::string& word) {
    const auto chars = Utf8::characters(word);
    const ChildWord* known = lexicon_.find(word);
    const auto& particles = titleParticles();
    if ((known && known->theme == "function") ||
        (!chars.empty() && std::find(particles.begin(), particles.end(), chars.back()) != particles.end())) {
        problem("books.plist: " + key + " title " + title + " names nothing a lesson is about");
    }
    // Not even a character's own words: a title names the whole lesson.
    if (!known && !chars.empty() && !adultMarker(word, "").empty()) {
        problem("books.plist: " + key + " title " + title + " is of a grown-ups' register (" + adultMarker(word, "") +
                ")");
    }
}

// Returns the marker that makes the word unsuitable, or an empty string when there is none. A word
// found in the lexicon is accepted before the dictionary is consulted.
std::string ChildContentReview::adultMarker(const std::string& word, const std::string& character) const {
    if (lexicon_.find(word)) {
        return {}; // our own vocabulary is chosen for children
    }
    // Each dictionary entry is judged by its own telling senses.
    std::vector<const std::string*> senses;
    // Senses from all entries of the word are pooled for one judgement; without a dictionary the
    // list stays empty and the word is judged without them.
    if (cedict_) {
        for (size_t index : cedict_->entriesFor(word)) {
            const auto telling = Fitness::tellingSenses(cedict_->entries()[index].senses);
            senses.insert(senses.end(), telling.begin(), telling.end());
        }
    }
    // 赦 and 葬 have only such words: they are what the character means.
    return lexicon_.adultRegister().wordMarker(word, character, senses);
}

void ChildContentReview::reviewBasics() {
    std::set<std::string> early;
    for (const auto& s : shown_) {
        // Only the recognise tables count: a basic that books 1 and 2 merely have the child write
        // is still reported.
        if (!s.write && s.book <= 2) {
            early.insert(s.character);
        }
    }
    for (const auto& ch : lexicon_.basics()) {
        if (!early.count(ch)) {
            problem("books.plist: the first-grade basic " + ch + " is not taught in book 1 or 2");
        }
    }
}

void ChildContentReview::reviewStages() {
    for (const auto& stage : stages()) {
        // Sets count a character once however many books repeat it. The two tables are kept apart,
        // so a written character does not count as recognised unless a recognise table has it too.
        std::set<std::string> recognised, written;
        for (const auto& s : shown_) {
            if (s.book <= stage.afterBook) {
                (s.write ? written : recognised).insert(s.character);
            }
        }
        counts_.stages.emplace_back(static_cast<int>(recognised.size()), static_cast<int>(written.size()));
        auto near = [](size_t have, int want) {
            // The tolerance is a share of the target, and its limit is included. The cast comes
            // before the subtraction because have is unsigned: 1500 against 1600 must give -100,
            // not wrap round to a huge number.
            return std::abs(static_cast<double>(have) - want) <= kStageTolerance * want;
        };
        if (!near(recognised.size(), stage.recognise) || !near(written.size(), stage.write)) {
            problem("books.plist: after book " + std::to_string(stage.afterBook) + " " +
                    std::to_string(recognised.size()) + " characters are recognised and " +
                    std::to_string(written.size()) + " written; the standard asks for about " +
                    std::to_string(stage.recognise) + " / " + std::to_string(stage.write));
        }
    }
}

void ChildContentReview::reviewRadicals() {
    const auto& unprinted = unprintedRadicals();
    for (const auto& s : shown_) {
        const std::string fixed = lexicon_.radicalOverride(s.character);
        // The lexicon's radical table has the last word. A character listed there is held to that
        // radical alone, and the test for unprinted forms below applies only to characters without
        // an entry.
        if (!fixed.empty() && s.radical != fixed) {
            problem("books.plist: " + s.key + " gives " + s.character + " the radical " + s.radical +
                    ", the radical table says " + fixed);
        }
        if (s.radical != s.character && fixed.empty() &&
            std::find(unprinted.begin(), unprinted.end(), s.radical) != unprinted.end()) {
            problem("books.plist: " + s.key + " gives " + s.character + " the radical " + s.radical +
                    ", a form primary-school dictionaries do not print");
        }
    }
}

void ChildContentReview::reviewDictionary() {
    const std::string path = dir_ + "/zidian_v3.db3";
    SqliteConnection db;
    if (!std::filesystem::exists(path) || db.open(path, SQLITE_OPEN_READONLY) != SQLITE_OK) {
        problem("zidian_v3.db3: missing or unreadable");
        return;
    }
    SqliteStatement rows(db.get(), "SELECT Word, Content FROM WordDictionary");
    if (!rows.ok()) {
        problem("zidian_v3.db3: no readable table WordDictionary");
        return;
    }
    std::set<std::string> catalogue;
    for (const auto& s : shown_) {
        catalogue.insert(s.character);
    }
    counts_.catalogueCharacters = catalogue.size();
    // The everyday characters the books do not teach are what a child most
    // often looks up besides them; their entries are held to the same rule.
    std::set<std::string> looked = catalogue;
    // Holds one character a line, the form PreferredList::text writes. If it cannot be opened the
    // loop does not run, and only the catalogue's characters are looked up below.
    std::ifstream everyday(dir_ + "/strokes/preferred.txt");
    for (std::string line; std::getline(everyday, line);) {
        if (!line.empty()) looked.insert(line);
    }
    size_t cutOff = 0;
    while (rows.step() == SQLITE_ROW) {
        const auto* w = sqlite3_column_text(rows.get(), 0);
        const auto* c = sqlite3_column_text(rows.get(), 1);
        // column_text gives a null pointer for an SQL NULL, which becomes an empty string. The
        // copies are needed because SQLite may release the column's memory at the next step.
        const std::string word = w ? reinterpret_cast<const char*>(w) : "";
        const std::string content = c ? reinterpret_cast<const char*>(c) : "";
        // Applies to every row, unlike the topic check below. The counter moves only for rows with
        // an ellipsis, and goes on past 20 while the messages stop: 23 such rows give 20 messages
        // and a closing one for the other 3.
        if (content.find("…") != std::string::npos && cutOff++ < 20) {
            problem("zidian_v3.db3: the explanation of " + word + " is cut off");
        }
        if (looked.count(word)) {
            const std::string marker = lexicon_.fitness().unfitChineseMarker(content);
            if (!marker.empty()) {
                problem("zidian_v3.db3: the explanation of " + word + " is of an unfit topic (" + marker + ")");
            }
        }
    }
    if (cutOff > 20) {
        problem("zidian_v3.db3: " + std::to_string(cutOff - 20) + " more explanations are cut off");
    }
}

// Tells whether the word gives the character its taught reading, which must be in numbered form. A
// reading fixed by the lexicon decides alone; otherwise one agreeing dictionary entry is enough.
// 银行 read yin2 hang2 suits 行 taught as hang2, but not as xing2.
bool ChildContentReview::readsAsTaught(const std::string& word, const std::string& character,
                                       const std::string& reading) const {
    const auto chars = Utf8::characters(word);
    // Compares only the places where the character stands, and all of them must agree. For 爸
    // taught as ba4, 爸爸 read ba4 ba5 passes: the second syllable is neutral and has the same base.
    auto agree = [&](const std::vector<std::string>& syllables) {
        for (size_t i = 0; i < chars.size() && i < syllables.size(); ++i) {
            if (chars[i] != character) {
                continue;
            }
            const std::string s = Pinyin::normaliseNumbered(syllables[i]);
            // A neutral tone stands for the taught tone of the same syllable.
            if (s != reading && !(Pinyin::tone(s) == 5 && Pinyin::base(s) == Pinyin::base(reading))) {
                return false;
            }
        }
        return true;
    };
    if (const auto* fixed = lexicon_.wordReading(word)) {
        std::vector<std::string> numbered;
        for (const auto& r : *fixed) {
            numbered.push_back(Pinyin::toNumbered(r));
        }
        return agree(numbered);
    }
    bool known = false;
    for (size_t index : cedict_->entriesFor(word)) {
        const CedictEntry& entry = cedict_->entries()[index];
        // Proper nouns and entries whose syllables do not match the characters one to one are
        // passed over. They leave known false, so a word with no other entry is accepted because
        // nothing contradicts it.
        if (entry.syllables.size() == chars.size() && !entry.properNoun) {
            known = true;
            if (agree(entry.syllables)) {
                return true;
            }
        }
    }
    return !known;
}

void ChildContentReview::reviewWordReadings() {
    for (const auto& s : shown_) {
        // Converted once for each position, since the comparison works on numbered syllables; the
        // message keeps the catalogue's own spelling.
        const std::string reading = Pinyin::toNumbered(s.reading);
        for (const auto& w : s.words) {
            ++counts_.readingsChecked;
            if (!readsAsTaught(w, s.character, reading)) {
                problem("books.plist: " + s.key + " shows " + w + ", which does not read " + s.character + " as " +
                        s.reading);
            }
        }
    }
}

// Works in both directions: first each definition is checked for its topic and its example, then
// each catalogue character for having a definition of every reading it is taught with.
void ChildContentReview::reviewDefinitions() {
    std::map<std::string, std::set<std::string>> readings; // character -> catalogue readings
    std::map<std::string, int> firstBook;
    for (const auto& s : shown_) {
        readings[s.character].insert(s.reading);
        // emplace keeps the first book met, so a character that returns in later books is judged
        // by where the walk first found it.
        firstBook.emplace(s.character, s.book);
    }
    for (const auto& d : lexicon_.definitions()) {
        const std::string where = d.file + ":" + std::to_string(d.line) + ": ";
        for (const auto& sense : d.senses) {
            const std::string marker = lexicon_.fitness().unfitChineseMarker(sense.text + sense.example);
            if (!marker.empty()) {
                problem(where + d.character + " is defined with an unfit topic (" + marker + ")");
            }
            if (sense.example.find(d.character) == std::string::npos) {
                problem(where + "the example of " + d.character + " does not use it: " + sense.example);
            }
        }
    }
    for (const auto& [ch, rs] : readings) {
        const auto defs = lexicon_.definitionsOf(ch);
        if (!defs.empty()) {
            ++counts_.defined;
        } else if (firstBook[ch] <= definedBooks_) {
            // With definedBooks_ at 2, an undefined character first met in book 2 is reported and
            // one from book 3 is not.
            problem("package/lexicon/definitions: no children's definition of " + ch + " (book " +
                    std::to_string(firstBook[ch]) + ")");
        }
        // A character with any definition needs one for each taught reading, whatever its book.
        // The readings are compared as plain text, so both sources have to spell them alike.
        // Characters with no definition at all were dealt with above.
        for (const auto& r : rs) {
            const bool defined =
                std::any_of(defs.begin(), defs.end(), [&](const ChildDefinition* d) { return d->reading == r; });
            if (!defs.empty() && !defined) {
                problem("package/lexicon/definitions: " + ch + " is taught as " + r + " but not defined so");
            }
        }
    }
}

} // namespace content
