/*
 * Runs the two commands of the tool on a GIFMovieData. info loads the movie and prints its
 * measures as one line of JSON on standard output, while errors and usage go elsewhere, so the
 * output can be parsed. render takes its options from parseRender, and its times from the list
 * given or from frameEndTimes. It then moves one movie object through those times in order,
 * writing a picture per drawn step and, last, steps.json, which ties each step number to its time
 * and frame.
 */
#include "tools/quillora-gif/GifTool.h"

#include "common/Log.h"
#include "common/OutputFile.h"
#include "gif/GIFMovieData.h"
#include "tools/quillora-gif/PngFile.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

// info takes exactly one file, while render leaves its argument checks to parseRender. Whatever
// matches neither command prints the usage and returns the usage status.
int GifTool::run(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "info") return info(args[1]);
    if (!args.empty() && args[0] == "render") {
        const auto options = parseRender(args);
        if (!options) {
            usage();
            return kUsageOrOutputError;
        }
        return render(*options);
    }
    usage();
    return kUsageOrOutputError;
}

void GifTool::usage() {
    std::cerr << "usage: quillora-gif info FILE\n"
                 "       quillora-gif render FILE [--times T1,T2,...] --out DIR [--png]\n"
                 "  render follows the player: time 0 first, then each listed time (ms) in order,\n"
                 "  writing DIR/step_K.rgba (raw RGBA) or DIR/step_K.png and DIR/steps.json.\n"
                 "  Without --times every frame is rendered once, at the end of its delay.\n";
}

bool GifTool::load(const std::string& file, GIFMovieData* movie) {
    if (movie->init(file.c_str())) return true;
    common::logError("quillora-gif") << "cannot load " << file << ": " << movie->lastError();
    return false;
}

int GifTool::info(const std::string& file) {
    GIFMovieData movie;
    if (!load(file, &movie)) return kCannotLoad;
    nlohmann::json delays = nlohmann::json::array();
    for (int i = 0; i < movie.imageCount(); ++i) delays.push_back(movie.frameDelayMs(i));
    const nlohmann::json out = {{"width", movie.width()},       {"height", movie.height()},
                                {"frames", movie.imageCount()}, {"duration_ms", movie.duration()},
                                {"delays_ms", delays},          {"stroke_ends_ms", movie.strokeEndsMs()}};
    std::cout << out.dump() << "\n";
    return kOk;
}

// An option that needs a value but stands last fails the hasValue test, falls through to the final
// branch and is reported as unexpected. So is a second file name, since only the first fills
// options.file. Repeating --times or --out keeps the last value. A missing file or folder gives
// nothing without a message of its own; run prints the usage either way.
std::optional<GifTool::RenderOptions> GifTool::parseRender(const std::vector<std::string>& args) {
    RenderOptions options;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--times" && hasValue) {
            options.times = parseTimes(args[++i]);
            if (!options.times) {
                common::logError("quillora-gif") << "bad --times list: " << args[i];
                return std::nullopt;
            }
        } else if (arg == "--out" && hasValue) {
            options.outDir = args[++i];
        } else if (arg == "--png") {
            options.png = true;
        } else if (options.file.empty() && !arg.starts_with("--")) {
            options.file = arg;
        } else {
            common::logError("quillora-gif") << "unexpected argument " << arg;
            return std::nullopt;
        }
    }
    if (options.file.empty() || options.outDir.empty()) return std::nullopt;
    return options;
}

std::optional<std::vector<uint32_t>> GifTool::parseTimes(const std::string& list) {
    std::vector<uint32_t> times;
    size_t pos = 0;
    // The condition is <= so that an empty last item is seen: "0,40" gives 0 and 40, while "0,"
    // starts a second round on nothing and is refused, as is an empty list. A successful result
    // therefore holds at least one time.
    while (pos <= list.size()) {
        const size_t comma = std::min(list.find(',', pos), list.size());
        uint32_t value = 0;
        const char* first = list.data() + pos;
        const char* last = list.data() + comma;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        // The whole item must be digits that fit 32 bits: "12x" leaves ptr short of last, and
        // "-5", " 5" or 4294967296 set ec.
        if (first == last || ec != std::errc() || ptr != last) return std::nullopt;
        times.push_back(value);
        pos = comma + 1;
    }
    return times;
}

// Adds up the delays: frames of 100, 50 and 70 ms give 100, 150 and 220.
std::vector<uint32_t> GifTool::frameEndTimes(const GIFMovieData& movie) {
    std::vector<uint32_t> times;
    uint64_t end = 0;
    for (int i = 0; i < movie.imageCount(); ++i) {
        end += movie.frameDelayMs(i);
        // The sum is kept in 64 bits and capped before the cast, so a very long movie gets
        // repeated large times rather than ones that wrap round to small values.
        times.push_back(static_cast<uint32_t>(std::min<uint64_t>(end, 0xFFFFFFFEu)));
    }
    return times;
}

int GifTool::render(const RenderOptions& options) {
    GIFMovieData movie;
    if (!load(options.file, &movie)) return kCannotLoad;
    std::error_code ec;
    std::filesystem::create_directories(options.outDir, ec);
    if (ec) {
        common::logError("quillora-gif") << "cannot create " << options.outDir << ": " << ec.message();
        return kUsageOrOutputError;
    }
    const std::vector<uint32_t> times = options.times ? *options.times : frameEndTimes(movie);
    // Comes before the listed times, as the usage text promises, even when the list doesn't start
    // at 0. The bitmap is looked at only after this call.
    movie.setTime(0);
    const bool hasBitmap = movie.bitmap() != nullptr;
    nlohmann::json steps = nlohmann::json::array();
    for (size_t k = 0; k < times.size(); ++k) {
        movie.setTime(times[k]);
        // A step without a bitmap writes no picture but still gets its entry, with frame -1, so
        // that the entries in steps.json stay in line with the step numbers.
        const bool drawn = hasBitmap && movie.bitmap() != nullptr;
        if (drawn && !writeStep(options, k, &movie)) return kUsageOrOutputError;
        steps.push_back({{"time", times[k]}, {"frame", drawn ? movie.lastDrawnFrameIndex() : -1}});
    }
    // Written after the pictures, so a step that fails returns before this run's steps.json is
    // made.
    if (!writeText(options.outDir + "/steps.json", steps.dump() + "\n")) return kUsageOrOutputError;
    return kOk;
}

bool GifTool::writeStep(const RenderOptions& options, size_t step, GIFMovieData* movie) {
    Bitmap* bm = movie->bitmap();
    const auto* bytes = reinterpret_cast<const uint8_t*>(bm->getRGBA());
    const std::string base = options.outDir + "/step_" + std::to_string(step);
    if (options.png) {
        std::string error;
        if (PngFile::writeRgba(base + ".png", bytes, bm->width(), bm->height(), &error)) return true;
        common::logError("quillora-gif") << error;
        return false;
    }
    // The length is passed explicitly because pixel data contains zero bytes, which would
    // otherwise end the string.
    return writeText(base + ".rgba", std::string(reinterpret_cast<const char*>(bytes), bm->getByteLength()));
}

bool GifTool::writeText(const std::string& path, const std::string& text) {
    std::string error;
    if (common::OutputFile::writeWhole(path, text, error)) return true;
    common::logError("quillora-gif") << error;
    return false;
}
