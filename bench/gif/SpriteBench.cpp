/*
 * Measures a playing sprite inside a running scene: four benchmarks are registered over two
 * generated animations, and their recorded figures are later printed as a summary. Registration
 * has to come before the run and printing after it. The two halves share nothing but the benchmark
 * names, so a name changed on one side only prints as zeros. Each sprite benchmark builds its own
 * Stage, which points the one shared Director at its renderer and detaches it at the end, so two
 * Stages must not overlap.
 */
#include "bench/gif/SpriteBench.h"

#include "bench/gif/FigureReporter.h"
#include "bench/gif/StrokeAnimation.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "gif/GIFMovieData.h"
#include "gif/InstantGifData.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRssFrameChanges = 10000;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// A running scene drawn by SDL's software renderer into an 800 x 480 surface.
class Stage {
public:
    // A failed surface or renderer does not stop construction: the scene is started either way, so
    // callers check ready() before they measure.
    Stage()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr) {
        engine::Director& director = engine::Director::instance();
        if (renderer_) director.setRenderer(renderer_.get(), engine::Size{800, 480});
        scene_ = engine::Scene::create();
        director.runWithScene(scene_);
        director.drawFrame(0);
    }
    // This body runs before the members are destroyed, so the Director lets go of the raw renderer
    // pointer while the renderer still exists.
    ~Stage() {
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr, engine::Size{800, 480});
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    bool ready() const { return renderer_ != nullptr; }
    engine::Scene& scene() { return *scene_; }

private:
    // Declaration order matters: the renderer draws into the surface, so it is made after it.
    // Destruction runs in reverse, releasing the scene first, then the renderer, then the surface.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::shared_ptr<engine::Scene> scene_;
};

// The second field of statm is the resident set in pages. With 4096-byte pages, 2500 pages give
// 2500 * 4 = 10000 kB. An unreadable file gives 0.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void appendTimeBaseline(benchmark::State& state, const std::string& file) {
    GIFMovieData movie;
    if (!movie.init(file.c_str())) {
        state.SkipWithError("cannot load");
        return;
    }
    // The first bitmap is requested before the loop, so its cost stays out of the timing. Each
    // iteration then adds 1 ms, the same step idleTick gives the sprite, which makes the two times
    // comparable as a ratio.
    movie.setTime(0);
    movie.bitmap();
    for (auto _ : state) benchmark::DoNotOptimize(movie.appendTime(1));
}

// Ticks an animation by `tickSeconds` per engine frame and counts how often
// the sprite's texture changed, i.e. how many frames were uploaded.
void tickAndCountUploads(benchmark::State& state, const std::string& file, float tickSeconds) {
    // The stage is declared before the sprite so that this reference to the sprite goes away while
    // the renderer is still alive.
    Stage stage;
    auto sprite = InstantGifData::create(file.c_str());
    if (!stage.ready() || !sprite) {
        state.SkipWithError("cannot set up the sprite");
        return;
    }
    stage.scene().addChild(sprite);
    // The pointer is only compared, never dereferenced, so it may outlive the texture it came
    // from.
    const engine::Texture* shown = sprite->getTexture().get();
    int64_t uploads = 0;
    for (auto _ : state) {
        sprite->update(tickSeconds);
        if (sprite->getTexture().get() != shown) {
            shown = sprite->getTexture().get();
            ++uploads;
        }
    }
    state.counters["uploads_per_tick"] =
        static_cast<double>(uploads) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

// Ticks of 1 ms inside frames of 655 s: the frame almost never changes.
void idleTick(benchmark::State& state, const std::string& file) {
    tickAndCountUploads(state, file, 0.001f);
}

// Ticks of 51 ms on 50 ms frames: every tick composes and uploads a frame
// (but on the one-second hold of the last frame).
void changeTick(benchmark::State& state, const std::string& file) {
    // The extra millisecond leaves room for rounding: a step that came out just under 50 ms could
    // end inside the same frame.
    tickAndCountUploads(state, file, 0.051f);
}

// 10,000 frame changes, each drawn, keeping a weak reference to every texture shown.
void longPlayback(benchmark::State& state, const std::string& file) {
    Stage stage;
    auto sprite = InstantGifData::create(file.c_str());
    if (!stage.ready() || !sprite) {
        state.SkipWithError("cannot set up the sprite");
        return;
    }
    stage.scene().addChild(sprite);
    for (auto _ : state) {
        std::vector<std::weak_ptr<engine::Texture>> shown;
        // Reserved before the first memory reading, so the vector does not reallocate between the
        // two readings.
        shown.reserve(kRssFrameChanges);
        // Warm up one loop so the allocator's working set is in place.
        for (int i = 0; i < 48; ++i) sprite->update(0.05f), engine::Director::instance().render();
        const long rssBefore = residentKb();
        int changes = 0;
        // Counts texture changes, not updates: the hold on the last frame just takes more passes.
        // The animation must keep changing its texture for this loop to end.
        while (changes < kRssFrameChanges) {
            const engine::Texture* before = sprite->getTexture().get();
            sprite->update(0.05f);
            engine::Director::instance().render();
            if (sprite->getTexture().get() != before) {
                shown.push_back(sprite->getTexture());
                ++changes;
            }
        }
        const long rssAfter = residentKb();
        int live = 0;
        // Weak references keep no texture alive, so whatever is still live here is owned
        // elsewhere. A texture recorded twice counts twice.
        for (const auto& t : shown) live += t.expired() ? 0 : 1;
        state.counters["rss_before_kb"] = static_cast<double>(rssBefore);
        state.counters["rss_after_kb"] = static_cast<double>(rssAfter);
        state.counters["frame_changes"] = changes;
        state.counters["live_textures"] = live;
    }
}

} // namespace

