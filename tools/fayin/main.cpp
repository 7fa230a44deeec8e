// Builds the catalogue's pronunciation files:
//   quillora-fayin --catalogue books.plist --voice DIR --out DIR/fayin [--threads N]
// A syllable without a recording is made from the recording of the same
// syllable in another tone (the first tone preferred), its pitch bent to the
// target tone's contour; failing that, espeak-ng's Mandarin pinyin voice
// speaks it. Then
// every syllable is brought to the recordings' median loudness. The log
// names each syllable made and each one levelled.

#include "common/Log.h"
#include "tools/contentlib/CommandLine.h"
#include "tools/contentlib/Pinyin.h"
#include "tools/contentlib/Subprocess.h"
#include "tools/fayin/Loudness.h"
#include "tools/fayin/RecordingSet.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Tone contours on the five-level scale (start, middle, end).
constexpr double kContour[6][3] = {{3, 3, 3}, {5, 5, 5}, {3, 4, 5}, {2, 1, 4}, {5, 3, 1}, {3, 3, 3}};
// One level of the scale in cents for a child-friendly, clearly marked tone.
constexpr double kCentsPerLevel = 250;

std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    return buffer;
}

// The same syllable in another tone, its pitch bent from that tone's contour
// to the target's; the level first tone bends best, so it is tried first.
bool bendFromOtherTone(const std::string& voiceDir, const std::string& syllable, const std::string& mp3,
                       std::string& how) {
    const int target = content::Pinyin::tone(syllable);
    const std::string base(content::Pinyin::base(syllable));
    if (target < 1 || target > 4) {
        return false;
    }
    for (const int tone : {1, 2, 4, 3}) {
        const std::string source = voiceDir + "/" + base + std::to_string(tone) + ".mp3";
        if (tone == target || !content::RecordingSet::isRecording(source)) {
            continue;
        }
        const std::string wav = mp3 + ".wav";
        std::string out;
        bool ok = content::Subprocess::run({"sox", "-q", source, wav, "silence", "1", "0.01", "1%", "reverse",
                                            "silence", "1", "0.01", "1%", "reverse"}) == 0 &&
                  content::Subprocess::capture({"soxi", "-D", wav}, out) == 0;
        const double length = ok ? std::strtod(out.c_str(), nullptr) : 0;
        ok = ok && length > 0.15;
        if (ok) {
            const double* from = kContour[tone];
            const double* to = kContour[target];
            const double start = (to[0] - from[0]) * kCentsPerLevel;
            const double middle = (to[1] - from[1]) * kCentsPerLevel;
            const double end = (to[2] - from[2]) * kCentsPerLevel;
            const double lead = 0.03;
            const double half = length / 2;
            ok = content::Subprocess::run(
                     {"sox", "-q", wav, "-C", "48", mp3, "bend", "-f", "50", "0," + number(start) + "," + number(lead),
                      number(lead) + "," + number(middle - start) + "," + number(half),
                      number(half) + "," + number(end - middle) + "," + number(length - 0.01)}) == 0;
        }
        std::error_code ec;
        fs::remove(wav, ec);
        if (ok) {
            how = "bent from its tone-" + std::to_string(tone) + " recording";
            return true;
        }
    }
    return false;
}

bool speak(const std::string& syllable, const std::string& mp3) {
    const std::string wav = mp3 + ".wav";
    // The pinyin voice reads the numbered syllable with its tone, which the
    // character voice cannot do for a polyphone or a character it lacks.
    const bool spoken =
        content::Subprocess::run({"espeak-ng", "-v", "cmn-latn-pinyin", "-s", "130", "-w", wav, "--", syllable}) == 0;
    const bool encoded =
        spoken && content::Subprocess::run({"sox", "-q", wav, "-C", "48", mp3, "compand", "0.01,0.2",
                                            "-70,-70,-40,-20,0,-4", "norm", "-1", "rate", "32000"}) == 0;
    std::error_code ec;
    fs::remove(wav, ec);
    return encoded;
}

std::function<bool(const std::string&, const std::string&, const std::string&)> maker(const std::string& voiceDir) {
    return [voiceDir](const std::string& character, const std::string& syllable, const std::string& mp3) {
        std::string how;
        bool made = bendFromOtherTone(voiceDir, syllable, mp3, how);
        if (!made) {
            how = "synthesised with espeak-ng";
            made = speak(syllable, mp3);
        }
        common::logWarning("quillora-fayin") << "no recording of " << syllable << " (" << character
                                             << "): " << (made ? how : std::string("sox and espeak-ng failed"));
        return made;
    };
}

// Measures every syllable, then re-encodes those off the recordings' median.
void levelAll(const std::string& store, const std::vector<std::string>& synthesised, unsigned threads) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(store)) {
        if (entry.path().extension() == ".mp3") {
            files.push_back(entry.path());
        }
    }
    std::vector<double> levels(files.size(), 0);
    std::vector<char> measured(files.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&](const std::function<void(size_t)>& job) {
        next = 0;
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < std::max(1u, threads); ++t) {
            pool.emplace_back([&] {
                for (size_t i = next++; i < files.size(); i = next++) {
                    job(i);
                }
            });
        }
        for (auto& t : pool) {
            t.join();
        }
    };
    work([&](size_t i) {
        std::string stats;
        if (content::Subprocess::capture({"sox", files[i].string(), "-n", "stats"}, stats) == 0) {
            if (const auto level = content::Loudness::rmsLevel(stats)) {
                levels[i] = *level;
                measured[i] = 1;
            }
        }
    });
    const std::set<std::string> madeUp(synthesised.begin(), synthesised.end());
    std::vector<double> recorded;
    for (size_t i = 0; i < files.size(); ++i) {
        if (measured[i] && !madeUp.count(files[i].stem().string())) {
            recorded.push_back(levels[i]);
        }
    }
    const double target = content::Loudness::median(recorded);
    std::atomic<size_t> levelled{0};
    work([&](size_t i) {
        const double gain = measured[i] ? content::Loudness::gainFor(levels[i], target) : 0.0;
        if (gain == 0.0) {
            return;
        }
        const std::string tmp = files[i].string() + ".tmp.mp3";
        if (content::Subprocess::run({"sox", "-q", files[i].string(), "-C", "48", tmp, "gain", "-l", number(gain)}) ==
            0) {
            std::error_code ec;
            fs::rename(tmp, files[i], ec);
            levelled += ec ? 0 : 1;
        }
    });
    std::printf("[recordings] median level %.1f dB; %zu of %zu syllables levelled to it\n", target, levelled.load(),
                files.size());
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
        const std::string voice = args.required("voice");
        const unsigned threads = args.threads();
        const auto report =
            content::RecordingSet::build(positions, voice, args.output("out"), maker(voice),
                                         [threads](const std::string& store, const std::vector<std::string>& made) {
                                             levelAll(store, made, threads);
                                         });
        std::printf(
            "[recordings] 100%% %zu positions, %zu distinct syllables, %zu made up, %zu copied instead of linked\n",
            report.positions, report.syllables, report.synthesised, report.copies);
        return 0;
    } catch (const std::exception& e) {
        common::logError("quillora-fayin") << e.what();
        return 1;
    }
}
