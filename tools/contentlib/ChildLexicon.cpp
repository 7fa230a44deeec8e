/*
 * Builds the children's lexicon from a set of named texts and answers lookups on it. Loading from
 * a folder only gathers the .txt files into a map, so disk and in-memory sources share one path
 * through the add methods, which check each line and throw at the first bad one. Words and
 * definitions are held in vectors, and the lookup maps store positions in them, so the vectors
 * must not be reordered or shortened afterwards. The word index is built last, once the whole
 * vocabulary is in. Lookups change nothing and report an unlisted key as null, empty or false.
 */
#include "tools/contentlib/ChildLexicon.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Pinyin.h"
#include "tools/contentlib/Utf8.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace content {
namespace {

namespace fs = std::filesystem;

// Without a '#', find gives npos and substr keeps the whole line. The result is a view into raw,
// so it must not outlive that text.
std::string_view withoutComment(std::string_view raw) {
    return TextFile::trim(raw.substr(0, raw.find('#')));
}

// An empty list is refused, so a caller need not test for it. Each item must decode to exactly one
// code point in the unified ideographs, which rules out letters, digits and punctuation.
bool allHan(const std::vector<std::string>& chars) {
    return !chars.empty() && std::all_of(chars.begin(), chars.end(), [](const std::string& c) {
        std::vector<char32_t> cps;
        return Utf8::decode(c, cps) && cps.size() == 1 && Utf8::isUnifiedIdeograph(cps[0]);
    });
}

// Takes an empty result of the conversion to numbered pinyin as the sign that the text is no
// reading.
bool isReading(const std::string& marked) {
    return !Pinyin::toNumbered(marked).empty();
}

// Picks the .txt names under one folder, in name order. The slash belongs to the prefix, so
// "words" matches "words/animals.txt" but not "words-old.txt"; the test for more than 4 bytes
// keeps size() - 4 from wrapping around.
std::vector<std::string> sortedFiles(const std::map<std::string, std::string>& files, const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& [name, text] : files) {
        if (name.compare(0, folder.size() + 1, folder + "/") == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".txt") == 0) {
            out.push_back(name);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// "天上的太阳〔日出、日落〕" -> sense; throws when the example is missing.
ChildSense parseSense(std::string_view text, const std::string& file, size_t line) {
    const std::string s(TextFile::trim(text));
    // Positions are in bytes, and each bracket takes 3 in UTF-8. In "天上的太阳〔日出、日落〕" open is 15,
    // close is 33 and the size 36, so close + 3 proves that nothing follows the bracket; the
    // example is the 15 bytes from 18.
    const size_t open = s.find("〔");
    const size_t close = s.rfind("〕");
    if (open == std::string::npos || close == std::string::npos || close < open || close + 3 != s.size()) {
        throw ContentError(file, line, "a sense is \"plain words〔example〕\": " + s);
    }
    ChildSense sense{s.substr(0, open), s.substr(open + 3, close - open - 3)};
    if (sense.text.empty() || sense.example.empty()) {
        throw ContentError(file, line, "a sense needs words and an example: " + s);
    }
    return sense;
}

} // namespace

ChildLexicon ChildLexicon::load(const std::string& dir) {
    if (!fs::is_directory(dir)) {
        throw ContentError(dir, "children's lexicon folder missing");
    }
    // Keys are paths relative to the folder with forward slashes on every platform, because the
    // folder prefixes "words/" and "definitions/" are matched against them.
    std::map<std::string, std::string> texts;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            const std::string name = fs::relative(entry.path(), dir).generic_string();
            texts[name] = std::string(TextFile::load(entry.path().string()).text());
        }
    }
    return fromTexts(texts);
}

