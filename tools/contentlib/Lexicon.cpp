/*
 * Joins Unihan data, a Chinese-English dictionary, frequency lists, stroke data and explanations
 * into answers about one character or word. load() fills the tables, partly in parallel, and
 * refuses sets that are too small; loadCharacterShapes() and useChildLexicon() add further layers
 * afterwards. The reading to teach is weighed by the commonest word that wordsFor() finds for it,
 * and wordsFor() in turn files words by readingsOf(), not by the taught reading, so the two do not
 * recurse. Tones are compared on numbered syllables, where 5 is neutral. A child lexicon, once
 * set, overrides the data.
 */
#include "tools/contentlib/Lexicon.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Pinyin.h"
#include "tools/contentlib/Utf8.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <map>

namespace content {
namespace {

// Words at least this frequent (per million, books and films averaged) are common.
constexpr double kCommonWordPerMillion = 5.0;
// A character this frequent as a word of its own is used alone a lot (particles).
constexpr double kCommonAlonePerMillion = 100.0;

// Senses that mark a word as no use to a child learning standard Mandarin.
constexpr const char* kUnsuitableSense[] = {
    "vulgar",      "slang",      "obscene",    "derog",    "sex",       "porn",    "variant of", "surname",
    "(Tw)",        "archaic",    "(old)",      "old name", "Cantonese", "dialect", "erhua",      "(literary)",
    "(classical)", "abbr. for",  "(Buddhism)", "(Taoism)", "curse",     "damn",    "fuck",       "taboo",
    "insult",      "prostitut",  "slut",       "bitch",    "whore",     "lewd",    "obscen",     "masturbat",
    "erotic",      "licentious", "lecher",     "harlot",   "geisha",    "bastard", "scum",
};

// The plain file wins over the compressed one. When neither exists the .bz2 name is returned, so
// that is the name the loader is given.
std::string unihanFile(const std::string& dir, const std::string& name) {
    const std::string plain = dir + "/" + name + ".txt";
    if (std::filesystem::exists(plain)) {
        return plain;
    }
    return plain + ".bz2";
}

// A truncated file can still parse without an error, so the count is checked as well: 4999 entries
// where 5000 are wanted stop the load.
void requireAtLeast(size_t have, size_t want, const std::string& file, const std::string& what) {
    if (have < want) {
        throw ContentError(file, "only " + std::to_string(have) + " " + what + ", expected at least " +
                                     std::to_string(want) + " (damaged or wrong data set?)");
    }
}

void parseModuleList(FrequencyList& list, const std::string& path, size_t minimum) {
    const TextFile file = TextFile::load(path);
    size_t first = 1;
    const std::string_view body = file.templateLiteral(&first);
    // Passing first on makes an error name the line within the module file, not within the
    // literal.
    list.parse(body, path, first);
    requireAtLeast(list.size(), minimum, path, "entries");
}

// Each element must decode to exactly one unified ideograph, so a word with a Latin letter, a
// digit or a comma among its characters fails. An empty list passes.
bool allHan(const std::vector<std::string>& characters) {
    for (const auto& c : characters) {
        std::vector<char32_t> cps;
        if (!Utf8::decode(c, cps) || cps.size() != 1 || !Utf8::isUnifiedIdeograph(cps[0])) {
            return false;
        }
    }
    return true;
}

} // namespace

Lexicon::Lexicon(const TextFile& radicals) : radicals_(radicals) {}

std::unique_ptr<Lexicon> Lexicon::load(const DataPaths& paths, unsigned threads) {
    const std::vector<std::string> unihanNames = {"Unihan_Readings", "Unihan_IRGSources", "Unihan_DictionaryLikeData",
                                                  "Unihan_OtherMappings", "Unihan_Variants"};
    std::vector<std::future<TextFile>> unihanFiles;
    for (const auto& name : unihanNames) {
        unihanFiles.push_back(std::async(std::launch::async, TextFile::load, unihanFile(paths.unihanDir, name)));
    }
    const std::string lex = paths.lexiconDir;
    auto cedictText = std::async(std::launch::async, TextFile::load, lex + "/dictionary/cedict.js");

    std::unique_ptr<Lexicon> lexicon(new Lexicon(TextFile::load(paths.unihanDir + "/CJKRadicals.txt")));
    // This task and the next write straight into members of the lexicon that nothing else touches
    // before their get(). Both futures are declared after the lexicon, and a future from
    // std::async waits in its destructor, so when a step below throws, the tasks finish before the
    // object they write to is destroyed. Keep that order of declaration. The two share the thread
    // budget, with at least one thread each.
    auto explanations = std::async(std::launch::async, [&] {
        lexicon->explanations_.loadFolder(paths.cncharDir + "/explanation", std::max(1u, threads / 2));
    });
    auto strokes = std::async(std::launch::async,
                              [&] { lexicon->radicalBoxes_.loadFolder(paths.strokesDir, std::max(1u, threads / 2)); });
    parseModuleList(lexicon->bookChars_, lex + "/statistics/bookCharFrequency.js", 5000);
    parseModuleList(lexicon->filmChars_, lex + "/statistics/movieCharFrequency.js", 3000);
    parseModuleList(lexicon->bookWords_, lex + "/statistics/bookWordFrequency.js", 50000);
    parseModuleList(lexicon->filmWords_, lex + "/statistics/movieWordFrequency.js", 50000);
    lexicon->wubi_ = std::make_unique<WubiTable>(paths.wubiTable);
    requireAtLeast(lexicon->wubi_->size(), 20000, paths.wubiTable, "characters with a code");

    // Files are read in parallel but added one by one on this thread, in the order of unihanNames,
    // so unihan_ needs no lock.
    for (auto& f : unihanFiles) {
        lexicon->unihan_.addFile(f.get());
    }
    requireAtLeast(lexicon->unihan_.all().size(), 80000, paths.unihanDir, "Unihan entries");
    {
        // The block releases the dictionary's text as soon as it has been parsed.
        const TextFile cedict = cedictText.get();
        size_t first = 1;
        const std::string_view body = cedict.templateLiteral(&first);
        lexicon->cedict_.parse(body, cedict.path(), first);
        requireAtLeast(lexicon->cedict_.entries().size(), 100000, cedict.path(), "dictionary entries");
    }
    // get() waits for the task and rethrows its error. The two counts below read what the tasks
    // write, so they have to come after both calls.
    explanations.get();
    strokes.get();
    requireAtLeast(lexicon->radicalBoxes_.characters(), 9000, paths.strokesDir, "characters with stroke data");
    requireAtLeast(lexicon->explanations_.files(), 8000, paths.cncharDir + "/explanation", "explanation files");
    return lexicon;
}

// Each bundle is parsed completely before its table is replaced. When the second one throws, the
// stroke names are already the new ones.
void Lexicon::loadCharacterShapes(const std::string& orderBundle, const std::string& radicalBundle) {
    strokeNames_ = StrokeNames::parse(TextFile::load(orderBundle));
    structures_ = Structures::parse(TextFile::load(radicalBundle));
}

std::vector<std::string> Lexicon::strokeNamesOf(const std::string& character) const {
    const auto* medians = radicalBoxes_.mediansOf(character);
    if (!medians) {
        return {};
    }
    const auto* ours = child_ ? child_->strokeOrderOverride(character) : nullptr;
    // An override needs one name per stroke median: five names for a character drawn with five.
    // With any other count the names are derived from the data instead, so the result always has
    // to match the drawing.
    if (ours && ours->size() == medians->size()) {
        return *ours;
    }
    if (!child_) {
        return strokeNames_.namesOf(character, *medians);
    }
    // The work is done on a copy because the stored medians are shared. Strokes are reordered
    // before they are named, so the names come out in the taught order, and turnPartStrokes() then
    // adjusts names already in that order.
    std::vector<StrokeMedian> ordered = *medians;
    child_->strokeReorders().apply(character, ordered);
    std::vector<std::string> names = strokeNames_.namesOf(character, ordered);
    child_->turnPartStrokes(character, names);
    return names;
}

std::string Lexicon::structureOf(const std::string& character) const {
    const std::string ours = child_ ? child_->structureOverride(character) : std::string();
    return ours.empty() ? structures_.of(character) : ours;
}

std::string Lexicon::radicalOf(char32_t cp) const {
    const HanInfo* info = unihan_.find(cp);
    // Checked before the override, so a character without Unihan data has no radical even if the
    // child lexicon names one.
    if (!info) {
        return {};
    }
    if (child_) {
        const std::string fixed = child_->radicalOverride(Utf8::encode(cp));
        if (!fixed.empty()) {
            return fixed;
        }
    }
    const std::string kangxi = radicals_.radicalFor(info->radicalStroke);
    if (kangxi.empty()) {
        return kangxi;
    }
    // "120'.8" gives "120'": the stroke count goes, the apostrophe of the simplified form stays.
    // Without a dot the whole value is kept.
    const std::string number = info->radicalStroke.substr(0, info->radicalStroke.find('.'));
    const std::string ch = Utf8::encode(cp);
    return RadicalBoxes::taughtForm(number, kangxi, ch, radicalBoxes_.find(ch));
}

std::string Lexicon::wubiOf(const std::string& character) const {
    return wubi_->codeFor(character);
}

std::string Lexicon::mainReading(char32_t cp) const {
    const HanInfo* info = unihan_.find(cp);
    if (!info) {
        return {};
    }
    // The first Mandarin reading is preferred; the ordered readings from the other fields serve
    // only when there is none.
    if (!info->mandarin.empty()) {
        return info->mandarin.front();
    }
    const auto readings = Unihan::orderedReadings(*info);
    return readings.empty() ? std::string() : readings.front();
}

// Replaces a neutral main reading by the most counted toned one when that is used enough; a toned
// main reading comes back unchanged. Two tests must pass: the toned count against the neutral
// count, then a common word that really has the toned reading.
std::string Lexicon::neutralAdjusted(char32_t cp, const std::string& main) const {
    const HanInfo* info = unihan_.find(cp);
    if (!info || Pinyin::tone(Pinyin::toNumbered(main)) != 5) {
        return main;
    }
    int neutralCount = 0;
    // When main is not listed here its count stays 0, and a toned reading with any count passes
    // the first test below.
    for (const auto& [reading, count] : info->pinlu) {
        if (reading == main) {
            neutralCount = count;
        }
    }
    std::string best;
    int bestCount = 0;
    for (const auto& [reading, count] : info->pinlu) {
        if (Pinyin::tone(Pinyin::toNumbered(reading)) != 5 && count > bestCount) {
            best = reading;
            bestCount = count;
        }
    }
    // A particle used on its own a lot keeps its neutral tone (呀 ya) unless
    // the toned reading is at least half as frequent (地 dì); a suffix-like
    // one gives way sooner (子 zǐ).
    const std::string ch = Utf8::encode(cp);
    const bool commonAlone = (bookWords_.perMillion(ch) + filmWords_.perMillion(ch)) / 2.0 >= kCommonAlonePerMillion;
    // With a neutral count of 1000, the toned reading needs 500 for a character common alone and
    // 100 otherwise.
    if (best.empty() || bestCount * (commonAlone ? 2 : 10) < neutralCount) {
        return main;
    }
    return commonestWordFrequency(cp, best) >= kCommonWordPerMillion ? best : main;
}

// wordsFor() sorts by falling frequency, so the first word carries the maximum. The reading is
// converted to numbered form because it is compared with dictionary syllables. Words of up to four
// characters count, and 0 means that no word was found.
double Lexicon::commonestWordFrequency(char32_t cp, const std::string& reading) const {
    const auto words = wordsFor(Utf8::encode(cp), Pinyin::toNumbered(reading), 4);
    return words.empty() ? 0.0 : words.front().perMillion;
}

std::string Lexicon::teachingReading(char32_t cp) const {
    const HanInfo* info = unihan_.find(cp);
    if (!info) {
        return {};
    }
    // A reading set by hand ends the search. Otherwise the data proposes one, and the child
    // vocabulary may replace it.
    const ReadingNote* note = child_ ? child_->readingNote(Utf8::encode(cp)) : nullptr;
    if (note && !note->teach.empty()) {
        return note->teach;
    }
    const std::string fromData = dataTeachingReading(cp, *info);
    return child_ ? childFirstReading(cp, fromData) : fromData;
}

std::string Lexicon::childFirstReading(char32_t cp, const std::string& fromData) const {
    // A child meets a polyphone first in the words of the core vocabulary:
    // when none of them reads it the data's way, the reading of its
    // earliest, most numerous child words is taught (只 zhī before zhǐ).
    const std::string ch = Utf8::encode(cp);
    std::map<std::string, std::pair<int, int>> byReading; // numbered -> (lowest grade, -count)
    for (const ChildWord* w : child_->wordsWith(ch)) {
        // Every position is looked at, so a word that holds the character twice counts twice.
        for (size_t i = 0; i < w->characters.size(); ++i) {
            if (w->characters[i] != ch) {
                continue;
            }
            // An empty result means the word does not tell the reading. Neutral syllables are left
            // out, so only toned readings compete.
            const std::string r = readingInWord(w->word, i);
            if (r.empty() || Pinyin::tone(r) == 5) {
                continue;
            }
            auto [it, fresh] = byReading.emplace(r, std::make_pair(w->grade, -1));
            if (!fresh) {
                it->second.first = std::min(it->second.first, w->grade);
                --it->second.second;
            }
        }
    }
    // A neutral-tone particle (了 le, 着 zhe) is met in sentences before any word.
    const std::string data = Pinyin::toNumbered(fromData);
    // The data's reading stands when no child word says anything, when at least one child word
    // already uses it, or when it is neutral.
    if (byReading.empty() || byReading.count(data) || Pinyin::tone(data) == 5) {
        return fromData;
    }
    auto best = byReading.begin();
    for (auto it = byReading.begin(); it != byReading.end(); ++it) {
        // Pairs compare grade first, then the negated count: (1, -3) beats (1, -1), and both beat
        // (2, -9). On a tie the reading that sorts first stays.
        if (it->second < best->second) {
            best = it;
        }
    }
    return Pinyin::toMarked(best->first);
}

// Chooses among the standard readings: the main reading if it is one of them, else the one with
// the commonest word. Without standard readings the main one is returned. The last step may still
// turn away from a main reading that forms no common word.
std::string Lexicon::dataTeachingReading(char32_t cp, const HanInfo& infoRef) const {
    const HanInfo* info = &infoRef;
    const std::string main = neutralAdjusted(cp, mainReading(cp));
    // The 2013 standard dictionary's readings are today's norm (迹 jì, not
    // the older jī that kMandarin still gives).
    std::vector<std::string> standard;
    for (const auto& r : info->standardReadings) {
        if (std::find(standard.begin(), standard.end(), r) == standard.end()) {
            standard.push_back(r);
        }
    }
    if (standard.empty()) {
        return main;
    }
    std::string chosen = standard.front();
    // Starting below zero lets the first reading record its frequency even when that is 0; later
    // ones must be strictly more frequent.
    double chosenFrequency = -1;
    for (const auto& r : standard) {
        const double f = commonestWordFrequency(cp, r);
        // The main reading wins at once, even over a more frequent one met earlier in the loop.
        if (r == main) {
            chosen = r;
            chosenFrequency = f;
            break;
        }
        if (f > chosenFrequency) {
            chosen = r;
            chosenFrequency = f;
        }
    }
    // A reading that forms no common word teaches nothing (咳 hāi beside ké),
    // unless the character is common on its own in it (吧 ba, 呀 ya).
    const std::string ch = Utf8::encode(cp);
    const double alone = (bookWords_.perMillion(ch) + filmWords_.perMillion(ch)) / 2.0;
    if (chosen == main && alone >= kCommonAlonePerMillion) {
        return chosen;
    }
    // This matters for a main reading, which was taken without comparing: at 2 per million it
    // yields to another standard reading at 40, but not to one at 4, which is under the limit. A
    // choice made by frequency is already the highest, so the loop leaves it alone.
    if (chosenFrequency < kCommonWordPerMillion) {
        for (const auto& r : standard) {
            const double f = commonestWordFrequency(cp, r);
            if (f >= kCommonWordPerMillion && f > chosenFrequency) {
                chosen = r;
                chosenFrequency = f;
            }
        }
    }
    return chosen;
}

// Only the start of the match is held to a word boundary: "sex" is found in "sexual" but not in
// "Essex". A marker that begins with no letter, such as "(Tw)", matches anywhere. Case counts, and
// the marker must not be empty.
bool Lexicon::senseMentions(const std::string& sense, const std::string& marker) {
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (size_t at = sense.find(marker); at != std::string::npos; at = sense.find(marker, at + 1)) {
        if (at == 0 || !isLetter(sense[at - 1]) || !isLetter(marker.front())) {
            return true;
        }
    }
    return false;
}

bool Lexicon::placeOrThing(const CedictEntry& entry) {
    // Names of people carry dates or say "name"; companies and brands say so.
    for (const auto& sense : entry.senses) {
        // A single sense with a digit or a marker rejects the entry, whatever the other senses
        // say. Since only word starts are checked, "name" also catches "named".
        if (sense.find_first_of("0123456789") != std::string::npos) {
            return false;
        }
        for (const char* marker : {"name", "company", "brand", "surname", "abbr", "Corporation", "Inc.", "Co."}) {
            if (senseMentions(sense, marker)) {
                return false;
            }
        }
    }
    return true;
}

// Keeps a pointer, so child must outlive its use here. The cache gets one zeroed slot per
// dictionary entry, which means this has to run after the dictionary is loaded and before other
// threads ask for words. Calling it again discards the old answers, which belonged to the previous
// child lexicon.
void Lexicon::useChildLexicon(const ChildLexicon& child) {
    child_ = &child;
    fitness_ = std::make_unique<std::atomic<uint8_t>[]>(cedict_.entries().size());
}

bool Lexicon::fitEntry(const CedictEntry& entry) const {
    const auto& entries = cedict_.entries();
    // Slots are found by an entry's position in the dictionary's own array. An entry from
    // elsewhere, such as a copy, has no slot and is judged anew.
    if (!fitness_ || entries.empty() || &entry < entries.data() || &entry >= entries.data() + entries.size()) {
        return judgeEntry(entry);
    }
    // Judging is pure, so two threads that race on an entry store the same answer.
    std::atomic<uint8_t>& known = fitness_[static_cast<size_t>(&entry - entries.data())];
    // 0 means not judged yet, 1 fit and 2 unfit. Relaxed order is enough because the slot
    // publishes no other data.
    uint8_t answer = known.load(std::memory_order_relaxed);
    if (answer == 0) {
        answer = judgeEntry(entry) ? 1 : 2;
        known.store(answer, std::memory_order_relaxed);
    }
    return answer == 1;
}

// Needs a child lexicon; suitable() calls down here only when one is set. An unfit word or one
// unfit standard sense rejects the entry. Cross-references and non-standard senses are skipped
// before the fitness test, so they neither reject nor help, and an entry made up of nothing else
// is not fit.
bool Lexicon::judgeEntry(const CedictEntry& entry) const {
    if (child_->fitness().unfitChinese(entry.simplified)) {
        return false;
    }
    bool standard = false;
    for (const auto& sense : entry.senses) {
        if (sense.compare(0, 4, "see ") == 0 || sense.compare(0, 8, "also pr.") == 0 ||
            sense.compare(0, 7, "surname") == 0 || Fitness::nonStandardSense(sense)) {
            continue; // 太阳 stays a word for its sun, whatever "abbr. for 太阳穴" says
        }
        if (child_->fitness().unfitSense(sense)) {
            return false;
        }
        standard = true;
    }
    return standard;
}

std::vector<std::string> Lexicon::readingsOf(char32_t cp) const {
    const HanInfo* info = unihan_.find(cp);
    if (!info) {
        return {};
    }
    std::vector<std::string> readings = Unihan::orderedReadings(*info);
    const ReadingNote* note = child_ ? child_->readingNote(Utf8::encode(cp)) : nullptr;
    // The note is applied in a fixed order: removals, then the taught reading, then additions. A
    // taught reading goes to the front only when it is missing; one already listed keeps its
    // place.
    if (note) {
        for (const auto& r : note->notReadings) {
            readings.erase(std::remove(readings.begin(), readings.end(), r), readings.end());
        }
        if (!note->teach.empty() && std::find(readings.begin(), readings.end(), note->teach) == readings.end()) {
            readings.insert(readings.begin(), note->teach);
        }
        for (const auto& r : note->alsoReadings) {
            if (std::find(readings.begin(), readings.end(), r) == readings.end()) {
                // Additions go behind the first reading so that it stays first. Each is inserted
                // at the same place, so adding c and then d to a, b gives a, d, c, b.
                readings.insert(readings.begin() + (readings.empty() ? 0 : 1), r);
            }
        }
    }
    if (readings.empty()) {
        return readings;
    }
    // A neutral tone is no reading of its own beside toned ones (家 jia,
    // 子 zi): its words are filed under the toned reading. A particle that
    // is taught neutral (的 de, 吗 ma) keeps it.
    const std::string& first =
        !note || note->teach.empty()
            ? (info->standardReadings.empty() ? readings.front() : info->standardReadings.front())
            : note->teach;
    // Copied here because first may refer into readings, whose elements the erase below can move.
    const std::string mainNumbered = Pinyin::toNumbered(first);
    const bool toned = std::any_of(readings.begin(), readings.end(),
                                   [](const std::string& r) { return Pinyin::tone(Pinyin::toNumbered(r)) != 5; });
    // Neutral readings are dropped only when the leading reading is toned: jiā, jia becomes jiā,
    // while a list led by de keeps everything. Those the note adds on purpose stay as well.
    if (toned && Pinyin::tone(mainNumbered) != 5) {
        auto own = [&](const std::string& r) {
            return note &&
                   std::find(note->alsoReadings.begin(), note->alsoReadings.end(), r) != note->alsoReadings.end();
        };
        readings.erase(
            std::remove_if(readings.begin(), readings.end(),
                           [&](const std::string& r) { return Pinyin::tone(Pinyin::toNumbered(r)) == 5 && !own(r); }),
            readings.end());
    }
    return readings;
}

// Returns the numbered syllable of one character in a word, or an empty string when it cannot be
// told. The child lexicon's fixed reading comes first, then the dictionary, then the character's
// own readings.
std::string Lexicon::readingInWord(const std::string& word, size_t position) const {
    const auto chars = Utf8::characters(word);
    if (position >= chars.size()) {
        return {};
    }
    if (child_) {
        if (const auto* fixed = child_->wordReading(word)) {
            // Relies on a fixed reading having one syllable per character, as position was checked
            // against the word's characters.
            return Pinyin::toNumbered((*fixed)[position]);
        }
    }
    for (size_t index : cedict_.entriesFor(word)) {
        const CedictEntry& e = cedict_.entries()[index];
        // With unequal counts, position could point at another character's syllable. The first
        // entry that fits and is no proper noun decides.
        if (e.syllables.size() == chars.size() && !e.properNoun) {
            return neutralResolved(e, position);
        }
    }
    // Not in the dictionary: only a character with one toned reading tells.
    std::vector<char32_t> cps;
    Utf8::decode(chars[position], cps);
    std::vector<std::string> toned;
    for (const auto& r : readingsOf(cps[0])) {
        const std::string n = Pinyin::toNumbered(r);
        if (Pinyin::tone(n) != 5 && std::find(toned.begin(), toned.end(), n) == toned.end()) {
            toned.push_back(n);
        }
    }
    // Two different toned readings, as for 长 with chang2 and zhang3, leave the question open.
    return toned.size() == 1 ? toned[0] : std::string();
}

bool Lexicon::suitable(const CedictEntry& entry, bool properNouns) const {
    if ((entry.properNoun && !properNouns && !placeOrThing(entry)) || !allHan(entry.characters)) {
        return false;
    }
    // With a child lexicon its fitness rules take the place of the marker list below, which is
    // stricter: there one marked sense rejects the whole entry.
    if (child_) {
        return fitEntry(entry);
    }
    // Stays true for an entry without senses, which is therefore unsuitable too.
    bool onlyCrossReferences = true;
    for (const auto& sense : entry.senses) {
        for (const char* marker : kUnsuitableSense) {
            if (senseMentions(sense, marker)) {
                return false;
            }
        }
        if (sense.compare(0, 4, "see ") != 0 && sense.compare(0, 8, "also pr.") != 0) {
            onlyCrossReferences = false;
        }
    }
    return !onlyCrossReferences;
}

// Gathers the dictionary words that read the character as the given numbered reading. Entries are
// merged by spelling, since one spelling can have several; spellings that also read it another way
// are dropped unless the filter admits them. Frequencies and explanations are filled in only for
// the words that remain.
std::vector<WordChoice> Lexicon::wordsFor(const std::string& character, const std::string& reading, size_t maxLength,
                                          WordFilter filter) const {
    std::map<std::string, WordChoice> chosen;
    std::map<std::string, bool> rejected; // a word with another reading of the character in any entry
    for (size_t index : cedict_.wordsContaining(character)) {
        const CedictEntry& entry = cedict_.entries()[index];
        if (entry.characters.size() > maxLength) {
            continue;
        }
        // Both flags can be set by one entry, when the character occurs twice with different
        // readings.
        bool matches = false;
        bool conflicts = false;
        const auto* fixed = child_ ? child_->wordReading(entry.simplified) : nullptr;
        for (size_t i = 0; i < entry.characters.size(); ++i) {
            if (entry.characters[i] != character) {
                continue;
            }
            const std::string syllable = fixed    ? Pinyin::toNumbered((*fixed)[i])
                                         : child_ ? neutralResolved(entry, i)
                                                  : entry.syllables[i];
            if (syllable.empty()) {
                continue; // cannot tell which reading: shown under none
            }
            (readsAs(character, reading, syllable) ? matches : conflicts) = true;
        }
        // Noted before the suitability test, so an entry that is not shown can still make its
        // spelling ambiguous. A proper noun's different reading does not count against the
        // ordinary word.
        if (conflicts && !entry.properNoun) {
            rejected[entry.simplified] = true;
        }
        if (!matches || !suitable(entry, filter.properNouns)) {
            continue;
        }
        // Must be asked before the next line, where operator[] creates the element. The proper
        // noun flag then survives only while every accepted entry of the spelling is a proper
        // noun.
        const bool fresh = !chosen.count(entry.simplified);
        WordChoice& choice = chosen[entry.simplified];
        choice.word = entry.simplified;
        choice.characters = entry.characters;
        choice.properNoun = (fresh || choice.properNoun) && entry.properNoun;
    }
    std::vector<WordChoice> out;
    for (auto& [word, choice] : chosen) {
        if (rejected.count(word) && !filter.ambiguous) {
            continue; // the same spelling is also read another way: ambiguous for a child
        }
        choice.bookPerMillion = bookWords_.perMillion(word);
        choice.filmPerMillion = filmWords_.perMillion(word);
        // A word found in one list counts half: 10 per million in books and 0 in films gives 5,
        // just enough to be common.
        choice.perMillion = (choice.bookPerMillion + choice.filmPerMillion) / 2.0;
        choice.explanation = Explanations::presentable(word, explanations_.firstSense(word));
        out.push_back(std::move(choice));
    }
    std::stable_sort(out.begin(), out.end(), [](const WordChoice& a, const WordChoice& b) {
        if (a.perMillion != b.perMillion) {
            return a.perMillion > b.perMillion;
        }
        // Equal frequencies fall back to the spelling, which is unique here, so the order is the
        // same on every run.
        return a.word < b.word;
    });
    return out;
}

bool Lexicon::readsAs(const std::string& character, const std::string& reading, const std::string& syllable) const {
    // A neutral syllable is filed under the toned reading of the same sound
    // (家 jia under jiā), unless the character has that neutral reading of
    // its own (觉得 goes to 得 de, not dé).
    if (Pinyin::tone(syllable) == 5 && reading != syllable) {
        std::vector<char32_t> cps;
        Utf8::decode(character, cps);
        const auto readings = cps.empty() ? std::vector<std::string>{} : readingsOf(cps[0]);
        // readingsOf() has already dropped incidental neutral readings, so one still found here is
        // the character's own, and its words belong to it alone.
        if (std::any_of(readings.begin(), readings.end(),
                        [&](const std::string& r) { return Pinyin::toNumbered(r) == syllable; })) {
            return false;
        }
    }
    return Pinyin::sameReading(reading, syllable);
}

// Turns a neutral syllable into the toned reading it stands for, where that is certain. Toned
// syllables are returned as they are.
std::string Lexicon::neutralResolved(const CedictEntry& entry, size_t position) const {
    const std::string& syllable = entry.syllables[position];
    if (Pinyin::tone(syllable) != 5) {
        return syllable;
    }
    std::vector<char32_t> cps;
    Utf8::decode(entry.characters[position], cps);
    const std::vector<std::string> readings = readingsOf(cps[0]);
    if (std::any_of(readings.begin(), readings.end(),
                    [&](const std::string& r) { return Pinyin::toNumbered(r) == syllable; })) {
        return syllable; // a particle's own neutral reading (呀 ya, 吗 ma)
    }
    // Looks for the one toned reading with the same base: zi5 becomes zi3 when that is the single
    // match. Two different matches, such as hao3 and hao4, give an empty string, which callers
    // take as undecided; no match keeps the neutral syllable. Comparing with only stops a repeated
    // reading from counting as a second.
    std::string only;
    for (const auto& r : readings) {
        const std::string n = Pinyin::toNumbered(r);
        if (Pinyin::tone(n) != 5 && Pinyin::base(n) == Pinyin::base(syllable) && n != only) {
            if (!only.empty()) {
                return {};
            }
            only = n;
        }
    }
    return only.empty() ? syllable : only; // neutral words are filed under the base reading
}

// Combines the two ranks by their geometric mean, so a lower value means more useful. Ranks 100
// and 400 give 200. A character missing from one list takes 20000 there, so rank 100 in the other
// gives about 1414; missing from both it gets 20000.
double Lexicon::usefulnessRank(const std::string& character) const {
    constexpr double kUnlisted = 20000.0;
    const int book = bookChars_.rank(character);
    const int film = filmChars_.rank(character);
    const double b = book > 0 ? book : kUnlisted;
    const double f = film > 0 ? film : kUnlisted;
    return std::sqrt(b * f);
}

} // namespace content