void SpriteBench::registerAll(const std::string& dir) {
    // The benchmark lambdas capture nothing and read these lists when they run, after this
    // function has returned, hence the static storage.
    static std::vector<std::string> idleFiles;
    static std::vector<std::string> playFiles;
    // Delays are in hundredths of a second: 65535, the most a GIF's 16-bit delay field holds, is
    // 655.35 s, and 5 is 50 ms.
    idleFiles = StrokeAnimation::writeSet(dir + "/idle", 1, 48, 65535);
    playFiles = StrokeAnimation::writeSet(dir + "/play", 1, 48, 5);
    if (idleFiles.empty() || playFiles.empty()) return;
    benchmark::RegisterBenchmark("gif/movie_append_time_baseline",
                                 [](benchmark::State& s) { appendTimeBaseline(s, idleFiles[0]); });
    benchmark::RegisterBenchmark("gif/sprite_tick_same_frame", [](benchmark::State& s) { idleTick(s, idleFiles[0]); });
    benchmark::RegisterBenchmark("gif/sprite_tick_new_frame", [](benchmark::State& s) {
        changeTick(s, playFiles[0]);
    })->Unit(benchmark::kMicrosecond);
    // One iteration already holds all the frame changes; without the fixed count the library could
    // repeat the whole playback. It also adds a suffix to the reported name, which the lookup by
    // prefix tolerates.
    benchmark::RegisterBenchmark("gif/sprite_10000_frame_changes_rss",
                                 [](benchmark::State& s) { longPlayback(s, playFiles[0]); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

void SpriteBench::printSummary(const FigureReporter& figures) {
    const double baseline = figures.nsPerIteration("gif/movie_append_time_baseline");
    const double idle = figures.nsPerIteration("gif/sprite_tick_same_frame");
    std::printf("playing sprite, per engine frame:\n");
    // Seven decimals because one upload in about 655350 ticks is only 0.0000015 per tick.
    std::printf("  same frame: %.1f ns (bare appendTime %.1f ns, ratio %.2f), uploads per tick %.7f\n", idle, baseline,
                baseline > 0 ? idle / baseline : 0.0,
                figures.counter("gif/sprite_tick_same_frame", "uploads_per_tick"));
    const double changeUs = figures.nsPerIteration("gif/sprite_tick_new_frame") / 1000;
    const double uploads = figures.counter("gif/sprite_tick_new_frame", "uploads_per_tick");
    // Ticks that upload nothing are charged to those that do: 70 us per tick at 0.70 uploads per
    // tick is 100 us per upload.
    std::printf("  new frame:  %.2f us per tick, uploads per tick %.2f, %.2f us per upload\n", changeUs, uploads,
                uploads > 0 ? changeUs / uploads : 0.0);
    const char* rss = "gif/sprite_10000_frame_changes_rss";
    std::printf("  after %.0f frame changes (each drawn): RSS %.0f kB -> %.0f kB, live textures %.0f\n",
                figures.counter(rss, "frame_changes"), figures.counter(rss, "rss_before_kb"),
                figures.counter(rss, "rss_after_kb"), figures.counter(rss, "live_textures"));
}