ChildLexicon ChildLexicon::fromTexts(const std::map<std::string, std::string>& files) {
    ChildLexicon lex;
    // Fetches a required file and throws when it is absent. Optional files are therefore tested
    // with count before this is called.
    auto file = [&](const std::string& name) {
        const auto it = files.find(name);
        if (it == files.end()) {
            throw ContentError(name, "missing from the children's lexicon");
        }
        return TextFile::fromText(name, it->second);
    };
    // Files are read in name order, which fixes each word's order value and decides which theme
    // keeps a word listed twice. The file name without its extension is the theme.
    for (const auto& name : sortedFiles(files, "words")) {
        const std::string theme = fs::path(name).stem().string();
        lex.themes_.push_back(theme);
        lex.addWords(theme, TextFile::fromText(name, files.at(name)));
    }
    if (lex.words_.empty()) {
        throw ContentError("words/", "the children's vocabulary is empty");
    }
    lex.fitness_ = Fitness::parse(file("unfit-topics.txt"));
    lex.adult_ = AdultRegister::parse(file("adult-register.txt"));
    lex.addBasics(file("basics.txt"));
    lex.addRadicals(file("radicals.txt"));
    if (files.count("structures.txt")) { // a lexicon may leave every structure to the data set
        lex.addStructures(file("structures.txt"));
    }
    if (files.count("stroke-orders.txt")) {
        lex.addStrokeOrders(file("stroke-orders.txt"));
    }
    // Both files feed the same multimap, so a character may have one turn from each. Equal keys
    // keep their insertion order, so the 捺 turn is applied before the 横撇 turn.
    if (files.count("stroke-dots.txt")) {
        lex.addPartTurns(file("stroke-dots.txt"), "捺", "点");
    }
    if (files.count("stroke-hooks.txt")) {
        lex.addPartTurns(file("stroke-hooks.txt"), "横撇", "横钩");
    }
    if (files.count(StrokeReorders::kFileName)) {
        lex.strokeReorders_ = StrokeReorders::parse(file(StrokeReorders::kFileName));
    }
    lex.addReadings(file("readings.txt"));
    if (files.count("card-words.txt")) {
        lex.addCardWords(file("card-words.txt"));
    }
    for (const auto& name : sortedFiles(files, "definitions")) {
        lex.addDefinitions(TextFile::fromText(name, files.at(name)));
    }
    // Has to come after the last word is added, since the maps it fills are not updated by
    // addWords.
    lex.index();
    return lex;
}

void ChildLexicon::addWords(const std::string& theme, const TextFile& file) {
    TextFile::forEachLine(file.text(), 1, [&](std::string_view raw, size_t line) {
        const auto f = TextFile::splitWords(withoutComment(raw));
        if (f.empty()) {
            return;
        }
        // The grade must be a single character from '1' to '6', so "10" and "0" are refused here
        // and subtracting '0' below gives the number directly.
        if (f.size() != 2 || f[1].size() != 1 || f[1][0] < '1' || f[1][0] > '6') {
            throw ContentError(file.path(), line, "expected \"word grade\" with a grade 1 to 6");
        }
        // words_.size() is read before the push, so order equals the word's index in words_ and
        // keeps counting across theme files.
        ChildWord w{f[0], Utf8::characters(f[0]), theme, f[1][0] - '0', words_.size()};
        if (w.characters.size() < 2 || !allHan(w.characters)) {
            throw ContentError(file.path(), line, "a word is two or more Han characters: " + f[0]);
        }
        words_.push_back(std::move(w));
    });
}

void ChildLexicon::addBasics(const TextFile& file) {
    TextFile::forEachLine(file.text(), 1, [&](std::string_view raw, size_t line) {
        // Spacing carries no meaning here: "日月 水" and "日 月 水" give the same three characters. A
        // repeated character is skipped and keeps its first place.
        for (const auto& f : TextFile::splitWords(withoutComment(raw))) {
            for (const auto& ch : Utf8::characters(f)) {
                if (!allHan({ch})) {
                    throw ContentError(file.path(), line, "not a Han character: " + ch);
                }
                if (std::find(basics_.begin(), basics_.end(), ch) == basics_.end()) {
                    basics_.push_back(ch);
                }
            }
        }
    });
}

void ChildLexicon::addRadicals(const TextFile& file) {
    TextFile::forEachLine(file.text(), 1, [&](std::string_view raw, size_t line) {
        const auto f = TextFile::splitWords(withoutComment(raw));
        if (f.empty()) {
            return;
        }
        // Only the lengths are checked, so the radical need not be a unified ideograph. A later
        // line for the same character replaces the earlier one.
        if (f.size() != 2 || Utf8::length(f[0]) != 1 || Utf8::length(f[1]) != 1) {
            throw ContentError(file.path(), line, "expected \"character radical\"");
        }
        radicals_[f[0]] = f[1];
    });
}

