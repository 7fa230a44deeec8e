// The writing pad: a 300-point stroke stamped into the render texture the way
// the writing screens do it (one brush stamp per point, a begin and an end
// per finger move), and saving a full-window sheet through the render texture
// (read back, PNG encoded and written on a worker through a temporary file,
// completion on the main thread), against a plain libpng write of the same
// pixels to a file, flushed to disk as the sheet is, in the same run (once
// with libpng's defaults, once with the sheet's fast settings).
// Goals: the stroke <= 2 ms; the sheet save <= 1.2x the plain write.

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/Files.h"
#include "engine/ui/Sprite.h"

#include "bench/support/SoftwareWindow.h"

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kStrokePoints = 300;
constexpr int kPointsPerMove = 10;

struct Fixture {
    bench::SoftwareWindow window{kWidth, kHeight};
    std::string dir;
    std::shared_ptr<engine::RenderTexture> canvas;
    std::shared_ptr<engine::Sprite> brush;

    Fixture() {
        // QUILLORA_BENCH_DIR picks the file system (a disk, or tmpfs to leave out the syncs' cost).
        const char* base = std::getenv("QUILLORA_BENCH_DIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/bench-pad-XXXXXX";
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
        engine::Files::instance().setWritablePath(dir);
        canvas = engine::RenderTexture::create(kWidth, kHeight);
        // The screens resample the tip once to the size it is stamped at (a quarter).
        brush = engine::Sprite::createWithTexture(
            engine::Director::instance().getTextureCache()->addImage(brushImage().resized(14, 14), "point_black.png"));
    }
    ~Fixture() {
        canvas.reset();
        brush.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // A 56 x 56 black dot with a soft rim, like the package's brush.
    static engine::Image brushImage() {
        std::vector<uint8_t> rgba(56 * 56 * 4, 0);
        for (int y = 0; y < 56; ++y) {
            for (int x = 0; x < 56; ++x) {
                const float r = std::hypot(x - 27.5f, y - 27.5f) / 28.0f;
                const float alpha = r < 0.93f ? 1.0f : r < 1.0f ? (1.0f - r) / 0.07f : 0.0f;
                rgba[(y * 56 + x) * 4 + 3] = static_cast<uint8_t>(alpha * 255);
            }
        }
        engine::Image image;
        image.initWithRawData(rgba.data(), rgba.size(), 56, 56);
        return image;
    }

    // A stroke of kStrokePoints one-point steps along a curve, stamped move by move.
    void stroke() {
        for (int move = 0; move < kStrokePoints / kPointsPerMove; ++move) {
            canvas->begin();
            for (int i = 0; i < kPointsPerMove; ++i) {
                const float t = static_cast<float>(move * kPointsPerMove + i);
                brush->setPosition(engine::Vec2(std::round(450 + t), std::round(240 + 80 * std::sin(t / 60))));
                canvas->drawNode(*brush);
            }
            canvas->end();
        }
    }
};

// libpng straight to a file (its defaults, or the sheet's fast settings),
// then flushed to disk.
bool plainPngWrite(const engine::Image& image, const std::string& path, bool fast) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (fast) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 1);
    }
    png_write_info(png, info);
    const uint8_t* pixels = image.getData().data();
    for (int y = 0; y < kHeight; ++y) png_write_row(png, const_cast<png_bytep>(pixels + y * kWidth * 4));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fflush(file);
    ::fsync(::fileno(file));
    return std::fclose(file) == 0;
}

double plainSeconds = 0;
double plainFastSeconds = 0;
double saveSeconds = 0;

void Stroke300Points(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        state.PauseTiming();
        f.canvas->clear(engine::Color4B(0, 0, 0, 0));
        state.ResumeTiming();
        f.stroke();
    }
}

void plainWrites(benchmark::State& state, bool fast) {
    Fixture f;
    f.stroke();
    const engine::Image image = f.canvas->newImage();
    const std::string path = f.dir + "/plain.png";
    for (auto _ : state) {
        if (!plainPngWrite(image, path, fast)) state.SkipWithError("plain write failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void PlainLibpngWrite(benchmark::State& state) {
    plainWrites(state, false);
}

void PlainLibpngWriteFastSettings(benchmark::State& state) {
    plainWrites(state, true);
}

void SaveSheet(benchmark::State& state) {
    Fixture f;
    f.stroke();
    for (auto _ : state) {
        bool saved = false;
        f.canvas->saveToFile("image_1_1.png", [&saved](bool ok, const std::string&) { saved = ok; });
        f.canvas->waitForSave();
        engine::Director::instance().getScheduler()->drainMainThreadQueue();
        if (!saved) state.SkipWithError("sheet save failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(f.dir + "/image_1_1.png"));
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
            const std::string name = run.benchmark_name();
            if (name.rfind("PlainLibpngWrite/", 0) == 0) plainSeconds = perIteration;
            if (name.rfind("PlainLibpngWriteFastSettings", 0) == 0) plainFastSeconds = perIteration;
            if (name.rfind("SaveSheet", 0) == 0) saveSeconds = perIteration;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(Stroke300Points)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLibpngWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainLibpngWriteFastSettings)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (plainSeconds > 0 && saveSeconds > 0) {
        std::printf("sheet save ratio save/plain = %.2f (goal <= 1.2)\n", saveSeconds / plainSeconds);
    }
    if (plainFastSeconds > 0 && saveSeconds > 0) {
        // The same encoder settings on both sides: what the read-back, the
        // worker and the temporary file with its rename cost.
        std::printf("sheet save ratio save/plain with the same settings = %.2f\n", saveSeconds / plainFastSeconds);
    }
    return 0;
}
