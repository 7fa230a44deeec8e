// Builds the dictionary database from the open data sets:
//   quillora-dictbuild --children DIR --unihan DIR --lexicon DIR --cnchar DIR --wubi FILE --strokes DIR
//                      --out FILE [--threads N]
//                      --order FILE --structures FILE
// --children is our own children's vocabulary and sources (package/lexicon);
// --order and --structures the bundles of the cnchar-order and
// cnchar-radical data sets (stroke names, structures).
// Exits 1 with a message naming the input file (and line) when the data is
// missing, malformed or yields fewer rows than a full dictionary has.

#include "common/Log.h"
#include "tools/contentlib/CommandLine.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Lexicon.h"
#include "tools/contentlib/Progress.h"
#include "tools/contentlib/Utf8.h"
#include "tools/dictbuild/DictionaryWriter.h"
#include "tools/dictbuild/EntryComposer.h"

#include <atomic>
#include <cstdio>
#include <optional>
#include <thread>

namespace {

constexpr size_t kMinimumRows = 20000;

std::vector<content::DictionaryRow> composeAll(const content::Lexicon& lexicon, unsigned threads) {
    std::vector<char32_t> ideographs;
    for (const auto& [cp, info] : lexicon.unihan().all()) {
        if (content::Utf8::isUnifiedIdeograph(cp)) {
            ideographs.push_back(cp);
        }
    }
    content::Progress progress("dictionary", ideographs.size());
    const content::EntryComposer composer(lexicon);
    std::vector<std::optional<content::DictionaryRow>> slots(ideographs.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < ideographs.size(); i = next++) {
            slots[i] = composer.compose(ideographs[i]);
            progress.advance();
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    for (auto& t : pool) {
        t.join();
    }
    std::vector<content::DictionaryRow> rows;
    for (auto& slot : slots) {
        if (slot) {
            rows.push_back(std::move(*slot));
        }
    }
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const content::CommandLine args(argc, argv);
        const content::DataPaths paths{args.required("unihan"), args.required("lexicon"), args.required("cnchar"),
                                       args.required("wubi"), args.required("strokes")};
        const std::string out = args.output("out");
        const auto children = content::ChildLexicon::load(args.required("children"));
        std::printf("[dictionary] loading the data sets\n");
        std::fflush(stdout);
        const auto lexicon = content::Lexicon::load(paths, args.threads());
        lexicon->useChildLexicon(children);
        lexicon->loadCharacterShapes(args.required("order"), args.required("structures"));
        const auto rows = composeAll(*lexicon, args.threads());
        if (rows.size() < kMinimumRows) {
            throw content::ContentError(paths.unihanDir, "only " + std::to_string(rows.size()) +
                                                             " characters with a Mandarin reading, expected at least " +
                                                             std::to_string(kMinimumRows));
        }
        content::DictionaryWriter::write(out, rows);
        std::printf("[dictionary] %zu rows written to %s\n", rows.size(), out.c_str());
        return 0;
    } catch (const std::exception& e) {
        common::logError("quillora-dictbuild") << e.what();
        return 1;
    }
}
