/*
 * Renders a stroke-order GIF for each chosen character of a data folder, several at a time on
 * worker threads. The arguments fill the tool's members, which then stay unchanged while a job
 * list is built and handed to the batch runner. Each job loads one character, puts its strokes in
 * writing order, encodes the animation and writes it under a name made from the code point. Old
 * outputs are cleared only after a full run has succeeded. Bad arguments give exit status 2, later
 * failures 1.
 */
#include "tools/strokegif/StrokeGifTool.h"

#include "common/Log.h"
#include "common/OutputFile.h"
#include "common/Utf8.h"
#include "tools/strokegif/BatchRunner.h"
#include "tools/strokegif/StrokeCharacter.h"
#include "tools/strokegif/StrokeGifMaker.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>

namespace fs = std::filesystem;

namespace strokegif {
namespace {

constexpr const char* kUsage =
    "usage: quillora-strokegif --data DIR --out DIR [--jobs N] [--size PIXELS]\n"
    "                          [--chars TEXT] [--png-frames DIR] [--reorders FILE]\n"
    "  --data DIR        folder of character files (<character>.json with strokes and medians)\n"
    "  --out DIR         where the GIFs go, named XXXX.gif after the code point\n"
    "  --jobs N          worker threads (default: the CPUs available)\n"
    "  --size PIXELS     width and height of the animation (default 200)\n"
    "  --chars TEXT      render only these characters\n"
    "  --png-frames DIR  also write every frame as PNG, and a contact sheet per character\n"
    "  --reorders FILE   writing orders of characters the data draws otherwise (character n n n ...)\n";

// Accepts the text only if all of it is a number within [low, high]: "12px" fails because parsing
// stops before the end, and an overflowing number fails through the error code. `value` may have
// been changed even when the result is false, so use it only on success.
bool parseNumber(const std::string& text, int low, int high, int& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= low && value <= high;
}

// Errors come from several workers; they go out whole, one message a line.
std::mutex& errorMutex() {
    // A local static is built on first use, and the language makes that safe when several threads
    // arrive at once.
    static std::mutex mutex;
    return mutex;
}

void reportError(const std::string& message) {
    // The lock is held to the end of the function, which keeps the new line and its message
    // together.
    std::lock_guard lock(errorMutex());
    // A new line first: the batch's progress meter may hold the current one.
    std::fputc('\n', stderr);
    common::logError("quillora-strokegif") << message;
}

} // namespace

// U+4E00 becomes "4E00.gif" and U+0041 "0041.gif". An empty result marks a code point beyond four
// hex digits; collectChosen() uses that as its test.
std::string StrokeGifTool::gifName(char32_t codePoint) {
    if (codePoint > 0xFFFF) return {};
    char name[16];
    std::snprintf(name, sizeof name, "%04X.gif", static_cast<unsigned>(codePoint));
    return name;
}

bool StrokeGifTool::parseArguments(const std::vector<std::string>& arguments) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            // Parsing goes on after the help option, so a bad option later on still fails the
            // call. Help only lifts the demand for the two folders below.
            help_ = true;
            continue;
        }
        // All other options take a value, so one in last place is refused here before its name is
        // even looked at.
        if (i + 1 >= arguments.size()) {
            common::logError("quillora-strokegif") << option << " needs a value";
            std::fputs(kUsage, stderr);
            return false;
        }
        const std::string& value = arguments[++i];
        int number = 0;
        if (option == "--data") {
            dataDir_ = value;
        } else if (option == "--out") {
            outDir_ = value;
        } else if (option == "--png-frames") {
            pngDir_ = value;
        } else if (option == "--chars") {
            onlyChars_ = value;
        } else if (option == "--reorders") {
            try {
                // The file is read during parsing, so an unreadable one ends the run with the
                // status for bad arguments.
                reorders_ = content::StrokeReorders::load(value);
            } catch (const content::ContentError& e) {
                common::logError("quillora-strokegif") << e.what();
                return false;
            }
        } else if (option == "--jobs" && parseNumber(value, 1, 256, number)) {
            // Zero is outside the accepted range, which leaves it free to mean "not set" when
            // run() picks the thread count.
            jobs_ = static_cast<unsigned>(number);
        } else if (option == "--size" && parseNumber(value, 16, 2048, number)) {
            size_ = number;
        } else {
            // Numbers that are malformed or out of range end up here as well as unknown options:
            // `--jobs 300` fails its range test, matches no other branch and is reported with its
            // value.
            common::logError("quillora-strokegif") << "bad option " << option << " " << value;
            std::fputs(kUsage, stderr);
            return false;
        }
    }
    if (!help_ && (dataDir_.empty() || outDir_.empty())) {
        common::logError("quillora-strokegif") << "--data and --out are required";
        std::fputs(kUsage, stderr);
        return false;
    }
    return true;
}

