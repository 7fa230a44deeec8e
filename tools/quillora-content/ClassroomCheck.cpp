/*
 * Turns a built package's catalogue and dictionary texts into plain cards, titles and parsed rows,
 * then searches those for what a teacher would object to. The constructor does the reading and
 * parsing once; the checks afterwards only read that state and append lines to the figures, so
 * they do not depend on each other's order. Dictionary text goes through ShownRow::parse, which
 * files senses and words by reading, and the later comparisons rest on that filing. Rows of
 * characters the catalogue does not teach are kept, but passed over when definitions and
 * dictionary words are judged.
 */
#include "tools/quillora-content/ClassroomCheck.h"

#include "catalogue/Walk.h"
#include "tools/contentlib/FlatPlist.h"
#include "tools/contentlib/TextFile.h"
#include "tools/contentlib/Utf8.h"
#include "tools/quillora-content/DictionaryRows.h"

#include <algorithm>
#include <set>

namespace content {
namespace {

constexpr int kBooks = 12;

// Takes tail off as often as it stands at the end, so 发信。。 becomes 发信. The tail must not be empty:
// an empty one matches without shortening the text, and the loop would not end.
std::string stripEnd(std::string text, const std::string& tail) {
    while (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0) {
        text.erase(text.size() - tail.size());
    }
    return text;
}

// The text with every punctuation mark and space taken out: what is left
// are the characters that explain.
std::string withoutPunctuation(const std::string& text) {
    // Compared one whole UTF-8 character at a time. A mark not listed here stays in the text and
    // can keep circular() from seeing a repeated word.
    static const std::set<std::string> kMarks = {"。", "，", "、", "；", "：", "！", "？", "“", "”", "‘", "’",
                                                 "（", "）", "(",  ")",  " ",  ",",  ".",  ";", ":", "…", "—"};
    std::string out;
    for (const auto& ch : Utf8::characters(text)) {
        if (!kMarks.count(ch)) {
            out += ch;
        }
    }
    return out;
}

// "fā：" at the start of a sense list: the reading it is filed under.
bool takeReading(std::string& text, std::string& reading) {
    const size_t colon = text.find("：");
    // Positions are bytes: in fā： the colon stands at 3, as ā takes two. The limit of 12 keeps a
    // colon further inside a definition from ending a reading, and a colon at 0 would give an
    // empty one.
    if (colon == std::string::npos || colon == 0 || colon > 12) {
        return false;
    }
    const std::string head = text.substr(0, colon);
    for (const auto& ch : Utf8::characters(head)) {
        std::vector<char32_t> cps;
        Utf8::decode(ch, cps);
        // An ideograph before the colon means ordinary text: 比如： has its colon at 6, within the
        // limit, but stays in the sense. Both arguments are untouched on a false return, so the
        // caller can use its own default.
        if (cps.empty() || Utf8::isUnifiedIdeograph(cps[0])) {
            return false;
        }
    }
    reading = head;
    text = text.substr(colon + std::string("：").size());
    return true;
}

// "①送出去。例：发信。②生长。例：发芽。" -> its senses.
void addSenses(const std::string& list, const std::string& reading, std::vector<ShownRow::Sense>& out) {
    static const std::vector<std::string> kNumbers = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩"};
    std::string marked = list;
    for (const auto& n : kNumbers) {
        // Each pass removes one marker and searches again from the start, so the loop ends when
        // none is left. One control character for all numbers leaves a single separator to split
        // on.
        for (size_t at = marked.find(n); at != std::string::npos; at = marked.find(n)) {
            marked.replace(at, n.size(), "\x1f");
        }
    }
    for (const auto& piece : TextFile::splitOn(marked, "\x1f")) {
        // A list that opens with ① has nothing before its first separator, and that blank piece is
        // no sense. A list without numbers stays one piece and becomes one sense.
        if (TextFile::trim(piece).empty()) {
            continue;
        }
        ShownRow::Sense sense{reading, piece, {}};
        const size_t example = piece.find("例：");
        if (example != std::string::npos) {
            sense.text = piece.substr(0, example);
            for (const auto& e :
                 TextFile::splitOn(stripEnd(piece.substr(example + std::string("例：").size()), "。"), "、")) {
                if (!e.empty()) {
                    sense.examples.push_back(e);
                }
            }
        }
        sense.text = stripEnd(sense.text, "。");
        out.push_back(std::move(sense));
    }
}

} // namespace

// Walks the segments in order, with inSenses remembering that a 释义 list is still open. The 读音
// segment has to come first, because senses and words without a reading of their own go to the
// first reading known by then, or to the empty reading when there is none.
ShownRow ShownRow::parse(const std::string& content) {
    ShownRow row;
    row.content = content;
    bool inSenses = false;
    for (std::string segment : TextFile::splitOn(content, "<br>")) {
        const size_t wordsAt = segment.find(" 组词：");
        if (segment.rfind("读音：", 0) == 0) {
            for (const auto& r : TextFile::splitOn(segment.substr(std::string("读音：").size()), "、")) {
                row.readings.push_back(std::string(TextFile::trim(r)));
            }
            inSenses = false;
        } else if (wordsAt != std::string::npos || segment.rfind("组词：", 0) == 0) {
            // In fā 组词：发信、发芽 the marker with its space is found at byte 3, so the reading is fā. A
            // segment that opens with 组词： names no reading.
            const std::string reading = wordsAt == std::string::npos ? std::string() : segment.substr(0, wordsAt);
            const std::string list = segment.substr(segment.find("组词：") + std::string("组词：").size());
            auto& words = row.words[reading.empty() && !row.readings.empty() ? row.readings[0] : reading];
            for (const auto& w : TextFile::splitOn(list, "、")) {
                if (!w.empty()) {
                    words.push_back(w);
                }
            }
            inSenses = false;
        } else if (segment.rfind("释义：", 0) == 0 || inSenses) {
            if (!inSenses) {
                segment = segment.substr(std::string("释义：").size());
            }
            inSenses = true;
            std::string reading;
            // Asked anew for each segment, so one list can hold a segment for fā and another for
            // fà; a prefix governs only its own segment.
            if (!takeReading(segment, reading) && !row.readings.empty()) {
                reading = row.readings[0];
            }
            addSenses(segment, reading, row.senses);
        } else {
            inSenses = false;
        }
    }
    return row;
}

// The texts are taken from the plist into own strings, but the strike list is kept by reference,
// so strikes has to outlive this object. Cards of both tables land in one vector, in walk order.
ClassroomCheck::ClassroomCheck(const FlatPlist& books, std::map<std::string, std::string> rows,
                               const StrikeList& strikes)
    : strikes_(strikes) {
    using catalogue::Field;
    catalogue::Walk walk;
    walk.lesson = [&](const catalogue::TableLesson& l) { titles_.emplace_back(l.key(), books.text(l.nameKey())); };
    walk.position = [&](const catalogue::TablePosition& p) {
        cards_.push_back(ShownCard{p.key(), p.lessonKey(), books.text(p.entryKey(Field::Character)),
                                   books.text(p.entryKey(Field::Pinyin)),
                                   TextFile::splitWords(books.text(p.entryKey(Field::Words)))});
    };
    catalogue::forEachPosition(books, catalogue::BookRange::upTo(kBooks), walk);
    for (const auto& card : cards_) {
        taught_.insert(card.character);
    }
    for (const auto& [character, content] : rows) {
        rows_.emplace(character, ShownRow::parse(content));
    }
}

ClassroomCheck ClassroomCheck::fromPackage(const std::string& dir, const StrikeList& strikes) {
    const FlatPlist catalogue = FlatPlist::load(dir + "/books.plist", "dict");
    return ClassroomCheck(catalogue, readDictionaryRows(dir + "/zidian_v3.db3"), strikes);
}

const ShownCard* ClassroomCheck::firstCard(const std::string& character) const {
    for (const auto& card : cards_) {
        if (card.character == character) {
            return &card;
        }
    }
    return nullptr;
}

// The pointer leads into rows_ and is good only while this object lives. Null means the dictionary
// has no row for the character.
const ShownRow* ClassroomCheck::row(const std::string& character) const {
    const auto it = rows_.find(character);
    return it == rows_.end() ? nullptr : &it->second;
}

// Needs an exact match: 发信。 is circular beside the example 发信, while 发出信 is not. The words of all
// readings are searched, not just those of the sense's own reading.
bool ClassroomCheck::circular(const ShownRow::Sense& sense, const ShownRow& row) {
    const std::string bare = withoutPunctuation(sense.text);
    if (bare.empty()) {
        return false;
    }
    if (std::find(sense.examples.begin(), sense.examples.end(), bare) != sense.examples.end()) {
        return true;
    }
    for (const auto& [reading, words] : row.words) {
        if (std::find(words.begin(), words.end(), bare) != words.end()) {
            return true;
        }
    }
    return false;
}

ClassroomFigures ClassroomCheck::run() const {
    ClassroomFigures f;
    checkUnfit(f);
    checkDefinitions(f);
    checkTitles(f);
    checkSpots(f);
    return f;
}

void ClassroomCheck::checkUnfit(ClassroomFigures& f) const {
    std::set<std::string> seen;
    auto report = [&](const std::string& where, const std::string& text, const std::optional<StrikeList::Strike>& s) {
        // The strike is tested first, so only struck texts enter seen. A word on several cards of
        // one character has the same place and text and gives one line.
        if (s && seen.insert(where + text).second) {
            f.unfit.push_back(where + ": " + text + " (" + s->term + ", " + s->topic + ")");
        }
    };
    for (const auto& [lesson, title] : titles_) {
        // Drops what stands before the first space: 3 口耳目 is searched as 口耳目, and a title without
        // a space is taken whole.
        const size_t space = title.find(' ');
        const std::string word = space == std::string::npos ? title : title.substr(space + 1);
        report(lesson + " title", word, strikes_.inWord(word));
    }
    for (const auto& card : cards_) {
        for (const auto& w : card.words) {
            report(card.character + " word line", w, strikes_.inWord(w));
        }
    }
    for (const auto& [character, shown] : rows_) {
        if (!taught_.count(character)) {
            continue;
        }
        for (const auto& sense : shown.senses) {
            report(character + " definition", sense.text, strikes_.inText(sense.text));
            for (const auto& e : sense.examples) {
                report(character + " example", e, strikes_.inWord(e));
            }
        }
        for (const auto& [reading, words] : shown.words) {
            for (const auto& w : words) {
                report(character + " dictionary words", w, strikes_.inWord(w));
            }
        }
    }
}

void ClassroomCheck::checkDefinitions(ClassroomFigures& f) const {
    for (const auto& [character, shown] : rows_) {
        if (!taught_.count(character)) {
            continue;
        }
        for (const auto& sense : shown.senses) {
            if (circular(sense, shown)) {
                f.circular.push_back(character + " " + sense.reading + ": " + sense.text);
            }
        }
        for (const auto& reading : shown.readings) {
            // The reading must match exactly, tone mark included. With 读音：fā、fà and one sense
            // without a prefix, parse files it under fā, and fà is reported here.
            const bool defined = std::any_of(shown.senses.begin(), shown.senses.end(),
                                             [&](const ShownRow::Sense& s) { return s.reading == reading; });
            if (!defined) {
                f.undefinedReadings.push_back(character + " " + reading);
            }
            const auto words = shown.words.find(reading);
            if (words == shown.words.end() || words->second.empty()) {
                f.readingsWithoutWords.push_back(character + " " + reading);
            }
        }
    }
}

void ClassroomCheck::checkTitles(ClassroomFigures& f) const {
    std::map<std::string, std::string> titleOf(titles_.begin(), titles_.end());
    for (const auto& [lesson, title] : titles_) {
        const size_t space = title.find(' ');
        const std::string word = space == std::string::npos ? title : title.substr(space + 1);
        for (const auto& card : cards_) {
            const ShownRow* shown = card.lesson == lesson ? row(card.character) : nullptr;
            if (!shown || word.find(card.character) == std::string::npos) {
                continue;
            }
            // The title is a word the dictionary files under another reading
            // than the one the card teaches: the child reads it wrongly.
            const auto own = shown->words.find(card.reading);
            // A word filed under the card's own reading clears the title even when another reading
            // lists it too. A title filed under no reading gives no finding either.
            const bool underOwn = own != shown->words.end() &&
                                  std::find(own->second.begin(), own->second.end(), word) != own->second.end();
            for (const auto& [reading, words] : shown->words) {
                if (!underOwn && reading != card.reading &&
                    std::find(words.begin(), words.end(), word) != words.end()) {
                    f.titleReadings.push_back(lesson + " " + title + ": " + card.character + " is " + card.reading +
                                              " on its card, " + reading + " in the title");
                }
            }
        }
        const size_t tag = lesson.find("_szb_");
        if (tag != std::string::npos) {
            // b1_szb_catalog_3 has its tag at 2 and becomes b1_xzb_catalog_3, the 5 being the
            // length of the tag. The full titles must agree, including any part before the space.
            const std::string other = lesson.substr(0, tag) + "_xzb_" + lesson.substr(tag + 5);
            const auto it = titleOf.find(other);
            if (it == titleOf.end() || it->second != title) {
                f.tableTitles.push_back(lesson + " " + title + " / " +
                                        (it == titleOf.end() ? std::string("no write lesson") : it->second));
            }
        }
    }
}

} // namespace content
