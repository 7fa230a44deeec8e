// Package verification:
//   quillora-content check DIR [--required FILE] [--strings FILE] [--max-mb N] [--threads N]
//                              [--lexicon DIR] [--defined-books N] [--cedict FILE]
//                              [--strikes FILE]
// Prints what the package holds and every gap; exits 0 only when there is none.
// --required is the list of files the scenes name (default: the source
// tree's package/required-files.txt); --strings the hand-written texts whose
// every key strings.plist must hold (default: the source tree's
// package/strings.json); --lexicon our children's sources the
// content is reviewed against (default: the source tree's package/lexicon);
// --defined-books the books whose every character must have a children's
// definition (default 0: they are counted); --cedict the general dictionary
// (chinese-lexicon's cedict.js, default: the source tree's) that checks the
// reading of every shown word; --strikes the teacher's own list of struck
// words the classroom check reads the package against (default: the source
// tree's tests/content/data/teacher-strikes.txt); its every finding is a gap.

#include "common/Log.h"
#include "tools/contentlib/CheckedStrokeTable.h"
#include "tools/contentlib/CommandLine.h"
#include "tools/contentlib/TextFile.h"
#include "tools/quillora-content/ChildContentReview.h"
#include "tools/quillora-content/ClassroomCheck.h"
#include "tools/quillora-content/PackageChecker.h"
#include "tools/quillora-content/StrokeNameReview.h"
#include "tools/quillora-content/SyllableToneReview.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// main hands this 2 back as its exit code, the same as for an exception; 1 is for a package with
// gaps or a path that is no folder.
int usage() {
    std::fprintf(stderr, "usage: quillora-content check DIR [--required FILE] [--strings FILE] [--max-mb N] "
                         "[--threads N] [--lexicon DIR] [--defined-books N] [--cedict FILE] [--strikes FILE]\n");
    return 2;
}

// Used for defaults only: a file absent from the source tree becomes an empty path, which main
// treats as no list given. A path from the command line is passed on without this test.
std::string sourceFileOrNothing(const char* path) {
    return std::filesystem::exists(path) ? path : "";
}

std::set<std::string> textKeysOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The false turns exceptions off: broken JSON comes back as a discarded value, which is no
    // object, so the test below reports it together with the path.
    const nlohmann::json texts = nlohmann::json::parse(in, nullptr, false);
    if (!in.good() && !in.eof()) throw std::runtime_error(path + ": cannot be read");
    if (!texts.is_object()) throw std::runtime_error(path + ": not a JSON object of texts");
    std::set<std::string> keys;
    for (const auto& [key, value] : texts.items()) keys.insert(key);
    return keys;
}

