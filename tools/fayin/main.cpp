// Builds the catalogue's pronunciation files:
//   quillora-fayin --catalogue books.plist --voice DIR --out DIR/fayin [--threads N]
// A syllable without a recording is made from the same speaker's recording
// of the syllable in another tone (the first tone preferred), its periods
// moved to the target tone's contour in the speaker's own range
// (ToneShaper); a syllable recorded in no tone borrows the start of a
// recorded one (yo from you); failing that, espeak-ng's Mandarin pinyin
// voice speaks it. Then
// every syllable is brought to the recordings' median loudness. The closing
// lines count the syllables levelled and name each one made up.

#include "common/Log.h"
#include "tools/contentlib/CommandLine.h"
#include "tools/contentlib/Pinyin.h"
#include "tools/contentlib/Subprocess.h"
#include "tools/fayin/Loudness.h"
#include "tools/fayin/RecordingSet.h"
#include "tools/fayin/ToneShaper.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 32000;

std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    return buffer;
}

// A recording as 32-bit float samples at kRate, trimmed of its silences; empty when sox cannot read it.
std::vector<float> decode(const std::string& mp3, const std::string& scratch) {
    const std::string raw = scratch + ".in.raw";
    std::vector<float> samples;
    if (content::Subprocess::run({"sox",
                                  "-q",
                                  mp3,
                                  "-t",
                                  "raw",
                                  "-e",
                                  "floating-point",
                                  "-b",
                                  "32",
                                  "-c",
                                  "1",
                                  "-r",
                                  std::to_string(kRate),
                                  raw,
                                  "silence",
                                  "1",
                                  "0.01",
                                  "1%",
                                  "reverse",
                                  "silence",
                                  "1",
                                  "0.01",
                                  "1%",
                                  "reverse"}) == 0) {
        std::ifstream in(raw, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        samples.resize(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    }
    std::error_code ec;
    fs::remove(raw, ec);
    return samples;
}

bool encode(const std::vector<float>& samples, const std::string& mp3) {
    const std::string raw = mp3 + ".out.raw";
    {
        std::ofstream out(raw, std::ios::binary);
        out.write(reinterpret_cast<const char*>(samples.data()), static_cast<long>(samples.size() * sizeof(float)));
        if (!out) {
            return false;
        }
    }
    const bool ok = content::Subprocess::run({"sox", "-q", "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1",
                                              "-r", std::to_string(kRate), raw, "-C", "48", mp3, "norm", "-1"}) == 0;
    std::error_code ec;
    fs::remove(raw, ec);
    return ok;
}

// The speaker's level first tone: the median pitch of a spread of the
// voice set's first-tone recordings (about 375 Hz for cnchar-data's voice).
double speakerToneOneHz(const std::string& voiceDir) {
    std::vector<std::string> firstTones;
    for (const auto& entry : fs::directory_iterator(voiceDir)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 5 && name.compare(name.size() - 5, 5, "1.mp3") == 0 &&
            content::RecordingSet::isRecording(entry.path().string())) {
            firstTones.push_back(entry.path().string());
        }
    }
    std::sort(firstTones.begin(), firstTones.end());
    std::vector<double> medians;
    const size_t step = std::max<size_t>(1, firstTones.size() / 16);
    for (size_t i = 0; i < firstTones.size(); i += step) {
        const auto samples = decode(firstTones[i], (fs::temp_directory_path() / "quillora-fayin-tone1").string());
        const double hz = content::PitchTracker::medianHz(content::PitchTracker(kRate).track(samples));
        if (hz > 0) {
            medians.push_back(hz);
        }
    }
    if (medians.empty()) {
        return 0;
    }
    std::nth_element(medians.begin(), medians.begin() + static_cast<long>(medians.size() / 2), medians.end());
    return medians[medians.size() / 2];
}

// Syllables the voice has in no tone, and a recorded one whose start sounds
// like them: 哟 yo is the start of 优 you before its glide.
struct Borrowed {
    const char* base;
    const char* from;
    double keep; ///< the fraction of the recording kept
};
constexpr Borrowed kBorrowed[] = {{"yo", "you", 0.55}};

// The same speaker's syllable in another tone (or a syllable it starts
// with), its periods moved to the target tone's contour; `madeFrom` names the
// recording it was made from.
bool shapeFromOtherTone(const std::string& voiceDir, double toneOneHz, const std::string& syllable,
                        const std::string& mp3, std::string& madeFrom) {
    const int target = content::Pinyin::tone(syllable);
    std::string base(content::Pinyin::base(syllable));
    if (target < 1 || target > 4 || toneOneHz <= 0) {
        return false;
    }
    double keep = 1.0;
    for (const auto& b : kBorrowed) {
        if (base == b.base) {
            base = b.from;
            keep = b.keep;
        }
    }
    const content::ToneShaper shaper(kRate, toneOneHz);
    for (const int tone : {1, 2, 4, 3}) {
        const std::string source = voiceDir + "/" + base + std::to_string(tone) + ".mp3";
        if ((tone == target && keep == 1.0) || !content::RecordingSet::isRecording(source)) {
            continue;
        }
        auto samples = decode(source, mp3);
        if (keep < 1.0 && !samples.empty()) {
            // Cut before the glide, fading out over the last 40 ms.
            samples.resize(static_cast<size_t>(static_cast<double>(samples.size()) * keep));
            const size_t fade = std::min(samples.size(), static_cast<size_t>(0.04 * kRate));
            for (size_t i = 0; i < fade; ++i) {
                samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
            }
        }
        const auto shaped = samples.size() > kRate / 6 ? shaper.shape(samples, target) : std::nullopt;
        if (shaped && encode(*shaped, mp3)) {
            madeFrom = base + std::to_string(tone);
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

// Makes a syllable that has no recording; each one made is noted in `made`
// ("ao4 澳 from ao1") for the closing line, a failure is said at once.
std::function<bool(const std::string&, const std::string&, const std::string&)> maker(const std::string& voiceDir,
                                                                                      std::vector<std::string>& made) {
    const double toneOneHz = speakerToneOneHz(voiceDir);
    std::printf("[recordings] the speaker's first tone: %.0f Hz\n", toneOneHz);
    return [voiceDir, toneOneHz, &made](const std::string& character, const std::string& syllable,
                                        const std::string& mp3) {
        std::string from;
        if (shapeFromOtherTone(voiceDir, toneOneHz, syllable, mp3, from)) {
            made.push_back(syllable + " " + character + " from " + from);
            return true;
        }
        if (speak(syllable, mp3)) {
            made.push_back(syllable + " " + character + " spoken by espeak-ng");
            return true;
        }
        common::logWarning("quillora-fayin")
            << "no recording of " << syllable << " (" << character << "): sox and espeak-ng failed";
        return false;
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
        std::vector<std::string> madeUp;
        const auto report =
            content::RecordingSet::build(positions, voice, args.outputFolder("out"), maker(voice, madeUp),
                                         [threads](const std::string& store, const std::vector<std::string>& made) {
                                             levelAll(store, made, threads);
                                         });
        std::printf(
            "[recordings] 100%% %zu positions, %zu distinct syllables, %zu made up, %zu copied instead of linked\n",
            report.positions, report.syllables, report.synthesised, report.copies);
        std::string list;
        for (const auto& one : madeUp) list += (list.empty() ? "" : ", ") + one;
        if (!list.empty()) std::printf("[recordings] made up: %s\n", list.c_str());
        return 0;
    } catch (const std::exception& e) {
        common::logError("quillora-fayin") << e.what();
        return 1;
    }
}
