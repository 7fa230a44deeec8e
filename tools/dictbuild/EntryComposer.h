#pragma once
// Composes a character's dictionary row from the lexicon: its readings, then
// our own children's definition and the words of each reading; a character
// we have not defined gets the common words of each reading and short
// Chinese explanations of the most frequent ones (an English meaning only
// where no Chinese text exists), trimmed to what the explanation panel of a
// study screen holds.

#include "tools/contentlib/Lexicon.h"
#include "tools/dictbuild/DictionaryRow.h"

#include <optional>
#include <set>

namespace content {

class EntryComposer {
public:
    /// Limits that keep the explanation inside the panel.
    struct Limits {
        size_t readings = 4;          ///< readings listed in the pinyin column
        size_t readingsWithWords = 3; ///< readings that get their own word line
        size_t wordsPerReading = 5;
        size_t explainedWords = 5;
        size_t explanationChars = 36; ///< characters of one word explanation
        size_t meaningChars = 90;     ///< characters of the English meaning
    };

    explicit EntryComposer(const Lexicon& lexicon) : EntryComposer(lexicon, Limits{}) {}
    EntryComposer(const Lexicon& lexicon, Limits limits) : lexicon_(lexicon), limits_(limits) {}

    /// The row of a unified ideograph, or nothing when it has no Mandarin reading.
    std::optional<DictionaryRow> compose(char32_t cp) const;

    /// Shortens text to at most maxChars characters, ending at the last
    /// sentence or clause end that fits; empty when none does (never cut off).
    static std::string shorten(const std::string& text, size_t maxChars);
    /// True for a word explanation of old times or in classical words.
    static bool historic(const std::string& explanation);

    /// The readings of a character we explain: those the definitions
    /// explain, in the data's order, then any other they explain.
    static std::vector<std::string> definedReadings(const std::vector<std::string>& readings,
                                                    const std::vector<const ChildDefinition*>& definitions);

private:
    std::string englishMeaning(char32_t cp, const HanInfo& info, const std::string& reading) const;
    /// The word lines of each reading, then short explanations of the most
    /// frequent explained words.
    void addWordParagraphs(const std::string& ch, const std::vector<std::string>& readings,
                           std::vector<std::string>& paragraphs, bool explain) const;
    /// The words of one reading's line, none already listed for another
    /// reading; the explained ones among them are added to explained.
    std::vector<std::string> lineWords(const std::string& ch, const std::string& reading, std::set<std::string>& listed,
                                       std::vector<WordChoice>& explained) const;
    /// Words of a character no vocabulary lists, from the explanation set.
    std::vector<std::string> rareWords(const std::string& ch, std::vector<WordChoice>& explained) const;
    /// Whether a word of the explanation set is no word for a child: not all
    /// Chinese characters, or of a topic a child is not shown by its
    /// characters, its dictionary senses or its explanation.
    bool unfitRareWord(const std::string& word) const;
    /// Every dictionary sense of a word, of all its entries.
    std::vector<std::string> sensesOf(const std::string& word) const;
    /// The children's vocabulary words that read ch so: two-character words
    /// before phrases, earliest grade first.
    std::vector<std::string> childWords(const std::string& ch, const std::string& reading) const;
    /// "释义：①…。例：…。②…" of our own definitions, by reading when there are several.
    static std::string definitionParagraph(const std::vector<const ChildDefinition*>& definitions,
                                           bool severalReadings);

    const Lexicon& lexicon_;
    Limits limits_;
};

} // namespace content