// Unlike the folder scan, this stops at the first character it cannot serve, since each one was
// asked for by name. Jobs keep the order of the text.
bool StrokeGifTool::collectChosen(std::vector<Job>& jobs) {
    std::u32string wanted;
    if (!common::Utf8::decode(onlyChars_, wanted)) {
        reportError("--chars: not valid UTF-8");
        return false;
    }
    std::error_code ec;
    for (char32_t c : wanted) {
        if (gifName(c).empty()) {
            char codePoint[16];
            std::snprintf(codePoint, sizeof codePoint, "U+%X", static_cast<unsigned>(c));
            reportError(std::string("--chars: ") + codePoint + " lies outside the BMP and has no four-digit name");
            return false;
        }
        // The path type converts the UTF-32 character to the platform's narrow file name encoding,
        // so U+4E00 looks for 一.json.
        const fs::path file = fs::path(dataDir_) / (fs::path(std::u32string(1, c)).string() + ".json");
        if (!fs::is_regular_file(file, ec)) {
            reportError(file.string() + ": no stroke data for this character");
            return false;
        }
        jobs.push_back({c, file.string()});
    }
    return true;
}

bool StrokeGifTool::collectJobs(std::vector<Job>& jobs) {
    std::error_code ec;
    if (!fs::is_directory(dataDir_, ec)) {
        reportError(dataDir_ + ": character data folder not found (is the npm data installed? run scripts/setup)");
        return false;
    }
    if (!onlyChars_.empty()) return collectChosen(jobs);

    size_t outsideBmp = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir_, ec)) {
        const fs::path& file = entry.path();
        // package.json is passed over before the name check, which would otherwise warn about it.
        if (file.extension() != ".json" || file.filename() == "package.json") continue;
        std::u32string stem;
        if (!common::Utf8::decode(file.stem().string(), stem) || stem.size() != 1) {
            common::logWarning("quillora-strokegif") << file.string() << ": not named after one character, ignored";
            continue;
        }
        if (stem[0] > 0xFFFF) {
            // Counted here and reported once after the loop, rather than with a warning for each
            // file.
            ++outsideBmp;
            continue;
        }
        jobs.push_back({stem[0], file.string()});
    }
    // A folder that cannot be opened gives an empty loop; this check comes first so that it is not
    // reported as having no character files.
    if (ec) {
        reportError(dataDir_ + ": cannot list: " + ec.message());
        return false;
    }
    if (outsideBmp)
        common::logWarning("quillora-strokegif")
            << outsideBmp << " characters outside the BMP have no four-digit name, skipped";
    if (jobs.empty()) {
        reportError(dataDir_ + ": no character files");
        return false;
    }
    // Directory order is unspecified; sorting gives the same job order on every run.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.codePoint < b.codePoint; });
    return true;
}

