#pragma once
// Ranks characters by how well a writing fits their medians, so a child who
// cannot type pinyin can find a character by drawing it. Stroke order,
// direction and small count slips must not sink the right character, because
// those are the faults children make. A writing of a few strokes is also
// taken for the start of an everyday character (its first strokes in order),
// so the candidates close in on it before the last strokes come.

#include "strokes/MedianFile.h"
#include "strokes/StrokeGeometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace strokes {

class WritingShape;

/// One ranked character.
struct Candidate {
    char32_t codePoint = 0;
    /// 0 (no likeness) to 1 (a perfect fit), in hundredths.
    double score = 0;
};

class CharacterRecogniser {
public:
    /// Most candidates `rank` returns unless asked for fewer.
    static constexpr size_t kDefaultLimit = 8;

    /// Where the package keeps the preferred list, relative to the package
    /// folder: one character a line, best first.
    static constexpr const char* kPreferredPath = "strokes/preferred.txt";

    /// Builds the index over every character of `medians`. Characters in
    /// `preferred` (best first: the catalogue's, then the common ones) win ties
    /// against rarer ones. On failure returns nothing and sets `error`.
    static std::optional<CharacterRecogniser> build(const MedianFile& medians, const std::vector<char32_t>& preferred,
                                                    std::string& error);

    /// Where the package keeps the built index, relative to the package folder.
    static constexpr const char* kIndexPath = "strokes/recogniser.idx";

    /// Opens the median file `mediansPath` and the preferred list
    /// `preferredPath`; a missing or unreadable list only loses the tie-break
    /// (ties then go to the lower code point). Nothing, with `error` set, when
    /// the medians cannot be read. The index built from them is read from
    /// "recogniser.idx" beside the median file, or from `cachePath`, when one
    /// there was built from these very files; otherwise it is built, and
    /// written to `cachePath` when one is given (a failure to write it only
    /// costs the next run the build).
    static std::optional<CharacterRecogniser> open(const std::string& mediansPath, const std::string& preferredPath,
                                                   std::string& error, const std::string& cachePath = {});

    /// What an index file records of the files it was built from: a hash of
    /// the medians' and the preferred list's bytes (0 when the medians cannot be read).
    static uint64_t sourceStamp(const std::string& mediansPath, const std::string& preferredPath);
    /// Writes the index to `path` (replaced atomically) with `stamp`; false with `error` set on failure.
    bool save(const std::string& path, uint64_t stamp, std::string& error) const;
    /// Reads an index written by save() with the same `stamp`; nothing when
    /// there is no file or it was built from other files (`error` empty), or
    /// when it is damaged (`error` says so).
    static std::optional<CharacterRecogniser> load(const std::string& path, uint64_t stamp, std::string& error);
    /// Opens the package's medians and preferred list (the catalogue's characters, then the common ones)
    /// from `packageDir`; nothing with `error` set when the medians cannot be read.
    static std::optional<CharacterRecogniser> openPackage(const std::string& packageDir, std::string& error);

    CharacterRecogniser(CharacterRecogniser&&) noexcept;
    CharacterRecogniser& operator=(CharacterRecogniser&&) noexcept;
    ~CharacterRecogniser();

    /// The best `limit` characters for `drawn` (any number of strokes, any
    /// sampling, the data's 1024 grid with y up), best first. Empty for no strokes.
    std::vector<Candidate> rank(const std::vector<Polyline>& drawn, size_t limit = kDefaultLimit) const;

    /// Characters in the index.
    size_t size() const;

    /// Lets rank() settle close calls with the stroke judge, which reads each
    /// contender's medians from `medians` (the file the index was built from).
    /// open() and openPackage() do this themselves.
    void judgeCloseCallsWith(MedianFile medians);

private:
    struct Index;
    struct Ranked;
    explicit CharacterRecogniser(std::unique_ptr<Index> index);
    std::vector<Ranked> beginnings(const WritingShape& shape, const std::vector<float>& inFrame) const;
    static std::vector<Candidate> merged(std::vector<Ranked> finished, std::vector<Ranked> begun, size_t limit);
    void settleCloseCalls(const std::vector<Polyline>& drawn, std::vector<Candidate>& ranked) const;
    std::unique_ptr<Index> index_;
    std::unique_ptr<MedianFile> medians_;
};

} // namespace strokes
