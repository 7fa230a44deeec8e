// Builds the catalogue's pronunciation files:
//   quillora-fayin --catalogue books.plist --voice DIR --out DIR/fayin
// A syllable without a recording is spoken by espeak-ng's Mandarin pinyin voice and
// encoded to mp3 with sox; the log counts such cases.

#include "tools/contentlib/CommandLine.h"
#include "tools/contentlib/Subprocess.h"
#include "tools/fayin/RecordingSet.h"

#include <cstdio>
#include <filesystem>

namespace {

bool synthesise(const std::string& character, const std::string& syllable, const std::string& mp3) {
    const std::string wav = mp3 + ".wav";
    // The pinyin voice reads the numbered syllable with its tone, which the
    // character voice cannot do for a polyphone or a character it lacks.
    const bool spoken =
        content::Subprocess::run({"espeak-ng", "-v", "cmn-latn-pinyin", "-s", "130", "-w", wav, "--", syllable}) == 0;
    // Compressed and normalised so that it is about as loud as the recorded
    // syllables, at their sample rate and bit rate.
    const bool encoded =
        spoken && content::Subprocess::run({"sox", "-q", wav, "-C", "48", mp3, "compand", "0.01,0.2",
                                            "-70,-70,-40,-20,0,-4", "norm", "-1", "rate", "32000"}) == 0;
    std::error_code ec;
    std::filesystem::remove(wav, ec);
    std::fprintf(stderr, "quillora-fayin: no recording of %s (%s): %s\n", syllable.c_str(), character.c_str(),
                 encoded ? "synthesised with espeak-ng" : "espeak-ng/sox failed");
    return encoded;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const content::CommandLine args(argc, argv);
        const std::string cataloguePath = args.required("catalogue");
        const auto catalogue = content::FlatPlist::load(cataloguePath, "dict");
        const auto positions = content::RecordingSet::positions(catalogue, cataloguePath);
        if (positions.empty()) {
            throw std::runtime_error(cataloguePath + ": the catalogue has no positions");
        }
        std::printf("[recordings] %zu catalogue positions\n", positions.size());
        const auto report = content::RecordingSet::build(positions, args.required("voice"), args.output("out"),
                                                         synthesise);
        std::printf("[recordings] 100%% %zu positions, %zu distinct syllables, %zu synthesised, %zu copied instead of linked\n",
                    report.positions, report.syllables, report.synthesised, report.copies);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillora-fayin: %s\n", e.what());
        return 1;
    }
}
