#pragma once
// Decides which dictionary words a child may be shown as the words of a
// catalogue character, and how good a word each is: names of people and
// words with an avoided sense are left out, names of foreign places and
// transliterations come after ordinary words, and among the rest a word
// common in both books and films, explained in Chinese and made of
// characters already taught ranks first.

#include "tools/contentlib/AdultRegister.h"
#include "tools/contentlib/Cedict.h"
#include "tools/contentlib/Fitness.h"
#include "tools/contentlib/Lexicon.h"
#include "tools/curriculum/CurriculumRules.h"

#include <string>

namespace content {

class WordJudge {
public:
    enum class Kind {
        Ordinary,  ///< has a lower-case (common noun, verb, ...) entry that is no loanword
        HomeName,  ///< only proper-noun entries, naming something of China (中国, 长城, 春节)
        OtherName, ///< only proper-noun or loanword entries: a foreign place, a transliteration, a brand
        Person,    ///< only proper-noun entries, one of them a person
        Avoided,   ///< some entry has a standard sense of an unfit topic
    };

    /// fitness is the shared list of unfit topics, adult the grown-ups'
    /// registers (none when null); all must outlive the judge.
    WordJudge(const Cedict& cedict, const CurriculumRules& rules, const Fitness& fitness,
              const AdultRegister* adult = nullptr);

    /// What kind of word `word` is by all its dictionary entries.
    Kind classify(const std::string& word) const;
    /// True when a word of our children's vocabulary is kept away: only by a
    /// Chinese marker, since the vocabulary is chosen for children and an
    /// English gloss can hide an everyday word (小鸟 and 奶奶 have slang senses).
    bool childWordAvoided(const std::string& word) const;
    /// True for a kind that may be shown to a child at all.
    static bool showable(Kind kind) { return kind != Kind::Person && kind != Kind::Avoided; }
    /// The marker that puts `word`, shown for `character`, in a grown-ups'
    /// register (a Chinese marker, or one of a standard sense of any of its
    /// entries), empty when it is a word of everyday language or the
    /// character is itself of the register (乡绅 under 绅).
    std::string adultMarker(const std::string& word, const std::string& character) const;
    bool adult(const std::string& word, const std::string& character) const {
        return !adultMarker(word, character).empty();
    }
    /// True when the proper-noun entry names a person: a life span
    /// ("(1941-)", "(born 1950)", "(c. 500 BC)") or one of the rules' person senses.
    bool isPerson(const CedictEntry& entry) const;
    /// True when the sense holds a parenthesised year or life span.
    static bool mentionsLifeSpan(const std::string& sense);
    /// How good a word is for a child (higher is better): the geometric
    /// mean of its book and film frequencies, boosted when it has a Chinese
    /// explanation and when every other character of it is already taught.
    double score(const WordChoice& word, bool allTaught) const;

private:
    bool mentionsAny(const CedictEntry& entry, const std::vector<std::string>& markers) const;
    bool avoided(const CedictEntry& entry) const;

    const Cedict& cedict_;
    const CurriculumRules& rules_;
    const Fitness& fitness_;
    const AdultRegister* adult_;
};

} // namespace content
