#pragma once
// Everything the dictionary builder and the curriculum generator know about
// characters and words, loaded once from the open data sets: Unihan and its
// radicals (Debian unicode-data), CC-CEDICT with corpus frequencies of books
// and film subtitles (chinese-lexicon, npm), Chinese word explanations
// (cnchar-data, npm) and a Wubi-86 table (Debian ibus-table-wubi).

#include "tools/contentlib/Cedict.h"
#include "tools/contentlib/ChildLexicon.h"
#include "tools/contentlib/CjkRadicals.h"
#include "tools/contentlib/Explanations.h"
#include "tools/contentlib/FrequencyList.h"
#include "tools/contentlib/RadicalBoxes.h"
#include "tools/contentlib/StrokeNames.h"
#include "tools/contentlib/Structures.h"
#include "tools/contentlib/Unihan.h"
#include "tools/contentlib/WubiTable.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace content {

struct DataPaths {
    std::string unihanDir;  ///< Unihan_*.txt or .txt.bz2 and CJKRadicals.txt
    std::string lexiconDir; ///< the chinese-lexicon package
    std::string cncharDir;  ///< the cnchar-data package
    std::string wubiTable;  ///< a Wubi-86 table database
    std::string strokesDir; ///< the hanzi-writer-data package (radical placement)
};

struct WordFilter {
    bool properNouns = false; ///< names of people too (places and things are always in)
    bool ambiguous = false;   ///< words also read another way ("琢磨" zuómo / zhuómó)
};

struct WordChoice {
    std::string word;
    std::vector<std::string> characters;
    double perMillion = 0;   ///< mean of the book and film frequencies
    std::string explanation; ///< first Chinese sense, may be empty
    bool properNoun = false; ///< every matching entry is a name
    double bookPerMillion = 0;
    double filmPerMillion = 0;
};

class Lexicon {
public:
    /// Loads every data set, files in parallel. Throws ContentError naming the
    /// file (and line) of the first input that is missing, malformed or
    /// suspiciously small.
    static std::unique_ptr<Lexicon> load(const DataPaths& paths, unsigned threads);

    const Unihan& unihan() const { return unihan_; }
    const Cedict& cedict() const { return cedict_; }
    const Explanations& explanations() const { return explanations_; }
    const FrequencyList& bookCharacters() const { return bookChars_; }
    const FrequencyList& filmCharacters() const { return filmChars_; }
    /// Our own sources for children; from then on they decide radicals,
    /// readings and fitness where they say something. Must outlive this.
    void useChildLexicon(const ChildLexicon& child);
    /// Reads the stroke names (cnchar-order's bundle) and the structures
    /// (cnchar-radical's bundle). Throws ContentError naming a malformed file.
    void loadCharacterShapes(const std::string& orderBundle, const std::string& radicalBundle);
    /// The names of the character's strokes in order, checked against the
    /// stroke data; empty when unknown or when they disagree.
    std::vector<std::string> strokeNamesOf(const std::string& character) const;
    /// "左右结构" and so on, empty when unknown.
    /// Our own structure where we give one (package/lexicon/structures.txt), else the data set's.
    std::string structureOf(const std::string& character) const;
    const Structures& structures() const { return structures_; }
    /// The children's sources, null until useChildLexicon.
    const ChildLexicon* child() const { return child_; }
    /// The readings of a character a dictionary lists, most common first,
    /// without the sandhi and neutral forms the children's sources rule out.
    std::vector<std::string> readingsOf(char32_t cp) const;
    /// The syllable the character has in the word (numbered), empty when the
    /// data cannot tell: a neutral tone of a character with two toned
    /// readings of that syllable (头发: fā or fà?) needs the word's reading
    /// fixed in the children's sources.
    std::string readingInWord(const std::string& word, size_t position) const;
    /// True when the character, read `syllable` in a word (numbered), is read
    /// as `reading` (numbered): the same syllable, or a neutral one filed under
    /// it, unless the character keeps that neutral reading of its own.
    bool readsAs(const std::string& character, const std::string& reading, const std::string& syllable) const;
    /// True when the entry is a standard word a child may see: at least one
    /// sense that is neither a cross-reference nor labelled slang, variant or
    /// abbreviation, and no such standard sense of an unfit topic.
    bool fitEntry(const CedictEntry& entry) const;

    /// The radical as a child is taught it: Unihan's radical (simplified form
    /// for simplified characters) in its side form where the stroke data puts
    /// it at the side (河 氵, 热 灬, 这 辶). Empty when Unihan gives none.
    std::string radicalOf(char32_t cp) const;
    /// The Wubi-86 code, empty when the table has none.
    std::string wubiOf(const std::string& character) const;
    /// The zh-Hans reading in tone marks (kMandarin), else the first known one.
    std::string mainReading(char32_t cp) const;
    /// The reading a child learns first, in tone marks. Among the readings of
    /// the 2013 standard dictionary (all readings when it has none): the
    /// kMandarin one, where a neutral-tone main reading gives way to a toned
    /// one that forms common words and is counted at least a tenth as often
    /// (half as often for a character much used on its own): 地 dì, 子 zǐ,
    /// but 的 de, 了 le, 呀 ya; when kMandarin is not among them, or
    /// forms no common word and the character is not common on its own, the
    /// one with the most frequent word.
    std::string teachingReading(char32_t cp) const;
    /// Multi-character words with the character read as `reading` (numbered,
    /// its neutral-tone form included), suitable for children (no slang,
    /// variants, cross-references; names of people and words that
    /// are also read another way only when the filter asks for them), most
    /// frequent first.
    std::vector<WordChoice> wordsFor(const std::string& character, const std::string& reading, size_t maxLength,
                                     WordFilter filter = {}) const;
    /// True when some sense contains marker at the start of a word
    /// ("war" matches "war" and "warship", not "awkward").
    static bool senseMentions(const std::string& sense, const std::string& marker);
    /// Frequency rank combining books and film subtitles (geometric mean of
    /// the two ranks; an unlisted character counts as rank 20000).
    double usefulnessRank(const std::string& character) const;

private:
    Lexicon(const TextFile& radicals);
    bool suitable(const CedictEntry& entry, bool properNouns) const;
    /// A proper noun that names a place or a thing (中国, 长城, 春节), not a
    /// person, a company or a brand.
    static bool placeOrThing(const CedictEntry& entry);
    std::string neutralAdjusted(char32_t cp, const std::string& main) const;
    std::string dataTeachingReading(char32_t cp, const HanInfo& info) const;
    std::string childFirstReading(char32_t cp, const std::string& fromData) const;
    /// The entry's syllable at position, a neutral tone resolved to the
    /// character's one toned reading of that syllable; empty when two fit.
    std::string neutralResolved(const CedictEntry& entry, size_t position) const;
    double commonestWordFrequency(char32_t cp, const std::string& reading) const;
    bool judgeEntry(const CedictEntry& entry) const;

    Unihan unihan_;
    CjkRadicals radicals_;
    Cedict cedict_;
    FrequencyList bookChars_, filmChars_, bookWords_, filmWords_;
    Explanations explanations_;
    RadicalBoxes radicalBoxes_;
    std::unique_ptr<WubiTable> wubi_;
    const ChildLexicon* child_ = nullptr;
    /// fitEntry's answers by entry index (0 not judged yet, 1 fit, 2 unfit):
    /// every entry is asked about once for each of its characters and each
    /// reading tried, and judging its senses is the catalogue build's main cost.
    mutable std::unique_ptr<std::atomic<uint8_t>[]> fitness_;
    StrokeNames strokeNames_;
    Structures structures_;
};

} // namespace content
