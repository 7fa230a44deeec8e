/*
 * Measures how the pitch of each made-up syllable moves and reports those that do not follow their
 * tone. run calls a package mp3 recorded when the voice folder holds a file of the same name that
 * passes the mp3 check, and made up otherwise. It first takes the permitted pitch range from the
 * recorded ones, since every made-up one is judged against it. Each file heard goes through track
 * for its frames and contourOf for a few semitone figures; toneProblem turns those into a message.
 */
#include "tools/quillora-content/SyllableToneReview.h"

#include "tools/contentlib/Subprocess.h"
#include "tools/quillora-content/FileDecoding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace content {
namespace {

// Takes its own copy because nth_element reorders it. An even count gives the upper of the two
// middle values: 1, 2, 3, 4 yields 3.
double median(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool isRecording(const fs::path& path) {
    return fs::is_regular_file(path) && FileDecoding::mp3Problem(fileBytes(path)).empty();
}

std::string format(const char* pattern, double a, double b = 0) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

} // namespace

HeardContour SyllableToneReview::contourOf(const std::string& syllable,
                                           const std::vector<std::pair<double, double>>& frames) {
    HeardContour out;
    out.syllable = syllable;
    std::vector<double> hz;
    for (const auto& [t, f] : frames) {
        // The lower bound also drops the 0 Hz of unvoiced frames, so the steps below count voiced
        // frames, not time.
        if (f > 70 && f < 600) {
            hz.push_back(f);
        }
    }
    // The onset and the tail of a voice wobble: the middle 80 % is the tone.
    const size_t cut = hz.size() / 10;
    std::vector<double> core(hz.begin() + static_cast<long>(cut), hz.end() - static_cast<long>(cut));
    // Smoothing needs five values. A shorter core leaves medianHz at 0, which toneProblem reports
    // as no voice and run keeps out of the range.
    if (core.size() < 5) {
        return out;
    }
    // Each point the median of five, so one stray frame is no contour.
    std::vector<double> smooth;
    for (size_t i = 2; i + 2 < core.size(); ++i) {
        smooth.push_back(median({core[i - 2], core[i - 1], core[i], core[i + 1], core[i + 2]}));
    }
    // Of 50 voiced frames 40 stay in the core, smoothing leaves 36, and start and end are medians
    // of 7 points each. The minimum of 1 keeps both from being empty when there are fewer than
    // five points.
    const size_t fifth = std::max<size_t>(1, smooth.size() / 5);
    const double start = median(std::vector<double>(smooth.begin(), smooth.begin() + static_cast<long>(fifth)));
    const double end = median(std::vector<double>(smooth.end() - static_cast<long>(fifth), smooth.end()));
    const auto [lo, hi] = std::minmax_element(smooth.begin(), smooth.end());
    const auto semitones = [](double a, double b) { return 12.0 * std::log2(a / b); };
    out.medianHz = median(core);
    out.rise = semitones(end, start);
    out.lowest = semitones(*lo, start);
    out.spread = semitones(*hi, *lo);
    out.endAboveLowest = semitones(end, *lo);
    return out;
}

std::string SyllableToneReview::toneProblem(const HeardContour& h, double low, double high) {
    if (h.medianHz <= 0) {
        return h.syllable + ": no voice heard";
    }
    if (h.medianHz < low || h.medianHz > high) {
        return h.syllable + format(": pitch %.0f Hz outside the recordings' %.0f", h.medianHz, low) +
               format("-%.0f Hz", high);
    }
    // The tone is the last character, so the name must not be empty. An ending other than 1 to 4
    // is held to the pitch range alone.
    const char tone = h.syllable.back();
    if (tone == '1' && h.spread > 2.0) {
        return h.syllable + format(": a first tone moving %.1f semitones", h.spread);
    }
    if (tone == '2' && h.rise < 4.0) {
        return h.syllable + format(": a second tone rising %.1f semitones", h.rise);
    }
    if (tone == '4' && h.rise > -8.0) {
        return h.syllable + format(": a fourth tone falling %.1f semitones", -h.rise);
    }
    // Starting at 200 Hz, dipping to 170 and ending at 190 gives -2.8 and +1.9, which passes. A
    // plain fall ends at its lowest point and fails on the second figure.
    if (tone == '3' && (h.lowest > -1.0 || h.endAboveLowest < 1.0)) {
        return h.syllable + format(": a third tone that does not dip (lowest %+.1f, end %+.1f above it)", h.lowest,
                                   h.endAboveLowest);
    }
    return {};
}

std::vector<std::pair<double, double>> SyllableToneReview::track(const std::string& mp3) const {
    const std::string wav =
        (fs::temp_directory_path() / ("quillora-tone-" + std::to_string(std::hash<std::string>{}(mp3)) + ".wav"))
            .string();
    std::vector<std::pair<double, double>> frames;
    std::string out;
    // aubiopitch starts only when sox has succeeded. At 16000 samples a second, a step of 160
    // gives a frame every 10 ms. If either fails, frames stays empty and the syllable counts as
    // unheard.
    if (Subprocess::run({"sox", "-q", mp3, "-r", "16000", "-c", "1", wav}) == 0 &&
        Subprocess::capture({"aubiopitch", "-i", wav, "-p", "yinfft", "-u", "Hz", "-s", "-40", "-H", "160"}, out) ==
            0) {
        std::istringstream in(out);
        double t = 0, f = 0;
        while (in >> t >> f) {
            frames.emplace_back(t, f);
        }
    }
    std::error_code ec;
    fs::remove(wav, ec);
    return frames;
}

bool SyllableToneReview::run() {
    const fs::path store = fs::path(dir_) / "fayin" / "syllables";
    std::vector<fs::path> madeUp, recorded;
    for (const auto& entry : fs::directory_iterator(store)) {
        if (entry.path().extension() == ".mp3") {
            (isRecording(fs::path(voice_) / entry.path().filename()) ? recorded : madeUp).push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the sample below and the order of the messages
    // repeatable.
    std::sort(madeUp.begin(), madeUp.end());
    std::sort(recorded.begin(), recorded.end());
    if (madeUp.empty()) {
        return true;
    }
    // The recordings' range: the lowest and highest median of a spread of them.
    std::vector<double> medians;
    // At least 1, or the loop would never advance. 400 recordings give a step of 10 and 40
    // samples; 79 give a step of 1 and are all heard.
    const size_t step = std::max<size_t>(1, recorded.size() / 40);
    for (size_t i = 0; i < recorded.size(); i += step) {
        const auto h = contourOf(recorded[i].stem().string(), track(recorded[i].string()));
        if (h.medianHz > 0) {
            medians.push_back(h.medianHz);
        }
    }
    if (medians.empty()) {
        problems_.push_back("no pitch heard in any recording (is aubio-tools' aubiopitch installed?)");
        return false;
    }
    // Medians from 200 to 280 Hz allow about 182 to 308 Hz.
    low_ = *std::min_element(medians.begin(), medians.end()) / 1.1;
    high_ = *std::max_element(medians.begin(), medians.end()) * 1.1;
    for (const auto& file : madeUp) {
        heard_.push_back(contourOf(file.stem().string(), track(file.string())));
        const std::string problem = toneProblem(heard_.back(), low_, high_);
        if (!problem.empty()) {
            problems_.push_back("made-up syllable " + problem);
        }
    }
    return problems_.empty();
}

} // namespace content
