// The character study scene, headless, against the built package: how long
// building it takes, how long the move to the next character takes against
// the sum of its parts measured alone in the same run (dictionary lookup,
// stroke-order GIF load, label layout), and how far the resident memory grows
// over 1,000 rebuilds and over 8 hours of virtual-time hands-free study.
// Goals: <= 10 ms per build, rebuild <= 1.5x its parts, <= 2 MB growth.
//
//   bench_study [--package=DIR] [--autoplay_hours=H] [benchmark flags]

#include "app/Catalogue.h"
#include "app/ExplanationView.h"
#include "data/ResourcesDbSqliteManager.h"
#include "data/SqliteManager.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Configuration.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "engine/ui/Label.h"
#include "gif/InstantGifData.h"
#include "scenes/textbook/GameSence560.h"

#include "bench/support/BenchFigures.h"
#include "bench/support/HeadlessApp.h"
#include "bench/support/OwnFlags.h"
#include "bench/support/SceneParts.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr float kFrame = 1.0f / 40;
constexpr float kAutoplayFrame = 0.25f;
// Book 3, recognise table, lesson 2: the lesson the scene tests study too.
constexpr int kBook = 3;
constexpr int kType = 1;
constexpr int kLesson = 2;

std::string packageDir = QUILLORA_STUDY_BENCH_PACKAGE;
double autoplayHours = 8;

// The headless app with a user database holding its favourites table.
class Headless {
public:
    Headless() : app_(packageDir, "/tmp/bench-study-XXXXXX", kWidth, kHeight) {
        SqliteManager records(engine::Files::instance().getWritablePath());
        if (records.openOrCreateSqliteDatebase()) records.createTable_likefont_game560();
        records.closeDataBase();
    }

private:
    bench::HeadlessApp app_;
};

Headless& headless() {
    static Headless instance;
    return instance;
}

int lessonSize() {
    static const int size = Catalogue::fromCache().characterCount(kBook, kType, kLesson);
    return size;
}

std::vector<std::string> lessonCharacters() {
    std::vector<std::string> result;
    for (const auto& c : Catalogue::fromCache().characters(kBook, kType, kLesson)) result.push_back(c.text);
    return result;
}

void BM_StudySceneBuild(benchmark::State& state) {
    headless();
    for (auto _ : state) {
        auto scene = GameSence560::createScene(kBook, kType, kLesson, 4, false);
        benchmark::DoNotOptimize(scene);
    }
}

// Next character: the new instance is built and replaces the running one
// (without the slide, whose frames are drawing, not building).
void BM_NextCharacterRebuild(benchmark::State& state) {
    headless();
    auto& director = engine::Director::instance();
    director.runWithScene(GameSence560::createScene(kBook, kType, kLesson, 1, false));
    director.drawFrame(kFrame);
    int font = 1;
    for (auto _ : state) {
        font = font % std::max(1, lessonSize()) + 1;
        director.replaceScene(GameSence560::createScene(kBook, kType, kLesson, font, false));
        state.PauseTiming();
        director.drawFrame(kFrame);
        state.ResumeTiming();
    }
}

void BM_PartDictionaryLookup(benchmark::State& state) {
    headless();
    bench::lookUpInTurn(state, ResourcesDbSqliteManager::kStudyLookupSql, lessonCharacters());
}

void BM_PartGifLoad(benchmark::State& state) {
    headless();
    std::vector<std::string> paths;
    for (const auto& c : lessonCharacters())
        paths.push_back(engine::Files::instance().fullPathForFilename(Catalogue::strokeGifPath(c)));
    bench::loadGifsInTurn(state, paths);
}

// The labels the scene lays out: header, pinyin, captions and data, the
// explanation and one card label per character of the lesson.
void BM_PartLabelLayout(benchmark::State& state) {
    headless();
    const Catalogue catalogue = Catalogue::fromCache();
    const auto characters = lessonCharacters();
    const std::string explanation =
        ExplanationView::text(bench::dictionaryContent(ResourcesDbSqliteManager::kStudyLookupSql, characters.at(3)));
    using Field = Catalogue::Field;
    const auto entry = [&](Field f) { return catalogue.entry(f, kBook, kType, kLesson, 4); };
    for (auto _ : state) {
        std::vector<std::shared_ptr<engine::Label>> labels;
        labels.push_back(engine::Label::createWithSystemFont("二年级上册 - 识字表", "Arial", 28));
        labels.push_back(engine::Label::createWithSystemFont(catalogue.lessonName(kBook, kType, kLesson), "Arial", 28));
        labels.push_back(engine::Label::createWithTTF(entry(Field::Pinyin), "fonts/huawenyuanti.ttf", 100));
        for (const auto& text : {std::string("部首："), entry(Field::Radical), std::string("笔画："),
                                 entry(Field::Strokes), std::string("组词："), entry(Field::Words)})
            labels.push_back(engine::Label::createWithSystemFont(text, "Arial", 34));
        labels.push_back(engine::Label::createWithSystemFont(explanation, "Arial", 34, engine::Size(620, 0)));
        for (const auto& c : characters) labels.push_back(engine::Label::createWithTTF(c, "fonts/kt.ttf", 80));
        benchmark::DoNotOptimize(labels);
    }
}