// Runs on several workers at once, so it only reads the members and keeps all its working data in
// locals. Returning false keeps the runner from starting further jobs.
bool StrokeGifTool::renderOne(const Job& job) {
    std::string error;
    std::optional<StrokeCharacter> character = StrokeCharacter::load(job.source, error);
    if (!character) {
        reportError(error);
        return false;
    }
    // A stroke count that does not match the given order arrives as an exception; it is turned
    // into a failed job here so that it does not leave the task.
    try {
        character->applyOrder(reorders_, fs::path(job.source).stem().string());
    } catch (const content::ContentError& e) {
        reportError(job.source + ": " + e.what());
        return false;
    }
    const std::string name = gifName(job.codePoint);
    std::string pngPrefix;
    // Dropping the four characters of ".gif" turns "4E00.gif" into the prefix "4E00". The name
    // cannot be empty, because both collectors admit only BMP characters. An empty prefix means no
    // PNG files.
    if (!pngDir_.empty()) pngPrefix = (fs::path(pngDir_) / name.substr(0, name.size() - 4)).string();
    std::vector<uint8_t> gif;
    if (!StrokeGifMaker(size_).make(*character, gif, error, pngPrefix)) {
        reportError(job.source + ": " + error);
        return false;
    }
    const std::string target = (fs::path(outDir_) / name).string();
    // Thousands of GIFs go into one folder: removeStaleOutputs() clears what
    // killed runs left there once, rather than each write listing the folder.
    if (!common::OutputFile::writeWhole(target, std::string_view(reinterpret_cast<const char*>(gif.data()), gif.size()),
                                        error, common::OutputFile::Leftovers::LeftToCaller)) {
        reportError(error);
        return false;
    }
    return true;
}

// `jobs` must cover the whole data set, because a GIF in the output folder without a job is
// deleted.
void StrokeGifTool::removeStaleOutputs(const std::vector<Job>& jobs) {
    std::set<std::string> expected;
    for (const Job& job : jobs) expected.insert(gifName(job.codePoint));
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(outDir_, ec)) {
        const std::string name = entry.path().filename().string();
        // Left-overs of an interrupted run (XXXX.gif.tmpname) or of a data set that has since shrunk.
        const bool ours = name.find(".gif") != std::string::npos;
        // Since ".gif" may stand anywhere in the name, "4E00.gif.abc" is removed even when
        // 4E00.gif is expected. Names without ".gif" are left alone.
        if (ours && !expected.count(name)) fs::remove(entry.path(), ec);
    }
}

int StrokeGifTool::run(const std::vector<std::string>& arguments) {
    if (!parseArguments(arguments)) return 2;
    if (help_) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::vector<Job> jobs;
    if (!collectJobs(jobs)) return 1;
    std::error_code ec;
    // A folder that already exists is not an error, so repeated runs can share one.
    fs::create_directories(outDir_, ec);
    if (ec) {
        reportError(outDir_ + ": cannot create: " + ec.message());
        return 1;
    }
    if (!pngDir_.empty()) {
        fs::create_directories(pngDir_, ec);
        if (ec) {
            reportError(pngDir_ + ": cannot create: " + ec.message());
            return 1;
        }
    }

    const auto started = std::chrono::steady_clock::now();
    const unsigned threads = jobs_ ? jobs_ : BatchRunner::availableCpus();
    // The lambda holds `jobs` by reference; the list must not change until the runner returns.
    const bool ok =
        BatchRunner::run(jobs.size(), threads, "stroke-order GIFs", [&](size_t i) { return renderOne(jobs[i]); });
    // GIFs finished before the failure stay in place, and the clean-up below is not reached.
    if (!ok) {
        common::logError("quillora-strokegif") << "stopped; " << outDir_ << " is incomplete";
        return 1;
    }
    // With --chars the job list names only a few characters, and clearing by it would delete the
    // GIFs of all the others.
    if (onlyChars_.empty()) removeStaleOutputs(jobs);

    uintmax_t total = 0;
    for (const Job& job : jobs) total += fs::file_size(fs::path(outDir_) / gifName(job.codePoint), ec);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char summary[128];
    // Megabytes are decimal: 2,500,000 bytes print as 2.5 MB. The time covers rendering and
    // clean-up but not collecting the jobs.
    std::snprintf(summary, sizeof summary, "%zu GIFs, %.1f MB, %.1f s on %u threads", jobs.size(), total / 1e6, seconds,
                  threads);
    common::logInfo("quillora-strokegif") << summary;
    return 0;
}

} // namespace strokegif
