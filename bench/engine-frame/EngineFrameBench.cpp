// One frame of a menu-like scene (full-window background, 30 translucent
// sprites, four labels) drawn by the engine, against the least a bare SDL
// program must do to draw the same frame: the same textures, the labels'
// own included, copied straight to the renderer. A second case turns every
// sprite (the engine draws them as two triangles, the bare side with
// SDL_RenderCopyEx). The two sides run in alternating blocks of frames, the
// first side changing every block, so a change in machine load touches both
// alike; medians of the block times decide the ratios.
// Goal: engine frame <= 1.25x the bare SDL copies.

#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kSprites = 30;
constexpr int kLabels = 4;
constexpr int kFramesPerBlock = 10;
constexpr int kBlocks = 60;

engine::SurfacePtr solid(int w, int h, SDL_Color color) {
    engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
    return s;
}

engine::Vec2 spot(int i) {
    return {60.0f + (i % 10) * 70.0f, 80.0f + (i / 10) * 120.0f};
}
float turn(int i, bool rotated) {
    return rotated ? 15.0f + 11.0f * static_cast<float>(i) : 0.0f;
}

// One texture copy of the bare frame, in window pixels (y down).
struct Copy {
    SDL_Texture* texture = nullptr;
    SDL_FRect dst{};
    double angle = 0;
};

SDL_FRect windowRect(const engine::Rect& box) {
    return {box.getMinX(), kHeight - box.getMaxY(), box.size.width, box.size.height};
}

bool visiblyDifferent(uint32_t a, uint32_t b) {
    constexpr int kRoundingSteps = 4;
    for (int shift = 0; shift < 32; shift += 8) {
        const int channelA = static_cast<int>((a >> shift) & 0xFF), channelB = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(channelA - channelB) > kRoundingSteps) return true;
    }
    return false;
}

// The scene the engine draws and the copies that draw the same frame bare.
class MenuFrame {
public:
    explicit MenuFrame(bool rotated) : rotated_(rotated) {
        engine::Director::instance().setRenderer(renderer_, engine::Size(kWidth, kHeight));
        auto scene = engine::Scene::create();
        auto bg = engine::Sprite::createWithTexture(background_);
        bg->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        scene->addChild(bg, -1);
        for (int i = 0; i < kSprites; ++i) {
            auto s = engine::Sprite::createWithTexture(sprite_);
            s->setPosition(spot(i));
            s->setRotation(turn(i, rotated));
            scene->addChild(s);
        }
        for (int i = 0; i < kLabels; ++i) {
            auto label = engine::Label::createWithSystemFont("汉字 text", "Arial", 24);
            label->setPosition(400, 60.0f + static_cast<float>(i) * 100);
            scene->addChild(label, 1);
            labels_.push_back(label);
        }
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().drawFrame(1.0f / 40); // uploads the textures, lays out the labels
        collectBareCopies();
    }
    ~MenuFrame() {
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr, engine::Size(kWidth, kHeight));
        // Every texture goes before the renderer that owns its pixels.
        copies_.clear();
        labels_.clear();
        background_.reset();
        sprite_.reset();
        SDL_DestroyRenderer(renderer_);
    }
    MenuFrame(const MenuFrame&) = delete;
    MenuFrame& operator=(const MenuFrame&) = delete;

    void drawEngine() { engine::Director::instance().drawFrame(1.0f / 40); }

    void drawBare() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Copy& copy : copies_) {
            if (copy.angle == 0) {
                SDL_RenderCopyF(renderer_, copy.texture, nullptr, &copy.dst);
            } else {
                SDL_RenderCopyExF(renderer_, copy.texture, nullptr, &copy.dst, copy.angle, nullptr, SDL_FLIP_NONE);
            }
        }
    }

    /// Share of the window's pixels that differ visibly (a channel off by more
    /// than a rounding step) between the two sides' frames, in percent: what
    /// shows that both draw the same picture.
    double differingPixelsPercent() {
        drawEngine();
        const auto* pixels = static_cast<const uint32_t*>(target_->pixels);
        const std::vector<uint32_t> engineFrame(pixels, pixels + kWidth * kHeight);
        drawBare();
        size_t differing = 0;
        for (size_t i = 0; i < engineFrame.size(); ++i)
            differing += visiblyDifferent(engineFrame[i], pixels[i]) ? 1 : 0;
        return 100.0 * static_cast<double>(differing) / static_cast<double>(engineFrame.size());
    }