void ChildLexicon::addReadings(const TextFile& file) {
    file.forEachRow([&](std::string_view text, size_t line) {
        // An '=' decides the kind of row. "头发 = tóu fà" fixes the reading of a word and needs as
        // many readings as characters, here 2 and 2; a row without '=' is a note on a single
        // character.
        const size_t eq = text.find('=');
        if (eq != std::string_view::npos) {
            const std::string word(TextFile::trim(text.substr(0, eq)));
            const auto syllables = TextFile::splitWords(text.substr(eq + 1));
            if (Utf8::length(word) < 2 || static_cast<size_t>(Utf8::length(word)) != syllables.size() ||
                !std::all_of(syllables.begin(), syllables.end(), isReading)) {
                throw ContentError(file.path(), line, "expected \"word = one reading per character\"");
            }
            wordReadings_[word] = syllables;
            return;
        }
        const auto f = TextFile::splitWords(text);
        if (f.size() < 2 || Utf8::length(f[0]) != 1) {
            throw ContentError(file.path(), line,
                               "expected \"character reading [-not-a-reading ...] [+own-neutral-reading ...]\"");
        }
        // Rows for the same character add to one note, so a second plain reading is refused even
        // when it stands on a later row.
        ReadingNote& note = readings_[f[0]];
        for (size_t i = 1; i < f.size(); ++i) {
            // The prefix chooses the list: "-yí" under 一 marks a form that is not a reading, "+de"
            // under 得 adds a neutral one, and a bare reading is the one to teach.
            const bool drop = f[i][0] == '-';
            const bool also = f[i][0] == '+';
            const std::string r = drop || also ? f[i].substr(1) : f[i];
            if (!isReading(r) || (!drop && !also && !note.teach.empty())) {
                throw ContentError(file.path(), line, "not a reading, or a second reading to teach: " + f[i]);
            }
            if (also) {
                note.alsoReadings.push_back(r);
            } else {
                (drop ? note.notReadings.emplace_back(r) : note.teach) = r;
            }
        }
    });
}

void ChildLexicon::addDefinitions(const TextFile& file) {
    file.forEachRow([&](std::string_view text, size_t line) {
        std::vector<std::string_view> parts;
        // Splits on '|' and keeps empty parts. When no bar is left, min gives the text's size, the
        // rest becomes the last part and start passes the end. The <= lets a trailing bar yield an
        // empty part, which parseSense then refuses.
        for (size_t start = 0; start <= text.size();) {
            const size_t bar = std::min(text.find('|', start), text.size());
            parts.push_back(text.substr(start, bar - start));
            start = bar + 1;
        }
        const auto head = TextFile::splitWords(parts[0]);
        // The head counts as a part, so 2 to 4 parts mean 1 to 3 senses.
        if (head.size() != 2 || Utf8::length(head[0]) != 1 || !isReading(head[1]) || parts.size() < 2 ||
            parts.size() > 4) {
            throw ContentError(file.path(), line, "expected \"字 reading | sense〔example〕 [| ...]\", 1 to 3 senses");
        }
        ChildDefinition d{head[0], head[1], {}, file.path(), line};
        for (size_t i = 1; i < parts.size(); ++i) {
            d.senses.push_back(parseSense(parts[i], file.path(), line));
        }
        // The list spans every definitions file, so the same character and reading in two files is
        // refused too. Another reading of the character is a separate definition.
        for (size_t index : definitionsByCharacter_[d.character]) {
            if (definitions_[index].reading == d.reading) {
                throw ContentError(file.path(), line, "defined twice: " + d.character + " " + d.reading);
            }
        }
        // Stores the index the definition is about to get, so this must stay ahead of the
        // push_back. It also reads d.character before d is moved away.
        definitionsByCharacter_[d.character].push_back(definitions_.size());
        definitions_.push_back(std::move(d));
    });
}

// Fills both maps with positions in words_. A word listed again stays in words_ but gets no index
// entry, so find and wordsWith show only its first listing.
void ChildLexicon::index() {
    for (size_t i = 0; i < words_.size(); ++i) {
        if (!byWord_.emplace(words_[i].word, i).second) {
            continue; // listed under a second theme: the first one counts
        }
        std::vector<std::string> seen;
        // A word such as 天天 holds its character twice; seen keeps it from being entered twice
        // under 天.
        for (const auto& ch : words_[i].characters) {
            if (std::find(seen.begin(), seen.end(), ch) == seen.end()) {
                byCharacter_[ch].push_back(i);
                seen.push_back(ch);
            }
        }
    }
}

