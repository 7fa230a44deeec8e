#pragma once
// Verifies a built package: the catalogue has every key for every table,
// lesson and character; every catalogue character has a stroke-order GIF that
// decodes, a recording of its reading and a dictionary row; every file the
// scenes name exists and decodes; the text table parses and holds every text
// key; the package stays within its size budget. Collects
// every gap instead of stopping at the first, and counts what is there.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace catalogue {
struct TableLesson;
struct TablePosition;
} // namespace catalogue

namespace content {

class FlatPlist;

struct PackageCounts {
    size_t books = 0;
    size_t lessons = 0;
    size_t recognisePositions = 0;
    size_t writePositions = 0;
    size_t distinctCharacters = 0;
    size_t gifs = 0;        ///< files under bihua/
    size_t gifsDecoded = 0; ///< catalogue characters whose GIF decoded
    size_t recordings = 0;  ///< catalogue positions with a recording
    size_t dictionaryRows = 0;
    size_t requiredFiles = 0;
    uint64_t bytes = 0;         ///< disk use, hard links counted once
    uint64_t apparentBytes = 0; ///< what a copy without links takes
};

class PackageChecker {
public:
    /// dir: the package; requiredList: one package-relative path per line
    /// (empty path: skip that check); maxBytes: the size budget.
    PackageChecker(std::string dir, std::string requiredList, uint64_t maxBytes, unsigned threads);

    /// The text keys strings.plist must hold, each with a non-empty text.
    void setTextKeys(std::set<std::string> keys) { textKeys_ = std::move(keys); }
    /// Runs every check. True when there is no gap.
    bool run();
    /// What was found.
    const PackageCounts& counts() const { return counts_; }
    /// One line per gap, naming the file or key concerned.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    struct Position {
        std::string key; ///< "b1_szb_3_12"
        std::string character;
        std::string reading;
        std::string recording; ///< "fayin/b1_szb3_12.mp3"
        int book = 0;
        bool write = false;
    };
    std::vector<Position> checkCatalogue();
    void checkLesson(const FlatPlist& plist, const catalogue::TableLesson& lesson);
    Position checkPosition(const FlatPlist& plist, const catalogue::TablePosition& at);
    void checkWriteTaught(const std::vector<Position>& positions);
    void checkGifs(const std::vector<std::string>& characters);
    void checkRecordings(const std::vector<Position>& positions);
    void checkDictionary(const std::vector<std::string>& characters);
    void checkRequiredFiles();
    void checkTextTable();
    void checkFonts();
    void checkFontCovers(const std::string& name, const std::set<std::string>& characters, const std::string& what);
    void measureSize();
    void problem(std::string message);

    std::string dir_;
    std::string requiredList_;
    uint64_t maxBytes_;
    unsigned threads_;
    PackageCounts counts_;
    std::vector<std::string> problems_;
    std::set<std::string> textKeys_;
    std::set<std::string> shownCharacters_; ///< characters, words and titles (brush font)
    std::set<std::string> pinyinLetters_;   ///< letters of the readings (pinyin font)
};

} // namespace content
