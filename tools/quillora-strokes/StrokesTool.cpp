/*
 * Puts the stroke code on the command line: grading a written character, printing a character's
 * medians, recognising strokes and writing the recogniser's index. run wants exactly two words, a
 * command and its operand, and settles the median file's path before it picks the helper. grade
 * and medians share lookUp, which opens the median file and sets the exit status on failure.
 * recognise and index share CharacterRecogniser and the preferred list beside the median file.
 * Results go to out and reasons for failure to err.
 */
#include "tools/quillora-strokes/StrokesTool.h"

#include "common/Arguments.h"
#include "common/Log.h"
#include "common/PackageFolder.h"
#include "common/Utf8.h"
#include "strokes/CharacterRecogniser.h"
#include "strokes/GradeReport.h"
#include "strokes/MedianFile.h"
#include "strokes/StarRule.h"
#include "strokes/StrokeMatcher.h"
#include "strokes/WritingFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>

namespace {

// These are the exit statuses that the usage text lists, so the two must be changed together.
constexpr int kUnknownCharacter = 1;
constexpr int kBadInput = 2;
constexpr int kNoStrokeData = 3;

void usage(std::ostream& os) {
    os << "usage: quillora-strokes grade FILE.json [--medians FILE]\n"
          "       quillora-strokes medians CHAR [--medians FILE]\n"
          "       quillora-strokes recognise FILE.json [--medians FILE]\n"
          "       quillora-strokes index OUT.idx [--medians FILE]\n"
          "FILE.json: {\"char\": \"永\", \"strokes\": [[[x, y], ...], ...]} in the stroke data's grid\n"
          "           (recognise needs no \"char\"; the preferred list is read from beside the median file)\n"
          "index: writes the recogniser's index built from the median file and its preferred list;\n"
          "       recognise reads it from recogniser.idx beside the median file, else from a cache\n"
          "       in $XDG_CACHE_HOME/quillora (or ~/.cache/quillora) that it keeps itself\n"
          "exit status: 0 done, 1 unknown character, 2 bad file or arguments, 3 median file unreadable\n";
}

// Looks the character up; prints the reason and sets `status` when it cannot.
std::optional<strokes::CharacterMedians> lookUp(const std::string& character, const std::string& mediansPath,
                                                std::ostream& err, int& status) {
    std::u32string codePoints;
    // Counts code points, not bytes: "永" is three bytes but one code point and passes, while an
    // empty text or "永字" is refused.
    if (!common::Utf8::decode(character, codePoints) || codePoints.size() != 1) {
        common::logError(err, "quillora-strokes") << "\"" << character << "\" is not one character";
        status = kBadInput;
        return std::nullopt;
    }
    std::string error;
    const std::optional<strokes::MedianFile> file = strokes::MedianFile::open(mediansPath, error);
    if (!file) {
        common::logError(err, "quillora-strokes") << error;
        status = kNoStrokeData;
        return std::nullopt;
    }
    std::optional<strokes::CharacterMedians> medians = file->find(codePoints[0], error);
    if (!medians) {
        // The error text tells two failures apart: empty means that the file was read but lacks
        // the character, filled means that its data couldn't be read. error must therefore still
        // be empty when find is called.
        common::logError(err, "quillora-strokes")
            << (error.empty() ? character + ": no stroke data for this character" : error);
        status = error.empty() ? kUnknownCharacter : kNoStrokeData;
    }
    return medians;
}

int grade(const std::string& path, const std::string& mediansPath, std::ostream& out, std::ostream& err) {
    std::string problem;
    // The true asks for the "char" entry, which grading needs to look up the medians; recognise
    // passes false.
    const std::optional<strokes::Writing> writing = strokes::WritingFile::read(path, true, problem);
    if (!writing) {
        common::logError(err, "quillora-strokes") << path << ": " << problem;
        return kBadInput;
    }
    int status = 0;
    const auto medians = lookUp(writing->character, mediansPath, err, status);
    if (!medians) return status;
    strokes::StrokeMatcher matcher(*medians);
    // Strokes go in as they stand in the file, and the judgements and stars are read only after
    // the last one, so that they cover the whole writing.
    for (const strokes::Polyline& stroke : writing->strokes) matcher.addStroke(stroke);
    out << strokes::GradeReport::gradeJson(writing->character, matcher.expectedCount(), matcher.judgements(),
                                           matcher.stars())
        << "\n";
    return 0;
}

// Scores as two decimals: finer figures would only look more exact than they are.
std::string candidatesJson(const std::vector<strokes::Candidate>& candidates) {
    std::string json = "{\"candidates\": [";
    // The separator goes before every candidate but the first, so an empty list still gives a
    // complete {"candidates": []}.
    for (size_t i = 0; i < candidates.size(); ++i) {
        char score[16];
        // The size given to snprintf bounds the text, so a long figure would be cut at the
        // buffer's end. A score of 0.876 is written as 0.88.
        std::snprintf(score, sizeof score, "%.2f", candidates[i].score);
        json += std::string(i ? ", " : "") + "{\"char\": \"" + common::Utf8::encode(candidates[i].codePoint) +
                "\", \"score\": " + score + "}";
    }
    return json + "]}";
}

// Keeps only the file name of the packaged path and looks for it in the median file's folder, so a
// --medians elsewhere needs its own list beside it. A bare file name has an empty parent, which
// means the current folder.
std::string preferredBeside(const std::string& mediansPath) {
    return (std::filesystem::path(mediansPath).parent_path() /
            std::filesystem::path(strokes::CharacterRecogniser::kPreferredPath).filename())
        .string();
}

// The user's cache for the index, so a run after the first reads it instead
// of building it; empty when there is no home to put it in.
std::string cachedIndex() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path folder;
    // The XDG rules call for a relative path to be ignored, so XDG_CACHE_HOME=cache falls back to
    // .cache under HOME, just as an unset or empty variable does.
    if (cache && *cache && std::filesystem::path(cache).is_absolute())
        folder = cache;
    else if (home && *home)
        folder = std::filesystem::path(home) / ".cache";
    else
        return {};
    return (folder / "quillora" / "recogniser.idx").string();
}

