#pragma once
// Chinese word explanations: a folder of JSON files, one per first
// character, each an object from word to its numbered senses
// ("1.sense。 \n2.sense。").

#include <string>
#include <unordered_map>
#include <vector>

namespace content {

class Explanations {
public:
    /// Reads every *.json file of dir, on up to `threads` threads. Throws
    /// ContentError naming the file and line of a file that is not such an object.
    void loadFolder(const std::string& dir, unsigned threads);
    /// Adds one file's text (also used by the tests).
    void addJson(const std::string& text, const std::string& file);

    /// The first sense of a word without its number, empty when unknown.
    std::string firstSense(const std::string& word) const;
    /// Words whose file is the one of this first character.
    const std::vector<std::string>& wordsStartingWith(const std::string& character) const;
    /// The sense as a child can read it: "～" (standing for the word) spelled
    /// out, a leading "①" dropped and the text cut before "②", "ㄧ" and "丨"
    /// between examples shown as "｜".
    /// Empty when the sense is unusable: a cross-reference ("亦作…", "见…",
    /// "同…") or the word itself, or text garbled by a wrong encoding (Latin
    /// letters with tone marks, full-width letters, box drawing, private-use
    /// characters).
    static std::string presentable(const std::string& word, const std::string& sense);
    /// Numbered ("①") senses run the definition and its examples together
    /// ("走路；走动行动不便｜可以行动了"): this puts "。例：" where the first
    /// example, the first use of the word outside quotes and brackets,
    /// begins ("走路；走动。例：行动不便｜可以行动了"). An example already
    /// introduced by a full stop, a word only quoted, or a definition left
    /// shorter than two characters leaves the sense as it is.
    static std::string separateExamples(const std::string& word, const std::string& sense);
    /// Number of words.
    size_t size() const { return senses_.size(); }
    /// Number of files read.
    size_t files() const { return files_; }

private:
    std::unordered_map<std::string, std::string> senses_;
    std::unordered_map<std::string, std::vector<std::string>> byFirst_;
    size_t files_ = 0;
};

} // namespace content
