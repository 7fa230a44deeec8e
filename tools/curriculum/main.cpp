// Generates the textbook catalogue from the curriculum rules and the open data:
//   quillora-curriculum --rules FILE --children DIR --strokes DIR --unihan DIR
//                       --lexicon DIR --cnchar DIR --wubi FILE --out books.plist [--threads N]
//                       [--plan FILE]
// --children is our own children's vocabulary and sources (package/lexicon).
// --strokes is the stroke-data folder (one <character>.json each); only
// characters with stroke data are taught, so every one gets its animation.
// --plan holds the first books' lessons written out by hand
// (package/curriculum/first-year.txt).

#include "common/Log.h"
#include "tools/contentlib/CommandLine.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Lexicon.h"
#include "tools/contentlib/Progress.h"
#include "tools/curriculum/CurriculumBuilder.h"

#include <cstdio>
#include <filesystem>
#include <memory>

int main(int argc, char** argv) {
    try {
        const content::CommandLine args(argc, argv);
        const std::string rulesPath = args.required("rules");
        const std::string strokesDir = args.required("strokes");
        const std::string out = args.output("out");
        const content::DataPaths paths{args.required("unihan"), args.required("lexicon"), args.required("cnchar"),
                                       args.required("wubi"), args.required("strokes")};
        const auto rules = content::CurriculumRules::parse(content::TextFile::load(rulesPath));
        const auto children = content::ChildLexicon::load(args.required("children"));
        const std::string planPath = args.optional("plan", "");
        std::unique_ptr<content::LessonPlan> plan;
        if (!planPath.empty()) {
            plan = std::make_unique<content::LessonPlan>(content::LessonPlan::parse(content::TextFile::load(planPath)));
        }
        if (!std::filesystem::is_directory(strokesDir)) {
            throw content::ContentError(strokesDir, "stroke data folder missing (npm data not installed?)");
        }
        std::printf("[catalogue] loading the data sets\n");
        std::fflush(stdout);
        const auto lexicon = content::Lexicon::load(paths, args.threads());
        lexicon->useChildLexicon(children);
        content::Progress progress("catalogue", rules.books.size());
        const content::CurriculumBuilder builder(
            *lexicon, rules,
            [&](const std::string& ch) { return std::filesystem::exists(strokesDir + "/" + ch + ".json"); },
            plan.get());
        const auto books = builder.build(rulesPath);
        progress.finish();
        content::Curriculum::toPlist(books).save(out, "dict");
        size_t recognise = 0;
        size_t write = 0;
        for (const auto& b : books) {
            for (const auto& l : b.recognise) {
                recognise += l.characters.size();
            }
            for (const auto& l : b.write) {
                write += l.characters.size();
            }
        }
        std::printf("[catalogue] %zu books, %zu characters to recognise, %zu to write, written to %s\n", books.size(),
                    recognise, write, out.c_str());
        return 0;
    } catch (const std::exception& e) {
        common::logError("quillora-curriculum") << e.what();
        return 1;
    }
}