int recognise(const std::string& path, const std::string& mediansPath, std::ostream& out, std::ostream& err) {
    std::string problem;
    const std::optional<strokes::Writing> writing = strokes::WritingFile::read(path, false, problem);
    if (!writing) {
        common::logError(err, "quillora-strokes") << path << ": " << problem;
        return kBadInput;
    }
    std::string error;
    const auto recogniser =
        strokes::CharacterRecogniser::open(mediansPath, preferredBeside(mediansPath), error, cachedIndex());
    if (!recogniser) {
        common::logError(err, "quillora-strokes") << error;
        return kNoStrokeData;
    }
    out << candidatesJson(recogniser->rank(writing->strokes)) << "\n";
    return 0;
}

int writeIndex(const std::string& outPath, const std::string& mediansPath, std::ostream& err) {
    std::string error;
    const std::string preferred = preferredBeside(mediansPath);
    // Opened without a cache path, unlike in recognise, because the index is meant for outPath.
    const auto recogniser = strokes::CharacterRecogniser::open(mediansPath, preferred, error);
    if (!recogniser) {
        common::logError(err, "quillora-strokes") << error;
        return kNoStrokeData;
    }
    // The stamp is made from the same two paths that the recogniser was opened with, so that the
    // index is tied to the files it came from. A failed save counts as bad input, since the path
    // came from the command line.
    if (!recogniser->save(outPath, strokes::CharacterRecogniser::sourceStamp(mediansPath, preferred), error)) {
        common::logError(err, "quillora-strokes") << error;
        return kBadInput;
    }
    return 0;
}

} // namespace

int StrokesTool::run(const std::vector<std::string>& args, const std::string& defaultMedians, std::ostream& out,
                     std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        usage(out);
        return 0;
    }
    std::string error;
    const auto parsed = common::Arguments::parseKnown(args, {"--medians"}, error);
    // A failed parse doesn't return here: it leaves words empty, so the count test below prints
    // the usage and returns. Past that test parsed is sure to hold a value.
    if (!parsed) common::logError(err, "quillora-strokes") << error;
    const std::vector<std::string> words = parsed ? parsed->positional() : std::vector<std::string>{};
    if (words.size() != 2 ||
        (words[0] != "grade" && words[0] != "medians" && words[0] != "recognise" && words[0] != "index")) {
        usage(err);
        return kBadInput;
    }
    const std::string mediansPath = parsed->value("--medians", defaultMedians);
    if (words[0] == "grade") return grade(words[1], mediansPath, out, err);
    if (words[0] == "recognise") return recognise(words[1], mediansPath, out, err);
    if (words[0] == "index") return writeIndex(words[1], mediansPath, err);
    // Four commands pass the test above and three have returned, so this is medians. Its operand
    // is the character itself, where the others take a file's path.
    int status = 0;
    const auto medians = lookUp(words[1], mediansPath, err, status);
    if (!medians) return status;
    out << strokes::GradeReport::mediansJson(words[1], *medians) << "\n";
    return 0;
}

std::string StrokesTool::packagedMedians() {
    // The two parts are joined as plain text, so the folder has to end in '/'.
    return common::PackageFolder::defaultPath() + strokes::MedianFile::kPackagePath;
}