// The pointers lead into words_, so they hold only while this lexicon lives and its vector is
// unchanged. Indices were added in ascending order, which gives vocabulary order.
std::vector<const ChildWord*> ChildLexicon::wordsWith(const std::string& character) const {
    std::vector<const ChildWord*> out;
    const auto it = byCharacter_.find(character);
    if (it != byCharacter_.end()) {
        for (size_t i : it->second) {
            out.push_back(&words_[i]);
        }
    }
    return out;
}

const ChildWord* ChildLexicon::find(const std::string& word) const {
    const auto it = byWord_.find(word);
    return it == byWord_.end() ? nullptr : &words_[it->second];
}

void ChildLexicon::addStructures(const TextFile& file) {
    // The names are matched exactly, so a new kind of structure has to be added to this set before
    // a file can use it.
    static const std::set<std::string> kKnown = {"独体结构",   "左右结构", "上下结构",   "半包围结构",
                                                 "全包围结构", "品字结构", "上中下结构", "左中右结构"};
    TextFile::forEachLine(file.text(), 1, [&](std::string_view raw, size_t line) {
        const auto f = TextFile::splitWords(withoutComment(raw));
        if (f.empty()) {
            return;
        }
        if (f.size() != 2 || Utf8::length(f[0]) != 1 || !kKnown.count(f[1])) {
            throw ContentError(file.path(), line, "expected \"character structure\" (独体结构, 左右结构, ...)");
        }
        structures_[f[0]] = f[1];
    });
}

void ChildLexicon::addStrokeOrders(const TextFile& file) {
    TextFile::forEachLine(file.text(), 1, [&](std::string_view raw, size_t line) {
        const auto f = TextFile::splitWords(withoutComment(raw));
        if (f.empty()) {
            return;
        }
        // Exactly two fields are allowed, so a space after a 、 would split the stroke list and
        // make the line fail.
        if (f.size() != 2 || Utf8::length(f[0]) != 1) {
            throw ContentError(file.path(), line, "expected \"character strokes\", the strokes joined by 、");
        }
        const std::string& all = f[1];
        std::vector<std::string> names = TextFile::splitOn(all, "、");
        if (std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); })) {
            throw ContentError(file.path(), line, "an empty stroke name: " + all);
        }
        strokeOrders_[f[0]] = std::move(names);
    });
}

void ChildLexicon::addPartTurns(const TextFile& file, const std::string& from, const std::string& to) {
    // Lives for one call, so a character may appear once per file, under whichever part, yet still
    // be listed in both turn files.
    std::set<std::string> listed;
    TextFile::forEachLine(file.text(), 1, [&](std::string_view raw, size_t line) {
        const auto f = TextFile::splitWords(withoutComment(raw));
        if (f.empty()) {
            return;
        }
        if (f.size() < 2 || Utf8::length(f[0]) != 1) {
            throw ContentError(file.path(), line, "expected \"part character character ...\" (禾 秀 季 香)");
        }
        // The first field is the part and the rest are characters it is turned in: "禾 秀 季" stores
        // one turn for 秀 and one for 季, each naming 禾 for the error message.
        for (size_t i = 1; i < f.size(); ++i) {
            if (Utf8::length(f[i]) != 1) {
                throw ContentError(file.path(), line, "one character at a time: " + f[i]);
            }
            if (!listed.insert(f[i]).second) {
                throw ContentError(file.path(), line, f[i] + " is listed twice");
            }
            partTurns_.emplace(f[i], PartTurn{f[0], from, to, file.path()});
        }
    });
}

void ChildLexicon::turnPartStrokes(const std::string& character, std::vector<std::string>& names) const {
    // No stroke names means nothing to turn, so a listed character without them passes instead of
    // throwing below.
    if (names.empty()) {
        return;
    }
    const auto [first, last] = partTurns_.equal_range(character);
    for (auto it = first; it != last; ++it) {
        const PartTurn& turn = it->second;
        // Only the first match is renamed. With 捺 to 点, the names 撇、捺、捺 become 撇、点、捺. Calling this
        // again on the same names would turn the next 捺 or throw, so apply it once.
        const auto stroke = std::find(names.begin(), names.end(), turn.from);
        if (stroke == names.end()) {
            throw ContentError(turn.file, character + " is listed under " + turn.part + " but its strokes have no " +
                                              turn.from + " to write as a " + turn.to);
        }
        *stroke = turn.to;
    }
}

