#include "tools/dictbuild/EntryComposer.h"

#include "tools/contentlib/Pinyin.h"
#include "tools/contentlib/Utf8.h"
#include "tools/dictbuild/RegisterFilter.h"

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
    // Replacing every '<' is enough to disarm a tag: "<br>" becomes "‹br>". The search resumes at
    // the replacement, whose bytes contain no '<'.
    size_t at = 0;
    while ((at = s.find('<', at)) != std::string::npos) {
        s.replace(at, 1, "‹");
    }
    return s;
}

} // namespace

// The limit counts characters, not bytes, and a text within it is returned unchanged, whether or
// not it ends in a stop.
std::string EntryComposer::shorten(const std::string& text, size_t maxChars) {
    const auto chars = Utf8::characters(text);
    if (chars.size() <= maxChars) {
        return text;
    }
    // A child reads whole sentences or nothing: the text ends at the last
    // full stop (or clause end) that fits, and a text with none is left out.
    static const std::set<std::string> kStops = {"。", "；", "！", "？", ";"};
    // cut is the number of characters to keep, and 0 means that no stop was found, which gives an
    // empty result. With a limit of 5, "红色。花朵很美" has its stop at index 2, so cut is 3 and "红色。"
    // remains.
    size_t cut = 0;
    for (size_t i = 0; i < maxChars; ++i) {
        if (kStops.count(chars[i])) {
            cut = i + 1;
        }
    }
    std::string out;
    for (size_t i = 0; i < cut; ++i) {
        out += chars[i];
    }
    // A text cut at a semicolon would look unfinished, so the mark becomes a full stop of the same
    // script: "to eat; to drink" cut after the first clause gives "to eat." The erase uses the
    // mark's byte length, since "；" takes three bytes and ";" one.
    if (!out.empty() && (chars[cut - 1] == ";" || chars[cut - 1] == "；")) {
        out.erase(out.size() - chars[cut - 1].size());
        out += chars[cut - 1] == ";" ? "." : "。";
    }
    return out;
}