// Uses the same 1024 * 1024 unit as --max-mb, so the printed size and the limit can be compared:
// 157286400 bytes print as 150.0.
double megabytes(uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Prints counts only; the findings themselves reach stderr through classroomProblems. spotRows is
// just the total the failed rows are set against.
void printClassroomFigures(const content::ClassroomFigures& f) {
    std::printf("unfit words (teacher's own list): %zu\n", f.unfit.size());
    std::printf("circular definitions: %zu\n", f.circular.size());
    std::printf("readings without a definition: %zu, without words: %zu\n", f.undefinedReadings.size(),
                f.readingsWithoutWords.size());
    std::printf("titles read otherwise than their card: %zu\n", f.titleReadings.size());
    std::printf("lessons titled differently in their two tables: %zu\n", f.tableTitles.size());
    std::printf("classroom spot checks: %zu of %zu rows fail\n", f.spotChecks.size(), f.spotRows);
}

// Every finding of the classroom check is a gap.
std::vector<std::string> classroomProblems(const content::ClassroomFigures& f) {
    std::vector<std::string> out;
    auto add = [&](const char* what, const std::vector<std::string>& list) {
        for (const auto& item : list) out.push_back(std::string(what) + ": " + item);
    };
    // main fails the package when the joined list is not empty. A finding list added to
    // ClassroomFigures needs a line here too, or it changes neither the verdict nor the number of
    // gaps. An unfit word x comes out as "unfit word: x".
    add("unfit word", f.unfit);
    add("circular definition", f.circular);
    add("reading without a definition", f.undefinedReadings);
    add("reading without words", f.readingsWithoutWords);
    add("title read otherwise than its card", f.titleReadings);
    add("tables titled differently", f.tableTitles);
    add("spot check fails", f.spotChecks);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const content::CommandLine args(argc, argv);
        if (args.positional().size() != 2 || args.positional()[0] != "check") {
            return usage();
        }
        const std::string dir = args.positional()[1];
        if (!std::filesystem::is_directory(dir)) {
            common::logError("quillora-content") << dir << ": not a folder";
            return 1;
        }
        const std::string required =
            args.optional("required", sourceFileOrNothing(QUILLORA_SOURCE_DIR "/package/required-files.txt"));
        const std::string strings =
            args.optional("strings", sourceFileOrNothing(QUILLORA_SOURCE_DIR "/package/strings.json"));
        // The default becomes 157286400 bytes. Text that does not start with a number makes stoull
        // throw, which ends in the handler below with exit code 2.
        const uint64_t maxBytes = std::stoull(args.optional("max-mb", "150")) * 1024ull * 1024ull;
        content::PackageChecker checker(dir, required, maxBytes, args.threads());
        if (!strings.empty()) {
            checker.setTextKeys(textKeysOf(strings));
        }
        const std::string lexiconDir = args.optional("lexicon", QUILLORA_SOURCE_DIR "/package/lexicon");
        const content::ChildLexicon lexicon = content::ChildLexicon::load(lexiconDir);
        // The general dictionary, when the source tree has it, checks the reading of every shown word.
        // A dictionary named on the command line must be there; the default one only when installed.
        const std::string givenCedict = args.optional("cedict", "");
        const std::string cedictPath = givenCedict.empty() ? QUILLORA_SOURCE_DIR
                                           "/package/node_modules/chinese-lexicon/dictionary/cedict.js"
                                                           : givenCedict;
        // Declared before review, which gets the bare pointer, so it is destroyed after it. Null
        // stands for no dictionary and also picks the note printed beside the word readings.
        std::unique_ptr<content::Cedict> cedict;
        if (!givenCedict.empty() || std::filesystem::exists(cedictPath)) {
            const content::TextFile text = content::TextFile::load(cedictPath);
            size_t first = 1;
            cedict = std::make_unique<content::Cedict>();
            cedict->parse(text.templateLiteral(&first), text.path(), first);
        }
        content::ChildContentReview review(dir, lexicon, std::stoi(args.optional("defined-books", "0")), cedict.get());
        // Each review runs before ok is worked out. Calling run inside the && chain would stop at
        // the first failure and leave the later reviews without figures or gaps to print.
        const bool checked = checker.run();
        const bool reviewed = review.run();
        const content::StrikeList strikes = content::StrikeList::load(
            args.optional("strikes", QUILLORA_SOURCE_DIR "/tests/content/data/teacher-strikes.txt"));
        const content::ClassroomFigures classroom = content::ClassroomCheck::fromPackage(dir, strikes).run();
        const std::vector<std::string> classroomGaps = classroomProblems(classroom);
        content::StrokeNameReview strokeNames = content::StrokeNameReview::fromPackage(dir);
        // The result of run is not used here: the verdict comes from problems(), and the figures
        // are printed either way.
        strokeNames.run(content::TextFile::load(lexiconDir + "/" + content::CheckedStrokeTable::kFileName));
        // The voice folder decides which syllables count as made up. Without it none matches a
        // recording, so no range can be measured and a package that has syllables gets one gap for
        // them all.
        content::SyllableToneReview tones(
            dir, args.optional("voice", QUILLORA_SOURCE_DIR "/package/node_modules/cnchar-data/voice"));
        tones.run();
        // The first two reviews answer through the result of run, the other three through an empty
        // list. A further review has to join this test, the gap loop and the total at the end, or
        // its gaps would be printed without failing the package, or fail it unexplained.
        const bool ok =
            checked && reviewed && classroomGaps.empty() && strokeNames.problems().empty() && tones.problems().empty();
        const auto& c = checker.counts();
        std::printf("books:                %zu\n", c.books);
        std::printf("lessons:              %zu\n", c.lessons);
        std::printf("recognise positions:  %zu\n", c.recognisePositions);
        std::printf("write positions:      %zu\n", c.writePositions);
        std::printf("distinct characters:  %zu\n", c.distinctCharacters);
        std::printf("GIFs:                 %zu (%zu catalogue characters decode)\n", c.gifs, c.gifsDecoded);
        // The target is both kinds of position together: 300 to recognise and 200 to write make
        // 500.
        std::printf("recordings:           %zu of %zu positions\n", c.recordings,
                    c.recognisePositions + c.writePositions);
        std::printf("dictionary rows:      %zu\n", c.dictionaryRows);
        std::printf("files the scenes name: %zu%s, each decoded\n", c.requiredFiles,
                    required.empty() ? " (no list given)" : "");
        std::printf("package size:         %.1f MB on disk (%.1f MB if links become copies)\n", megabytes(c.bytes),
                    megabytes(c.apparentBytes));
        const auto& r = review.counts();
        std::printf("titles and words:     %zu titles, %zu words reviewed\n", r.titles, r.words);
        // r.stages and stages() are read by the same index, so both must keep the same order, and
        // r.stages must not be the longer one.
        for (size_t i = 0; i < r.stages.size(); ++i) {
            std::printf("after book %-2d:        %d recognised, %d written\n",
                        content::ChildContentReview::stages()[i].afterBook, r.stages[i].first, r.stages[i].second);
        }
        std::printf("children's definitions: %zu of %zu catalogue characters\n", r.defined, r.catalogueCharacters);
        std::printf("word readings:        %zu shown words checked%s\n", r.readingsChecked,
                    cedict ? "" : " (no dictionary given)");
        printClassroomFigures(classroom);
        const auto& sn = strokeNames.figures();
        std::printf(
            "stroke names:         %zu hand-checked characters (%zu strokes), %zu shown otherwise (%zu strokes)\n",
            sn.checkedCharacters, sn.checkedStrokes, sn.charactersOtherwise, sn.strokesOtherwise);
        std::printf("structures:           %zu catalogue characters without, %zu without stroke names\n",
                    sn.withoutStructure, sn.withoutStrokeNames);
        // With no made-up syllable, run returns before it listens to a recording, and this line
        // shows 0, 0 and 0-0 Hz.
        std::printf("made-up syllables:    %zu, %zu not carrying their tone (recordings %.0f-%.0f Hz)\n",
                    tones.heard().size(), tones.problems().size(), tones.lowHz(), tones.highHz());
        // Syllables that pass are listed too. An unheard one shows 0 in each column; an end of
        // +12.0 st is an octave above the start.
        for (const auto& h : tones.heard()) {
            std::printf("  %-8s %4.0f Hz, end %+5.1f st, lowest %+5.1f st, spread %4.1f st\n", h.syllable.c_str(),
                        h.medianHz, h.rise, h.lowest, h.spread);
        }
        // Gaps go to stderr and the figures to stdout, so each can be redirected alone. The list
        // holds pointers, so no problem list is copied.
        for (const auto* list :
             {&checker.problems(), &review.problems(), &classroomGaps, &strokeNames.problems(), &tones.problems()}) {
            for (const auto& p : *list) {
                std::fprintf(stderr, "gap: %s\n", p.c_str());
            }
        }
        std::printf("%s: %zu gap(s)\n", ok ? "OK" : "FAILED",
                    checker.problems().size() + review.problems().size() + classroomGaps.size() +
                        strokeNames.problems().size() + tones.problems().size());
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        // The reviews all run before the first figure is printed, so an exception in one of them
        // leaves this message and no half-printed report. Exit code 2 tells such a run from one
        // that finished and found gaps, which gives 1.
        common::logError("quillora-content") << e.what();
        return 2;
    }
}
