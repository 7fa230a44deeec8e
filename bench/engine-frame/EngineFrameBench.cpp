// One frame of a menu-like scene (full-window background, 30 translucent
// sprites, a few labels) drawn by the engine, against the same textures
// copied straight to the renderer with SDL in the same run.
// Goal: engine frame <= 1.25x the bare SDL copies.

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kSprites = 30;

engine::SurfacePtr solid(int w, int h, Uint8 alpha) {
    engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 200, 120, 40, alpha));
    return s;
}

struct Fixture {
    engine::SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    std::shared_ptr<engine::Texture> background = engine::Texture::createWithSurface(solid(kWidth, kHeight, 255), "bg");
    std::shared_ptr<engine::Texture> sprite = engine::Texture::createWithSurface(solid(100, 100, 180), "sprite");

    Fixture() { engine::Director::instance().setRenderer(renderer, engine::Size(kWidth, kHeight)); }
    ~Fixture() {
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr, engine::Size(kWidth, kHeight));
        SDL_DestroyRenderer(renderer);
    }
    static engine::Vec2 spot(int i) { return {60.0f + (i % 10) * 70.0f, 80.0f + (i / 10) * 120.0f}; }
};

double bareSeconds = 0;
double engineSeconds = 0;

void BareSdlCopies(benchmark::State& state) {
    Fixture f;
    SDL_Texture* bg = f.background->getSdlTexture(f.renderer);
    SDL_Texture* sp = f.sprite->getSdlTexture(f.renderer);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(f.renderer, 0, 0, 0, 255);
        SDL_RenderClear(f.renderer);
        SDL_RenderCopy(f.renderer, bg, nullptr, nullptr);
        for (int i = 0; i < kSprites; ++i) {
            const engine::Vec2 p = Fixture::spot(i);
            const SDL_Rect dst{static_cast<int>(p.x) - 50, kHeight - static_cast<int>(p.y) - 50, 100, 100};
            SDL_RenderCopy(f.renderer, sp, nullptr, &dst);
        }
    }
}

void EngineFrame(benchmark::State& state) {
    Fixture f;
    auto scene = engine::Scene::create();
    auto bg = engine::Sprite::createWithTexture(f.background);
    bg->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    scene->addChild(bg, -1);
    for (int i = 0; i < kSprites; ++i) {
        auto s = engine::Sprite::createWithTexture(f.sprite);
        s->setPosition(Fixture::spot(i));
        scene->addChild(s);
    }
    for (int i = 0; i < 4; ++i) {
        auto label = engine::Label::createWithSystemFont("汉字 text", "Arial", 24);
        label->setPosition(400, 60.0f + i * 100);
        scene->addChild(label, 1);
    }
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().drawFrame(1.0f / 40);  // first frame uploads the textures
    for (auto _ : state) engine::Director::instance().drawFrame(1.0f / 40);
}

// Keeps each run's mean time per frame for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
            if (run.benchmark_name().rfind("BareSdlCopies", 0) == 0) bareSeconds = perIteration;
            if (run.benchmark_name().rfind("EngineFrame", 0) == 0) engineSeconds = perIteration;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(BareSdlCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (bareSeconds > 0 && engineSeconds > 0) {
        std::printf("engine frame ratio engine/bare = %.2f (goal <= 1.25)\n", engineSeconds / bareSeconds);
    }
    return 0;
}
