// GIF playback speed: load + compose every frame against Pillow and
// ImageMagick over the same files, the cost a playing sprite adds to an
// engine frame, and memory after a long playback.
//
//   bench_gif [--gif_dir=DIR] [benchmark options]
//
// The generated set is always measured; --gif_dir adds a set of real
// stroke-order GIFs (for instance the package's bihua folder).
#include "bench/gif/ExternalRun.h"
#include "bench/gif/FigureReporter.h"
#include "bench/gif/SpriteBench.h"
#include "bench/gif/StrokeAnimation.h"
#include "gif/GIFMovieData.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFiles = 40;
constexpr int kFramesPerFile = 48;

// A set of GIFs measured together: its name in the benchmark names, the
// files and their total frame count.
struct FileSet {
    std::string name;
    std::vector<std::string> files;
    int64_t frames = 0;
};

// Decodes one file and composes every frame in the player's order.
int playThrough(const std::string& path) {
    GIFMovieData movie;
    if (!movie.init(path.c_str())) return 0;
    movie.setTime(0);
    benchmark::DoNotOptimize(movie.bitmap());
    uint32_t end = 0;
    for (int i = 0; i < movie.imageCount(); ++i) {
        end += movie.frameDelayMs(i);
        movie.setTime(end);
        benchmark::DoNotOptimize(movie.bitmap());
    }
    return movie.imageCount();
}

