#pragma once
// Reviews a built package as a primary-school teacher would, against our
// children's sources (package/lexicon/): no title, word or explanation of
// an unfit topic, no title that names nothing (是的, 累了), no dictionary
// word of a grown-ups' register (股份, 朝廷, 埋葬) beside our own
// vocabulary, every first-grade basic in books 1-2, the counts of the
// national standard's stages, radicals in the forms primary-school
// dictionaries print, no explanation cut off, and the children's
// definitions well formed and shown. Collects every gap.

#include "tools/contentlib/Cedict.h"
#include "tools/contentlib/ChildLexicon.h"

#include <string>
#include <vector>

namespace content {

class FlatPlist;

struct StageCount {
    int afterBook;
    int recognise;
    int write;
};

struct ReviewCounts {
    size_t titles = 0;
    size_t words = 0;
    size_t catalogueCharacters = 0;
    size_t defined = 0;                      ///< catalogue characters with a children's definition
    size_t readingsChecked = 0;              ///< shown words whose reading the dictionary knows
    std::vector<std::pair<int, int>> stages; ///< recognised and written after each stage's book
};

class ChildContentReview {
public:
    /// The standard's stages: about 1,600 / 800 after book 4, 2,500 / 1,600
    /// after book 8, 3,000 / 2,500 after book 12.
    static const std::vector<StageCount>& stages();
    /// Tolerance of a stage count, as a fraction of it.
    static constexpr double kStageTolerance = 0.05;
    /// Radical forms no mainland primary-school dictionary prints: the
    /// Kangxi and traditional shapes of 攵 户 青 黄 匚 夂 and the rest (言 糸
    /// 金 食 are printed as written at the bottom: 警 紧 鉴 餐).
    static const std::vector<std::string>& unprintedRadicals();
    /// Particles no lesson title ends in: a title so is a reply or a
    /// fragment of a sentence (是的, 累了, 好吗).
    static const std::vector<std::string>& titleParticles();

    /// definedBooks: books whose every character must have a children's
    /// definition (0: only count them).
    /// cedict, when given, lets the review check that every shown word reads
    /// its character the way the catalogue does.
    ChildContentReview(std::string packageDir, const ChildLexicon& lexicon, int definedBooks,
                       const Cedict* cedict = nullptr);

    /// Runs every review. True when there is no gap.
    bool run();
    const ReviewCounts& counts() const { return counts_; }
    const std::vector<std::string>& problems() const { return problems_; }

private:
    struct Shown {
        std::string key; ///< "b1_szb_3_12"
        std::string character, reading, radical;
        std::vector<std::string> words;
        int book = 0;
        bool write = false;
    };
    void readCatalogue(const FlatPlist& plist);
    void reviewTitlesAndWords();
    void reviewTitleMeaning(const std::string& key, const std::string& title, const std::string& word);
    /// The grown-ups' register marker of a word shown for the character:
    /// never for a word of our vocabulary; a Chinese marker, or, with the
    /// dictionary, one of a standard sense.
    std::string adultMarker(const std::string& word, const std::string& character) const;
    void reviewBasics();
    void reviewStages();
    void reviewRadicals();
    void reviewDictionary();
    void reviewDefinitions();
    void reviewWordReadings();
    /// False when every dictionary entry of the word (or its fixed reading)
    /// reads the character otherwise; true when one agrees or none is known.
    bool readsAsTaught(const std::string& word, const std::string& character, const std::string& reading) const;
    void problem(std::string message);

    std::string dir_;
    const ChildLexicon& lexicon_;
    int definedBooks_;
    const Cedict* cedict_;
    std::vector<Shown> shown_;
    std::vector<std::pair<std::string, std::string>> titles_; ///< key, title
    ReviewCounts counts_;
    std::vector<std::string> problems_;
};

} // namespace content
