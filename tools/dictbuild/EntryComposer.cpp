#include "tools/dictbuild/EntryComposer.h"

#include "tools/contentlib/Pinyin.h"
#include "tools/contentlib/Utf8.h"

#include <algorithm>
#include <set>

namespace content {
namespace {

std::string join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) {
            out += separator;
        }
        out += p;
    }
    return out;
}

// The panel shows "<br>" as a paragraph break; the data must not smuggle one in.
std::string plainLine(std::string s) {
    for (char& c : s) {
        if (c == '\n' || c == '\r' || c == '\t') {
            c = ' ';
        }
    }
    size_t at = 0;
    while ((at = s.find('<', at)) != std::string::npos) {
        s.replace(at, 1, "‹");
    }
    return s;
}

} // namespace

std::string EntryComposer::shorten(const std::string& text, size_t maxChars) {
    const auto chars = Utf8::characters(text);
    if (chars.size() <= maxChars) {
        return text;
    }
    static const std::set<std::string> kStops = {"。", "；", "！", "？", ";", "."};
    size_t cut = 0;
    for (size_t i = 0; i < maxChars; ++i) {
        if (kStops.count(chars[i])) {
            cut = i + 1;
        }
    }
    std::string out;
    const bool atStop = cut >= maxChars / 2;
    const size_t keep = atStop ? cut : maxChars - 1;
    for (size_t i = 0; i < keep; ++i) {
        out += chars[i];
    }
    return atStop ? out : out + "…";
}

std::string EntryComposer::englishMeaning(char32_t cp, const HanInfo& info, const std::string& reading) const {
    if (!info.definition.empty()) {
        return info.definition;
    }
    const std::string ch = Utf8::encode(cp);
    const std::string numbered = Pinyin::toNumbered(reading);
    std::vector<std::string> senses;
    for (size_t index : lexicon_.cedict().entriesFor(ch)) {
        const CedictEntry& e = lexicon_.cedict().entries()[index];
        if (e.syllables.size() == 1 && Pinyin::sameReading(numbered, e.syllables[0])) {
            for (const auto& s : e.senses) {
                if (senses.size() < 4) {
                    senses.push_back(s);
                }
            }
        }
    }
    return join(senses, "; ");
}

void EntryComposer::addWordParagraphs(const std::string& ch, const std::vector<std::string>& readings,
                                      std::vector<std::string>& paragraphs) const {
    std::vector<WordChoice> explained;
    std::set<std::string> listed;
    for (size_t r = 0; r < readings.size() && r < limits_.readingsWithWords; ++r) {
        std::vector<std::string> words;
        for (auto& w : lexicon_.wordsFor(ch, Pinyin::toNumbered(readings[r]), 4)) {
            if (words.size() >= limits_.wordsPerReading || listed.count(w.word)) {
                continue;
            }
            if (w.perMillion <= 0 && w.explanation.empty()) {
                continue; // neither common nor explained: not worth the space
            }
            listed.insert(w.word);
            words.push_back(w.word);
            if (!w.explanation.empty()) {
                explained.push_back(std::move(w));
            }
        }
        if (!words.empty()) {
            const std::string label = readings.size() > 1 ? readings[r] + " 组词：" : "组词：";
            paragraphs.push_back(label + join(words, "、"));
        }
    }
    if (listed.empty()) {
        // Rare characters: the explanation set still knows a few words that start with them.
        std::vector<std::string> words;
        for (const auto& w : lexicon_.explanations().wordsStartingWith(ch)) {
            if (words.size() >= limits_.wordsPerReading || Utf8::length(w) < 2 || Utf8::length(w) > 4) {
                continue;
            }
            words.push_back(w);
            const std::string sense = Explanations::presentable(w, lexicon_.explanations().firstSense(w));
            if (!sense.empty()) {
                explained.push_back(WordChoice{w, Utf8::characters(w), 0, sense});
            }
        }
        if (!words.empty()) {
            paragraphs.push_back("组词：" + join(words, "、"));
        }
    }
    std::stable_sort(explained.begin(), explained.end(),
                     [](const WordChoice& a, const WordChoice& b) { return a.perMillion > b.perMillion; });
    for (size_t i = 0; i < explained.size() && i < limits_.explainedWords; ++i) {
        paragraphs.push_back("【" + explained[i].word + "】" +
                             plainLine(shorten(explained[i].explanation, limits_.explanationChars)));
    }
}

std::optional<DictionaryRow> EntryComposer::compose(char32_t cp) const {
    const HanInfo* info = lexicon_.unihan().find(cp);
    if (!info) {
        return std::nullopt;
    }
    std::vector<std::string> readings = Unihan::orderedReadings(*info);
    if (readings.empty()) {
        return std::nullopt;
    }
    const std::string first = lexicon_.teachingReading(cp);
    if (!first.empty()) {
        readings.erase(std::remove(readings.begin(), readings.end(), first), readings.end());
        readings.insert(readings.begin(), first);
    }
    if (readings.size() > limits_.readings) {
        readings.resize(limits_.readings);
    }
    const std::string ch = Utf8::encode(cp);
    DictionaryRow row;
    row.word = ch;
    row.pinyin = join(readings, ", ");
    row.radical = lexicon_.radicalOf(cp);
    row.strokes = info->totalStrokes > 0 ? std::to_string(info->totalStrokes) : std::string();
    row.wubi = lexicon_.wubiOf(ch);

    std::vector<std::string> paragraphs;
    paragraphs.push_back("读音：" + join(readings, "、"));
    const std::string english = englishMeaning(cp, *info, readings.front());
    if (!english.empty()) {
        paragraphs.push_back("英文释义：" + plainLine(shorten(english, limits_.meaningChars)));
    }
    addWordParagraphs(ch, readings, paragraphs);
    row.content = join(paragraphs, "<br>");
    return row;
}

} // namespace content