bool EntryComposer::historic(const std::string& explanation) {
    // Senses of old times or in classical words (【图片】清时…, 【铅笔】指蘸铅粉
    // 涂改错字之笔) teach a child nothing about today's word.
    for (const char* start :
         {"古", "旧", "清时", "清代", "明代", "唐代", "宋代", "汉代", "元代", "指古", "旧时", "谓"}) {
        if (explanation.compare(0, std::char_traits<char>::length(start), start) == 0) {
            return true;
        }
    }
    // Unlike the openings above, these match anywhere in the text. "也。" includes the full stop so
    // that 也 in the middle of a modern sentence does not count.
    for (const char* classical : {"之", "者", "乃", "曰", "矣", "也。", "犹"}) {
        if (explanation.find(classical) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The Unihan definition wins when there is one. Otherwise up to four senses are gathered, in entry
// order, from the dictionary entries of the character.
std::string EntryComposer::englishMeaning(char32_t cp, const HanInfo& info, const std::string& reading) const {
    if (!info.definition.empty()) {
        return info.definition;
    }
    const std::string ch = Utf8::encode(cp);
    const std::string numbered = Pinyin::toNumbered(reading);
    std::vector<std::string> senses;
    for (size_t index : lexicon_.cedict().entriesFor(ch)) {
        const CedictEntry& e = lexicon_.cedict().entries()[index];
        // Only entries with the given reading count, so that a character with several readings is
        // not explained by the meaning of another one.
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

// True means the word must not be shown. The headword must decode and consist of ideographs only;
// then the word, its first explanation and its dictionary senses are checked for unfit topics. A
// word without dictionary entries can still pass, because an empty list of senses fails nothing.
bool EntryComposer::unfitRareWord(const std::string& word) const {
    // A stray letter in the explanation set's headword ("鸯j") is no word.
    std::vector<char32_t> codes;
    if (!Utf8::decode(word, codes) || !std::all_of(codes.begin(), codes.end(), Utf8::isUnifiedIdeograph)) return true;
    const Fitness& fitness = lexicon_.child()->fitness();
    if (fitness.unfitChinese(word) || fitness.unfitChinese(lexicon_.explanations().firstSense(word))) return true;
    const auto senses = sensesOf(word);
    return std::any_of(senses.begin(), senses.end(), [&](const std::string& s) { return fitness.unfitSense(s); });
}

// Gathers the senses of all entries of the word, whatever their reading, and returns an empty list
// for a word the dictionary does not have.
std::vector<std::string> EntryComposer::sensesOf(const std::string& word) const {
    std::vector<std::string> out;
    for (size_t index : lexicon_.cedict().entriesFor(word)) {
        const auto& senses = lexicon_.cedict().entries()[index].senses;
        out.insert(out.end(), senses.begin(), senses.end());
    }
    return out;
}

std::vector<std::string> EntryComposer::lineWords(const std::string& ch, const std::string& reading,
                                                  std::set<std::string>& listed,
                                                  std::vector<WordChoice>& explained) const {
    const RegisterFilter filter(lexicon_.child()->adultRegister());
    // Our own vocabulary is chosen for children and never judged; the common
    // words after it are gathered until the line could be filled with
    // everyday ones, the grown-ups' words among them kept apart.
    std::vector<std::string> words;
    std::vector<bool> marked;
    std::vector<std::optional<WordChoice>> choices;
    size_t everyday = 0;
    for (const auto& w : childWords(ch, reading)) {
        if (everyday < limits_.wordsPerReading && !listed.count(w) &&
            std::find(words.begin(), words.end(), w) == words.end()) {
            words.push_back(w);
            marked.push_back(false);
            choices.emplace_back();
            ++everyday;
        }
    }
    for (auto& w : lexicon_.wordsFor(ch, Pinyin::toNumbered(reading), 4)) {
        if (everyday >= limits_.wordsPerReading) {
            break;
        }
        if (listed.count(w.word) || std::find(words.begin(), words.end(), w.word) != words.end() ||
            lexicon_.child()->wordDropped(ch, w.word)) {
            continue;
        }
        if (w.perMillion <= 0 && w.explanation.empty()) {
            continue; // neither common nor explained: not worth the space
        }
        // A rare name of a place or a thing (瓦努阿图, 西哈努克) is no word a
        // child looks a character up for; a common one (北京, 长江) is.
        constexpr double kNameFloorPerMillion = 5.0;
        if (w.properNoun && w.perMillion < kNameFloorPerMillion) {
            continue;
        }
        const bool adult = !filter.marker(w.word, ch, sensesOf(w.word)).empty();
        everyday += adult ? 0 : 1;
        words.push_back(w.word);
        marked.push_back(adult);
        choices.emplace_back(std::move(w));
    }
    std::vector<std::string> out;
    for (size_t i : RegisterFilter::keep(marked, limits_.wordsPerReading)) {
        listed.insert(words[i]);
        out.push_back(words[i]);
        const auto& c = choices[i];
        if (c && !c->explanation.empty() && !historic(c->explanation) &&
            !lexicon_.child()->fitness().unfitChinese(c->explanation)) {
            explained.push_back(*c);
        }
    }
    return out;
}

std::vector<std::string> EntryComposer::rareWords(const std::string& ch, std::vector<WordChoice>& explained) const {
    // Rare characters: the explanation set still knows a few words that start with them.
    const RegisterFilter filter(lexicon_.child()->adultRegister());
    std::vector<std::string> words;
    std::vector<bool> marked;
    for (const auto& w : lexicon_.explanations().wordsStartingWith(ch)) {
        // The common words were judged as the vocabulary was read; these
        // come straight from the explanation set and are judged here.
        if (Utf8::length(w) >= 2 && Utf8::length(w) <= 4 && !unfitRareWord(w)) {
            words.push_back(w);
            marked.push_back(!filter.marker(w, ch, sensesOf(w)).empty());
        }
    }
    std::vector<std::string> out;
    // keep returns indices into the parallel lists, chosen from the marks and the limit.
    for (size_t i : RegisterFilter::keep(marked, limits_.wordsPerReading)) {
        out.push_back(words[i]);
        const std::string sense = Explanations::presentable(words[i], lexicon_.explanations().firstSense(words[i]));
        if (!sense.empty()) {
            explained.push_back(WordChoice{words[i], Utf8::characters(words[i]), 0, sense});
        }
    }
    return out;
}

// Appends one word line per reading that has words, up to readingsWithWords, and then the
// explanations if explain is set.
void EntryComposer::addWordParagraphs(const std::string& ch, const std::vector<std::string>& readings,
                                      std::vector<std::string>& paragraphs, bool explain) const {
    std::vector<WordChoice> explained;
    std::set<std::string> listed;
    for (size_t r = 0; r < readings.size() && r < limits_.readingsWithWords; ++r) {
        const auto words = lineWords(ch, readings[r], listed, explained);
        if (!words.empty()) {
            // The reading is named only when the character has several, as in "hǎo 组词：". The test
            // uses the full count of readings, so the label appears even if the others have no
            // line of their own.
            const std::string label = readings.size() > 1 ? readings[r] + " 组词：" : "组词：";
            paragraphs.push_back(label + join(words, "、"));
        }
    }
    // listed is still empty only when no reading produced a word. The rare words are not sorted by
    // reading, so their line carries no reading label.
    if (listed.empty()) {
        const auto words = rareWords(ch, explained);
        if (!words.empty()) {
            paragraphs.push_back("组词：" + join(words, "、"));
        }
    }
    if (!explain) {
        return;
    }
    // Candidates of all readings compete by frequency, and the stable sort keeps the order of the
    // word lines among equals.
    std::stable_sort(explained.begin(), explained.end(),
                     [](const WordChoice& a, const WordChoice& b) { return a.perMillion > b.perMillion; });
    // shown advances only when a paragraph is added, so an explanation that is elided or has no
    // stop within the limit does not use up a place.
    for (size_t i = 0, shown = 0; i < explained.size() && shown < limits_.explainedWords; ++i) {
        // An elided source text ("…的样子") reads as cut off: not shown.
        const std::string& full = explained[i].explanation;
        const std::string sense = full.find("…") == std::string::npos ? shorten(full, limits_.explanationChars) : "";
        if (!sense.empty()) {
            paragraphs.push_back("【" + explained[i].word + "】" + plainLine(sense));
            ++shown;
        }
    }
}

std::vector<std::string> EntryComposer::childWords(const std::string& ch, const std::string& reading) const {
    std::vector<std::string> out;
    const std::string numbered = Pinyin::toNumbered(reading);
    // The card's hand-written line leads the row of the reading the card teaches.
    std::vector<char32_t> cps;
    Utf8::decode(ch, cps);
    const auto* hand = lexicon_.child()->cardWords(ch);
    if (hand && cps.size() == 1 && lexicon_.teachingReading(cps[0]) == reading) {
        out = *hand;
    }
    // Two-character words before phrases, the earliest first (家人 and 回家
    // before 搬家 and 大家好), then the vocabulary's order.
    auto words = lexicon_.child()->wordsWith(ch);
    std::stable_sort(words.begin(), words.end(), [](const ChildWord* a, const ChildWord* b) {
        return std::make_pair(a->characters.size() > 2, a->grade) < std::make_pair(b->characters.size() > 2, b->grade);
    });
    for (const ChildWord* w : words) {
        bool readsSo = true;
        for (size_t i = 0; i < w->characters.size(); ++i) {
            if (w->characters[i] == ch) {
                readsSo = readsSo && lexicon_.readsAs(ch, numbered, lexicon_.readingInWord(w->word, i));
            }
        }
        if (readsSo && w->characters.size() <= 4 && !lexicon_.child()->wordDropped(ch, w->word) &&
            std::find(out.begin(), out.end(), w->word) == out.end()) {
            out.push_back(w->word);
        }
    }
    return out;
}

// Builds one paragraph such as "释义：①…。例：…。②…。例：…。", with a line per definition. The "<br>" between
// definitions is added outside plainLine, which would otherwise turn it into plain text.
std::string EntryComposer::definitionParagraph(const std::vector<const ChildDefinition*>& definitions,
                                               bool severalReadings) {
    static const char* kNumbers[] = {"①", "②", "③"};
    std::string out = "释义：";
    for (size_t d = 0; d < definitions.size(); ++d) {
        if (d > 0) {
            out += "<br>";
        }
        if (severalReadings) {
            out += definitions[d]->reading + "：";
        }
        const auto& senses = definitions[d]->senses;
        // The bound of 3 matches the size of kNumbers and must change with it. A single sense gets
        // no number.
        for (size_t i = 0; i < senses.size() && i < 3; ++i) {
            out += (senses.size() > 1 ? std::string(kNumbers[i]) : std::string()) + plainLine(senses[i].text) +
                   "。例：" + plainLine(senses[i].example) + "。";
        }
    }
    return out;
}

std::vector<std::string> EntryComposer::definedReadings(const std::vector<std::string>& readings,
                                                        const std::vector<const ChildDefinition*>& definitions) {
    // A character we explain to children shows the readings we explain, in
    // the data's order: a reading a child never meets (丁 zhēng, 万 mò) is
    // shown with no sense and only confuses.
    std::vector<std::string> out;
    auto defined = [&](const std::string& r) {
        return std::any_of(definitions.begin(), definitions.end(),
                           [&](const ChildDefinition* d) { return d->reading == r; });
    };
    for (const auto& r : readings) {
        if (defined(r)) out.push_back(r);
    }
    for (const ChildDefinition* d : definitions) {
        if (std::find(out.begin(), out.end(), d->reading) == out.end()) out.push_back(d->reading);
    }
    return out;
}

std::optional<DictionaryRow> EntryComposer::compose(char32_t cp) const {
    const HanInfo* info = lexicon_.unihan().find(cp);
    if (!info) {
        return std::nullopt;
    }
    std::vector<std::string> readings = lexicon_.readingsOf(cp);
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
    const auto definitions = lexicon_.child()->definitionsOf(ch);
    if (!definitions.empty()) {
        readings = definedReadings(readings, definitions);
    }
    DictionaryRow row;
    row.word = ch;
    row.pinyin = join(readings, ", ");
    row.radical = lexicon_.radicalOf(cp);
    row.strokes = info->totalStrokes > 0 ? std::to_string(info->totalStrokes) : std::string();
    row.wubi = lexicon_.wubiOf(ch);

    std::vector<std::string> paragraphs;
    paragraphs.push_back("读音：" + join(readings, "、"));
    const std::string structure = lexicon_.structureOf(ch);
    if (!structure.empty()) {
        paragraphs.push_back("结构：" + structure);
    }
    const auto strokes = lexicon_.strokeNamesOf(ch);
    if (!strokes.empty()) {
        paragraphs.push_back("笔顺：" + join(strokes, "、"));
    }
    if (!definitions.empty()) {
        // Our own definition for children, then the words of each reading.
        paragraphs.push_back(definitionParagraph(definitions, definitions.size() > 1));
        addWordParagraphs(ch, readings, paragraphs, false);
    } else {
        const size_t meaningAt = paragraphs.size();
        addWordParagraphs(ch, readings, paragraphs, true);
        const bool chineseText = std::any_of(paragraphs.begin(), paragraphs.end(),
                                             [](const std::string& p) { return p.compare(0, 3, "【") == 0; });
        const std::string english = chineseText ? std::string() : englishMeaning(cp, *info, readings.front());
        const std::string shortEnglish = shorten(english, limits_.meaningChars);
        if (!shortEnglish.empty()) {
            // Only where no Chinese text explains the character, and said so.
            paragraphs.insert(paragraphs.begin() + static_cast<long>(meaningAt),
                              "英文释义（暂无中文解释）：" + plainLine(shortEnglish));
        }
    }
    row.content = join(paragraphs, "<br>");
    return row;
}

} // namespace content