private:
    void collectBareCopies() {
        copies_.push_back({background_->getSdlTexture(renderer_), SDL_FRect{0, 0, kWidth, kHeight}, 0});
        SDL_Texture* sp = sprite_->getSdlTexture(renderer_);
        for (int i = 0; i < kSprites; ++i) {
            const engine::Vec2 p = spot(i);
            const SDL_FRect dst{p.x - 50, kHeight - p.y - 50, 100, 100};
            copies_.push_back({sp, dst, turn(i, rotated_)});
        }
        for (const auto& label : labels_) {
            const auto& texture = label->getTexture();
            if (!texture) continue;
            copies_.push_back({texture->getSdlTexture(renderer_), windowRect(label->getBoundingBox()), 0});
        }
    }

    bool rotated_;
    engine::SurfacePtr target_{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)};
    SDL_Renderer* renderer_ = SDL_CreateSoftwareRenderer(target_.get());
    std::shared_ptr<engine::Texture> background_ =
        engine::Texture::createWithSurface(solid(kWidth, kHeight, {200, 120, 40, 255}), "bg");
    std::shared_ptr<engine::Texture> sprite_ =
        engine::Texture::createWithSurface(solid(100, 100, {40, 120, 200, 180}), "sprite");
    std::vector<std::shared_ptr<engine::Label>> labels_;
    std::vector<Copy> copies_;
};

template <typename Draw>
double secondsPerFrame(Draw draw) {
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFramesPerBlock; ++f) draw();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / kFramesPerBlock;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

struct Figures {
    double bareMs = 0;
    double engineMs = 0;
};
std::map<std::string, Figures> figures;

void alternatingBlocks(benchmark::State& state, const std::string& name, bool rotated) {
    MenuFrame frame(rotated);
    state.counters["differing_pixels_pct"] = frame.differingPixelsPercent();
    std::vector<double> bare, engineSide;
    bool bareFirst = true;
    for (auto _ : state) {
        double bareSeconds = 0, engineSeconds = 0;
        if (bareFirst) {
            bareSeconds = secondsPerFrame([&] { frame.drawBare(); });
            engineSeconds = secondsPerFrame([&] { frame.drawEngine(); });
        } else {
            engineSeconds = secondsPerFrame([&] { frame.drawEngine(); });
            bareSeconds = secondsPerFrame([&] { frame.drawBare(); });
        }
        bareFirst = !bareFirst;
        bare.push_back(bareSeconds);
        engineSide.push_back(engineSeconds);
        state.SetIterationTime(engineSeconds);
    }
    Figures& f = figures[name];
    f.bareMs = median(bare) * 1e3;
    f.engineMs = median(engineSide) * 1e3;
    state.counters["bare_ms"] = f.bareMs;
    state.counters["engine_ms"] = f.engineMs;
    state.counters["ratio"] = f.engineMs / f.bareMs;
}

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    for (const bool rotated : {false, true}) {
        const std::string name = rotated ? "MenuFrame/rotated_sprites" : "MenuFrame/upright_sprites";
        benchmark::RegisterBenchmark(name.c_str(),
                                     [name, rotated](benchmark::State& s) { alternatingBlocks(s, name, rotated); })
            ->UseManualTime()
            ->Iterations(kBlocks)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, f] : figures) {
        if (f.bareMs <= 0) continue;
        std::printf("%s: bare %.3f ms, engine %.3f ms per frame, ratio engine/bare = %.2f (goal <= 1.25)\n",
                    name.c_str(), f.bareMs, f.engineMs, f.engineMs / f.bareMs);
    }
    return 0;
}