const std::vector<std::string>* ChildLexicon::strokeOrderOverride(const std::string& character) const {
    const auto it = strokeOrders_.find(character);
    return it == strokeOrders_.end() ? nullptr : &it->second;
}

std::string ChildLexicon::structureOverride(const std::string& character) const {
    const auto it = structures_.find(character);
    return it == structures_.end() ? std::string() : it->second;
}

std::string ChildLexicon::radicalOverride(const std::string& character) const {
    const auto it = radicals_.find(character);
    return it == radicals_.end() ? std::string() : it->second;
}

void ChildLexicon::addCardWords(const TextFile& file) {
    file.forEachRow([&](std::string_view text, size_t line) {
        const size_t bar = text.find('|');
        // Without a bar the character is left empty and the word list too, so the check below
        // refuses the row.
        const std::string character(TextFile::trim(text.substr(0, bar == std::string_view::npos ? 0 : bar)));
        const auto all =
            bar == std::string_view::npos ? std::vector<std::string>{} : TextFile::splitWords(text.substr(bar + 1));
        std::vector<std::string> words;
        std::vector<std::string> dropped;
        for (const auto& w : all) {
            (w[0] == '-' ? dropped : words).push_back(w[0] == '-' ? w.substr(1) : w);
        }
        // Only the words to show count towards the two to four; dropped ones come on top, so a row
        // with two words and three "-" entries passes.
        if (Utf8::length(character) != 1 || !allHan({character}) || words.size() < 2 || words.size() > 4) {
            throw ContentError(file.path(), line, "expected \"character | two to four words [-dropped ...]\"");
        }
        // Dropped words meet the same rules once the '-' is removed: two or more Han characters,
        // the row's own among them. 侨民 can thus be dropped under 侨 but not under 和.
        for (const auto& w : all) {
            const auto chars = Utf8::characters(w[0] == '-' ? w.substr(1) : w);
            if (chars.size() < 2 || !allHan(chars) || std::find(chars.begin(), chars.end(), character) == chars.end()) {
                throw ContentError(file.path(), line,
                                   "a word of two or more Han characters holding " + character + ": " + w);
            }
        }
        // emplace leaves an existing entry alone and reports it, so a repeated character throws
        // before its dropped words could be replaced.
        if (!cardWords_.emplace(character, words).second) {
            throw ContentError(file.path(), line, "a second word line for " + character);
        }
        droppedWords_[character] = dropped;
    });
}

const std::vector<std::string>* ChildLexicon::cardWords(const std::string& character) const {
    const auto it = cardWords_.find(character);
    return it == cardWords_.end() ? nullptr : &it->second;
}

// The drop holds for this character only; the same word may still be shown under its other
// characters.
bool ChildLexicon::wordDropped(const std::string& character, const std::string& word) const {
    const auto it = droppedWords_.find(character);
    return it != droppedWords_.end() && std::find(it->second.begin(), it->second.end(), word) != it->second.end();
}

const ReadingNote* ChildLexicon::readingNote(const std::string& character) const {
    const auto it = readings_.find(character);
    return it == readings_.end() ? nullptr : &it->second;
}

const std::vector<std::string>* ChildLexicon::wordReading(const std::string& word) const {
    const auto it = wordReadings_.find(word);
    return it == wordReadings_.end() ? nullptr : &it->second;
}

// Like wordsWith, returns pointers into the lexicon's own vector, valid only while it lives
// unchanged; an unlisted character gives an empty list.
std::vector<const ChildDefinition*> ChildLexicon::definitionsOf(const std::string& character) const {
    std::vector<const ChildDefinition*> out;
    const auto it = definitionsByCharacter_.find(character);
    if (it != definitionsByCharacter_.end()) {
        for (size_t i : it->second) {
            out.push_back(&definitions_[i]);
        }
    }
    return out;
}

} // namespace content
