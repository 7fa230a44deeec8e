#pragma once
// Our own hand-written sources for children (package/lexicon/): the core
// vocabulary of a child of 6 to 12 by theme and grade, the first-grade
// basic characters, the unfit topics, the grown-ups' registers, the
// radicals and readings a primary school teaches where the open data
// differ, and the children's definitions of each character.

#include "tools/contentlib/AdultRegister.h"
#include "tools/contentlib/Fitness.h"
#include "tools/contentlib/StrokeReorders.h"

#include <map>
#include <string>
#include <vector>

namespace content {

struct ChildWord {
    std::string word;
    std::vector<std::string> characters;
    std::string theme; ///< the file it is listed in ("animals")
    int grade = 0;     ///< 1..6, the grade where it first belongs
    size_t order = 0;  ///< position in the whole vocabulary (file order, then line)
};

struct ChildSense {
    std::string text;    ///< "天上的太阳"
    std::string example; ///< "日出、日落"
};

struct ChildDefinition {
    std::string character;
    std::string reading; ///< tone marks
    std::vector<ChildSense> senses;
    std::string file;
    size_t line = 0;
};

struct ReadingNote {
    std::string teach;                     ///< the reading a child meets first; empty: leave it to the data
    std::vector<std::string> notReadings;  ///< sandhi or neutral forms the data list as readings (一 yí)
    std::vector<std::string> alsoReadings; ///< neutral readings of their own beside it (得 de of 跑得快)
};

class ChildLexicon {
public:
    /// Loads every file of the folder. Throws ContentError naming file and
    /// line of the first malformed line (bad grade, a "word" of one
    /// character, a definition without an example...).
    static ChildLexicon load(const std::string& dir);
    /// Loads from texts in memory (tests): file name -> text, names as in the folder.
    static ChildLexicon fromTexts(const std::map<std::string, std::string>& files);

    const std::vector<ChildWord>& words() const { return words_; }
    /// The vocabulary's words that contain the character, in vocabulary order.
    std::vector<const ChildWord*> wordsWith(const std::string& character) const;
    /// The entry of a word, null when the vocabulary does not list it.
    const ChildWord* find(const std::string& word) const;
    /// Theme names in file order.
    const std::vector<std::string>& themes() const { return themes_; }
    /// The first-grade basics that books 1 and 2 must teach.
    const std::vector<std::string>& basics() const { return basics_; }
    const Fitness& fitness() const { return fitness_; }
    /// The grown-ups' registers: words shown only where nothing better exists.
    const AdultRegister& adultRegister() const { return adult_; }
    /// The radical a primary-school dictionary prints for it, empty when the data decide.
    std::string radicalOverride(const std::string& character) const;
    /// The structure (独体结构, 左右结构, ...) we give the character where the
    /// data set lacks it or gives another; empty when the data decide.
    std::string structureOverride(const std::string& character) const;
    /// The stroke names we give the character where the stroke-name data set
    /// lists its strokes in another order than the stroke outlines draw them,
    /// or names them in an older analysis (书); null when the data decide.
    const std::vector<std::string>* strokeOrderOverride(const std::string& character) const;
    /// Writing orders of characters whose stroke data draws them otherwise.
    const StrokeReorders& strokeReorders() const { return strokeReorders_; }
    /// Gives the strokes of a listed part the names the standard gives them
    /// there: the first 捺 of a part squeezed on top, at the bottom or inside
    /// (禾 of 秀, 木 of 朵) and of 火 becomes a 点, the first 横撇 of 欠 (次
    /// 吹) a 横钩; other characters keep their names. Throws ContentError
    /// when a listed character has no such stroke to turn.
    void turnPartStrokes(const std::string& character, std::vector<std::string>& names) const;
    const ReadingNote* readingNote(const std::string& character) const;
    /// The readings fixed for a word ("头发" -> tóu fà) where the general dictionary gives a neutral tone.
    const std::vector<std::string>* wordReading(const std::string& word) const;
    /// The word line we write by hand for a card where neither the
    /// vocabulary nor the dictionary gives a child's words first (和: 我和你,
    /// 和好), best first; null when the builder chooses.
    const std::vector<std::string>* cardWords(const std::string& character) const;
    /// True when a hand-written line drops the word from everything shown
    /// for the character (侨民 under 侨): a grown-up's word the dictionary
    /// would otherwise fill its row with.
    bool wordDropped(const std::string& character, const std::string& word) const;
    /// Every definition of the character, one per reading, in file order.
    std::vector<const ChildDefinition*> definitionsOf(const std::string& character) const;
    const std::vector<ChildDefinition>& definitions() const { return definitions_; }

private:
    void addWords(const std::string& theme, const TextFile& file);
    void addBasics(const TextFile& file);
    void addRadicals(const TextFile& file);
    void addStructures(const TextFile& file);
    void addStrokeOrders(const TextFile& file);
    void addPartTurns(const TextFile& file, const std::string& from, const std::string& to);
    void addReadings(const TextFile& file);
    void addCardWords(const TextFile& file);
    void addDefinitions(const TextFile& file);
    void index();

    std::vector<ChildWord> words_;
    std::map<std::string, std::vector<size_t>> byCharacter_;
    std::map<std::string, size_t> byWord_;
    std::vector<std::string> themes_;
    std::vector<std::string> basics_;
    Fitness fitness_;
    AdultRegister adult_;
    std::map<std::string, std::string> radicals_;
    std::map<std::string, std::string> structures_; ///< character -> 独体结构 ...
    std::map<std::string, std::vector<std::string>> strokeOrders_;
    StrokeReorders strokeReorders_;
    /// A stroke name a part turns into another in the characters it is listed with.
    struct PartTurn {
        std::string part, from, to, file;
    };
    std::multimap<std::string, PartTurn> partTurns_; ///< character -> its turns, one per file
    std::map<std::string, ReadingNote> readings_;
    std::map<std::string, std::vector<std::string>> wordReadings_;
    std::map<std::string, std::vector<std::string>> cardWords_;
    std::map<std::string, std::vector<std::string>> droppedWords_;
    std::vector<ChildDefinition> definitions_;
    std::map<std::string, std::vector<size_t>> definitionsByCharacter_;
};

} // namespace content