BENCHMARK(BM_StudySceneBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextCharacterRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartDictionaryLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartGifLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartLabelLayout)->Unit(benchmark::kMillisecond);

// Resident memory after `rebuilds` moves to the next character, each drawn.
long growthOverRebuilds(int rebuilds) {
    auto& director = engine::Director::instance();
    director.runWithScene(GameSence560::createScene(kBook, kType, kLesson, 1, false));
    director.drawFrame(kFrame);
    const auto step = [&](int n) {
        for (int i = 0, font = 1; i < n; ++i) {
            font = font % std::max(1, lessonSize()) + 1;
            director.replaceScene(GameSence560::createScene(kBook, kType, kLesson, font, false));
            director.drawFrame(kFrame);
        }
    };
    step(50); // caches (fonts, textures of the frame) settle first
    const long before = bench::residentKiB();
    step(rebuilds);
    return bench::residentKiB() - before;
}

// Hands-free study left running, every frame updated and drawn; frames of
// 0.25 s of virtual time keep 8 hours within minutes (the one-second tick,
// the transitions and the animation all still advance by time). Returns the
// growth and the number of characters shown.
long growthOverAutoplay(double hours, long& charactersShown) {
    auto& director = engine::Director::instance();
    engine::Settings::instance().setIntegerForKey("game560_autoplay_type", 1);
    engine::Settings::instance().setIntegerForKey("game560_autoplay_changetime", 5);
    director.runWithScene(GameSence560::createScene(kBook, kType, 1, 1, true));
    const long frames = static_cast<long>(hours * 3600 / kAutoplayFrame);
    const long warmUp = static_cast<long>(120 / kAutoplayFrame);
    long before = 0;
    const engine::Scene* last = nullptr;
    charactersShown = 0;
    for (long frame = 0; frame < frames; ++frame) {
        if (frame == warmUp) before = bench::residentKiB();
        director.drawFrame(kAutoplayFrame);
        if (!director.isTransitionRunning() && director.getRunningScene() != last) {
            last = director.getRunningScene();
            ++charactersShown;
        }
    }
    return bench::residentKiB() - before;
}

void parseOwnFlags(int& argc, char** argv) {
    bench::takeOwnFlags(argc, argv,
                        {{"--package=", [](const char* v) { packageDir = v; }},
                         {"--autoplay_hours=", [](const char* v) { autoplayHours = std::atof(v); }}});
}

} // namespace

int main(int argc, char** argv) {
    parseOwnFlags(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!std::filesystem::exists(packageDir + "/books.plist")) {
        std::fprintf(stderr, "bench_study: no package at %s (use --package=DIR)\n", packageDir.c_str());
        return 1;
    }
    headless();
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto get = [&](const char* name) { return reporter.time(name); };
    const double build = get("BM_StudySceneBuild");
    const double rebuild = get("BM_NextCharacterRebuild");
    const double parts = get("BM_PartDictionaryLookup") + get("BM_PartGifLoad") + get("BM_PartLabelLayout");
    if (build > 0 && rebuild > 0 && parts > 0) {
        std::printf("\nstudy scene build %.2f ms (goal <= 10 ms: %s)\n", build, build <= 10 ? "met" : "MISSED");
        std::printf("next-character rebuild %.2f ms (goal <= 10 ms: %s)\n", rebuild, rebuild <= 10 ? "met" : "MISSED");
        std::printf("ratio rebuild / (dictionary + GIF + labels = %.2f ms): %.2fx (goal <= 1.5x: %s)\n", parts,
                    rebuild / parts, rebuild / parts <= 1.5 ? "met" : "MISSED");
    }
    const long rebuildGrowth = growthOverRebuilds(1000);
    std::printf("resident growth over 1000 rebuilds: %ld KiB (goal <= 2048 KiB: %s)\n", rebuildGrowth,
                rebuildGrowth <= 2048 ? "met" : "MISSED");
    if (autoplayHours > 0) {
        long shown = 0;
        const long autoplayGrowth = growthOverAutoplay(autoplayHours, shown);
        std::printf(
            "resident growth over %.1f h of virtual autoplay (%ld characters): %ld KiB (goal <= 2048 KiB: %s)\n",
            autoplayHours, shown, autoplayGrowth, autoplayGrowth <= 2048 ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