void loadAndCompose(benchmark::State& state, const std::vector<std::string>& files) {
    int64_t frames = 0;
    for (auto _ : state)
        for (const std::string& f : files) frames += playThrough(f);
    state.SetItemsProcessed(frames);
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

struct MemorySource {
    const std::vector<uint8_t>* bytes;
    size_t position;
};

int readMemory(GifFileType* gif, GifByteType* dst, int len) {
    auto* source = static_cast<MemorySource*>(gif->UserData);
    const size_t count = std::min(static_cast<size_t>(len), source->bytes->size() - source->position);
    std::memcpy(dst, source->bytes->data() + source->position, count);
    source->position += count;
    return static_cast<int>(count);
}

// The floor under loading: giflib's own decoding of the files, already in memory.
void giflibSlurpOnly(benchmark::State& state, const std::vector<std::string>& files) {
    std::vector<std::vector<uint8_t>> contents;
    for (const std::string& f : files) {
        std::ifstream in(f, std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    int64_t frames = 0;
    for (auto _ : state)
        for (const auto& bytes : contents) {
            MemorySource source{&bytes, 0};
            int error = 0;
            GifFileType* gif = DGifOpen(&source, readMemory, &error);
            if (gif == nullptr) continue;
            if (DGifSlurp(gif) == GIF_OK) frames += gif->ImageCount;
            DGifCloseFile(gif, &error);
        }
    state.SetItemsProcessed(frames);
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Composition alone, on a loaded movie: one loop of frames per iteration.
void composeOnly(benchmark::State& state, const std::string& file) {
    GIFMovieData movie;
    if (!movie.init(file.c_str())) {
        state.SkipWithError("cannot load the animation");
        return;
    }
    std::vector<uint32_t> ends;
    uint32_t end = 0;
    for (int i = 0; i < movie.imageCount(); ++i) ends.push_back(end += movie.frameDelayMs(i));
    int64_t frames = 0;
    for (auto _ : state) {
        for (uint32_t t : ends) {
            movie.setTime(t);
            benchmark::DoNotOptimize(movie.bitmap());
        }
        frames += static_cast<int64_t>(ends.size());
    }
    state.SetItemsProcessed(frames);
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::string pythonInterpreter() {
    const char* chosen = std::getenv("QUILLORA_PYTHON");
    return chosen ? chosen : "/usr/bin/python3";
}

void pillow(benchmark::State& state, const std::vector<std::string>& files) {
    for (auto _ : state) {
        std::vector<std::string> argv{pythonInterpreter(), QUILLORA_GIF_BENCH_DIR "/pillow_compose.py", "2"};
        argv.insert(argv.end(), files.begin(), files.end());
        const auto run = ExternalRun::run(argv);
        if (!run || run->exitStatus != 0) {
            state.SkipWithError("Pillow run failed (python3-pil missing?)");
            return;
        }
        const auto report = nlohmann::json::parse(run->output, nullptr, false);
        if (report.is_discarded() || !report.contains("frames")) {
            state.SkipWithError("Pillow printed no report");
            return;
        }
        const double seconds = report["seconds"].get<double>();
        const double frames = report["frames"].get<double>();
        state.SetIterationTime(seconds);
        state.counters["us_per_frame"] = seconds * 1e6 / frames;
    }
}

// The distribution's own ImageMagick program, named by its absolute path:
// whatever "convert" comes first on PATH may be a wrapper with start-up work
// of its own. /usr/bin/convert is a link chain to the installed version.
std::string imageMagickProgram() {
    if (const char* chosen = std::getenv("QUILLORA_CONVERT")) return chosen;
    std::error_code ec;
    const std::filesystem::path installed = std::filesystem::canonical("/usr/bin/convert", ec);
    return ec ? std::string("/usr/bin/convert") : installed.string();
}

// ImageMagick cannot time itself, so each run's wall time has the wall time
// of a run over one tiny file taken off. The files go in small groups (its
// pixel cache would spill to disk otherwise), on one thread like ours.
void imageMagick(benchmark::State& state, const FileSet& set, const std::string& tiny) {
    const std::vector<std::string>& files = set.files;
    constexpr size_t kGroup = 4;
    const std::string program = imageMagickProgram();
    const std::vector<std::string> options{"-limit", "thread", "1"};
    for (auto _ : state) {
        double seconds = 0;
        for (size_t first = 0; first < files.size(); first += kGroup) {
            std::vector<std::string> argv{program};
            argv.insert(argv.end(), options.begin(), options.end());
            argv.insert(argv.end(), files.begin() + first, files.begin() + std::min(files.size(), first + kGroup));
            argv.insert(argv.end(), {"-coalesce", "null:"});
            std::vector<std::string> startupArgv{program};
            startupArgv.insert(startupArgv.end(), options.begin(), options.end());
            startupArgv.insert(startupArgv.end(), {tiny, "-coalesce", "null:"});
            const auto full = ExternalRun::run(argv);
            const auto startup = ExternalRun::run(startupArgv);
            if (!full || !startup || full->exitStatus != 0 || startup->exitStatus != 0) {
                state.SkipWithError("convert failed (imagemagick missing?)");
                return;
            }
            seconds += std::max(0.0, full->wallSeconds - startup->wallSeconds);
        }
        state.SetIterationTime(std::max(seconds, 1e-9));
        state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(set.frames);
    }
}

void printRatios(const FigureReporter& figures, const std::vector<FileSet>& sets) {
    for (const FileSet& set : sets) {
        const std::string prefix = "gif/" + set.name + "/";
        const double ours = figures.counter(prefix + "quillora_load_and_compose", "us_per_frame");
        const double slurp = figures.counter(prefix + "giflib_slurp_only", "us_per_frame");
        const double composeOnly = figures.counter(prefix + "quillora_compose_only", "us_per_frame");
        const double pillow = figures.counter(prefix + "pillow_compose", "us_per_frame");
        const double magick = figures.counter(prefix + "imagemagick_coalesce", "us_per_frame");
        std::printf("\nper frame, %s set (%zu files, %lld frames):\n", set.name.c_str(), set.files.size(),
                    static_cast<long long>(set.frames));
        std::printf("  quillora load+compose %.2f us, of which giflib's DGifSlurp alone %.2f us\n", ours, slurp);
        // Composition of a loaded file is ours alone: neither program below can
        // be timed without its decoding, so it is no ratio.
        std::printf("  quillora composition of one loaded file, replayed: %.2f us\n", composeOnly);
        // Both sides decode and compose every frame of the same files.
        if (ours > 0) {
            std::printf("  Pillow      %.2f us -> quillora load+compose %.1fx faster (goal >= 20x)\n", pillow,
                        pillow / ours);
            std::printf("  ImageMagick %.2f us -> quillora load+compose %.1fx faster (goal >= 100x; %s)\n", magick,
                        magick / ours, imageMagickProgram().c_str());
        }
    }
    SpriteBench::printSummary(figures);
}

int64_t countFrames(const std::vector<std::string>& files) {
    int64_t frames = 0;
    for (const std::string& f : files) {
        GIFMovieData movie;
        if (movie.init(f.c_str()))
            frames += movie.imageCount();
        else
            std::fprintf(stderr, "gif bench: cannot load %s: %s\n", f.c_str(), movie.lastError().c_str());
    }
    return frames;
}

// The .gif files of dir, sorted; only ones that load are kept.
std::vector<std::string> gifsIn(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        GIFMovieData probe;
        if (entry.path().extension() == ".gif" && probe.init(entry.path().c_str()))
            files.push_back(entry.path().string());
    }
    if (ec) std::fprintf(stderr, "gif bench: cannot list %s: %s\n", dir.c_str(), ec.message().c_str());
    std::sort(files.begin(), files.end());
    return files;
}

// Takes --gif_dir=DIR out of the arguments before the benchmark library sees them.
std::string takeGifDir(int* argc, char** argv) {
    const std::string flag = "--gif_dir=";
    std::string dir;
    int kept = 0;
    for (int i = 0; i < *argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with(flag))
            dir = arg.substr(flag.size());
        else
            argv[kept++] = argv[i];
    }
    *argc = kept;
    return dir;
}

void registerComparisons(const FileSet& set, const std::string& tiny) {
    const std::string prefix = "gif/" + set.name + "/";
    benchmark::RegisterBenchmark((prefix + "quillora_load_and_compose").c_str(), [&set](benchmark::State& s) {
        loadAndCompose(s, set.files);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "giflib_slurp_only").c_str(), [&set](benchmark::State& s) {
        giflibSlurpOnly(s, set.files);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "quillora_compose_only").c_str(),
                                 [&set](benchmark::State& s) { composeOnly(s, set.files[0]); });
    benchmark::RegisterBenchmark((prefix + "pillow_compose").c_str(),
                                 [&set](benchmark::State& s) { pillow(s, set.files); })
        ->UseManualTime()
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "imagemagick_coalesce").c_str(),
                                 [&set, tiny](benchmark::State& s) { imageMagick(s, set, tiny); })
        ->UseManualTime()
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    const std::string gifDir = takeGifDir(&argc, argv);
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("quillora-gif-bench-" + std::to_string(getpid()))).string();
    std::vector<FileSet> sets;
    sets.push_back({"generated", StrokeAnimation::writeSet(dir, kFiles, kFramesPerFile)});
    const std::vector<std::string> tinySet = StrokeAnimation::writeSet(dir + "/tiny", 1, 1);
    if (sets[0].files.empty() || tinySet.empty()) return 1;
    if (!gifDir.empty()) {
        sets.push_back({"package", gifsIn(gifDir)});
        if (sets.back().files.empty()) {
            std::fprintf(stderr, "gif bench: no loadable .gif in %s\n", gifDir.c_str());
            return 1;
        }
    }
    for (FileSet& set : sets) {
        set.frames = countFrames(set.files);
        registerComparisons(set, tinySet[0]);
    }
    SpriteBench::registerAll(dir);
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printRatios(reporter, sets);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
