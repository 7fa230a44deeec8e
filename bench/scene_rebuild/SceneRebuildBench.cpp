// The dictionary search scene, headless, against the built package: how long
// showing another history entry takes (the path of every step, tile tap and
// hands-free advance: the settings are written and a new instance replaces
// the running one), against the sum of its parts measured alone in the same
// run (dictionary lookup, stroke-order GIF load, label layout), and how far
// the resident memory grows over 1,000 such rebuilds. The settings write of
// the step (one atomic, flushed file write) is timed alone too: it waits for
// the disk, so its share depends on the device under --data_dir.
// Goals: <= 10 ms per rebuild, <= 1.5x its parts, <= 1 MB growth.
//
//   bench_scene_rebuild [--package=DIR] [--data_dir=DIR] [--rebuilds=N] [benchmark flags]

#include "app/ExplanationView.h"
#include "app/GameUtil.h"
#include "catalogue/Keys.h"
#include "data/ResourcesDbSqliteManager.h"
#include "data/SqliteManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Configuration.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "engine/ui/Label.h"
#include "gif/InstantGifData.h"
#include "scenes/search/Game626GameSence.h"

#include "bench/support/BenchFigures.h"
#include "bench/support/HeadlessApp.h"
#include "bench/support/OwnFlags.h"
#include "bench/support/SceneParts.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr float kFrame = 1.0f / 40;
// A history of common characters, each with a stroke-order animation and a
// dictionary row, searched oldest first.
const std::vector<std::string> kSearched = {"永", "山", "水", "火", "木", "日", "月", "人", "口", "手",
                                            "大", "小", "天", "地", "上", "下", "中", "好", "学", "字"};

std::string packageDir = QUILLORA_SCENE_REBUILD_PACKAGE;
std::string dataRoot = "/tmp";
int rebuildCount = 1000;

// Bytes of the heap in use: a leak grows it whatever the allocator does.
long heapInUseKiB() {
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

// The headless app with a user database holding the search history.
class Headless {
public:
    Headless() : app_(packageDir, dataRoot + "/bench-scene-rebuild-XXXXXX", kWidth, kHeight) {
        SqliteManager records(engine::Files::instance().getWritablePath());
        if (records.openOrCreateSqliteDatebase() && records.createTable_searchfont_game626()) {
            for (const auto& character : kSearched)
                ids_.insert(ids_.begin(), records.insertSearchfontReturningId_game626(character));
        }
        records.closeDataBase();
    }

    /// History position k (1-based, newest first): its row id and character.
    int id(int k) const { return ids_.at(static_cast<size_t>(k - 1)); }
    const std::string& font(int k) const { return kSearched.at(kSearched.size() - static_cast<size_t>(k)); }
    int size() const { return static_cast<int>(ids_.size()); }

private:
    bench::HeadlessApp app_;
    std::vector<int> ids_;
};

Headless& headless() {
    static Headless instance;
    return instance;
}

// Runs frames until the fade into the new instance is over.
void finishTransition() {
    auto& director = engine::Director::instance();
    for (int i = 0; i < 100 && (i == 0 || director.isTransitionRunning()); ++i) director.drawFrame(kFrame);
}

void showFirstEntry() {
    auto& director = engine::Director::instance();
    director.runWithScene(Game626GameSence::createScene(1, false, headless().id(1), headless().font(1)));
    director.drawFrame(kFrame);
}

// One step to the next entry, as the next button, a tile and the tick do.
int stepToNext(int k) {
    const int next = k % headless().size() + 1;
    Game626GameSence::changeSence(next, false, headless().id(next), headless().font(next));
    return next;
}

void BM_ChangeSenceRebuild(benchmark::State& state) {
    showFirstEntry();
    int k = 1;
    for (auto _ : state) {
        k = stepToNext(k);
        state.PauseTiming();
        finishTransition();
        state.ResumeTiming();
    }
}

// The three settings of a step, saved as the step saves them.
void BM_SettingsWrite(benchmark::State& state) {
    headless();
    auto& settings = engine::Settings::instance();
    int k = 0;
    for (auto _ : state) {
        k = k % headless().size() + 1;
        engine::Settings::Batch batch(settings);
        settings.setIntegerForKey("itemId_game626", k);
        settings.setIntegerForKey("searchfont_id_game626", headless().id(k));
        settings.setStringForKey("searchfont_font_game626", headless().font(k));
    }
}

void BM_PartDictionaryLookup(benchmark::State& state) {
    headless();
    bench::lookUpInTurn(state, ResourcesDbSqliteManager::kSearchLookupSql, kSearched);
}

void BM_PartGifLoad(benchmark::State& state) {
    headless();
    std::vector<std::string> paths;
    for (const auto& c : kSearched) {
        paths.push_back(engine::Files::instance().fullPathForFilename(catalogue::Keys::strokeGifPath(c)));
    }
    bench::loadGifsInTurn(state, paths);
}

// The labels the scene lays out: the edit box's three, the captions and
// values, the explanation and one tile label per history entry.
void BM_PartLabelLayout(benchmark::State& state) {
    headless();
    const std::string explanation =
        ExplanationView::text(bench::dictionaryContent(ResourcesDbSqliteManager::kSearchLookupSql, "好"));
    for (auto _ : state) {
        std::vector<std::shared_ptr<engine::Label>> labels;
        for (const char* text : {"输入一个字", "", ""})
            labels.push_back(engine::Label::createWithSystemFont(text, "Marker Felt", 40));
        for (const char* text : {"部首：", "笔画：", "拼音："})
            labels.push_back(engine::Label::createWithTTF(text, "fonts/kt.ttf", 40));
        for (const char* text : {"女", "6", "hǎo, hāo, hào"})
            labels.push_back(engine::Label::createWithSystemFont(text, "Arial", 40));
        labels.push_back(engine::Label::createWithSystemFont(explanation, "Arial", 34, engine::Size(560, 0)));
        for (const auto& c : kSearched) labels.push_back(engine::Label::createWithTTF(c, "fonts/kt.ttf", 80));
        benchmark::DoNotOptimize(labels);
    }
}

BENCHMARK(BM_ChangeSenceRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartDictionaryLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartGifLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartLabelLayout)->Unit(benchmark::kMillisecond);

// Growth of the resident memory (and of the heap in use, through `heapGrowth`)
// over `rebuilds` steps to the next entry, each faded in.
long growthOverRebuilds(int rebuilds, long& heapGrowth) {
    showFirstEntry();
    int k = 1;
    const auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            k = stepToNext(k);
            finishTransition();
        }
    };
    step(50); // caches (fonts, textures of the frame) settle first
    const long before = bench::residentKiB();
    const long heapBefore = heapInUseKiB();
    step(rebuilds);
    heapGrowth = heapInUseKiB() - heapBefore;
    return bench::residentKiB() - before;
}

void parseOwnFlags(int& argc, char** argv) {
    bench::takeOwnFlags(argc, argv,
                        {{"--package=", [](const char* v) { packageDir = v; }},
                         {"--rebuilds=", [](const char* v) { rebuildCount = std::max(1, std::atoi(v)); }},
                         {"--data_dir=", [](const char* v) { dataRoot = v; }}});
}

} // namespace

int main(int argc, char** argv) {
    parseOwnFlags(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!std::filesystem::exists(packageDir + "/zidian_v3.db3")) {
        std::fprintf(stderr, "bench_scene_rebuild: no package at %s (use --package=DIR)\n", packageDir.c_str());
        return 1;
    }
    if (headless().size() != static_cast<int>(kSearched.size())) {
        std::fprintf(stderr, "bench_scene_rebuild: cannot write the search history\n");
        return 1;
    }
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto get = [&](const char* name) { return reporter.time(name); };
    const double rebuild = get("BM_ChangeSenceRebuild");
    const double parts = get("BM_PartDictionaryLookup") + get("BM_PartGifLoad") + get("BM_PartLabelLayout");
    const double write = get("BM_SettingsWrite");
    if (rebuild > 0 && parts > 0) {
        std::printf("\nsearch scene rebuild on another entry %.2f ms (goal <= 10 ms: %s), of which the settings"
                    " write in %s takes %.2f ms alone\n",
                    rebuild, rebuild <= 10 ? "met" : "MISSED", dataRoot.c_str(), write);
        std::printf("ratio rebuild / (dictionary + GIF + labels = %.2f ms): %.2fx (goal <= 1.5x: %s)\n", parts,
                    rebuild / parts, rebuild / parts <= 1.5 ? "met" : "MISSED");
        std::printf("without the settings write: %.2f ms, %.2fx\n", rebuild - write, (rebuild - write) / parts);
    }
    long heapGrowth = 0;
    const long growth = growthOverRebuilds(rebuildCount, heapGrowth);
    std::printf("resident growth over %d rebuilds: %ld KiB (goal <= 1024 KiB: %s); heap in use: %+ld KiB\n",
                rebuildCount, growth, growth <= 1024 ? "met" : "MISSED", heapGrowth);
    benchmark::Shutdown();
    return 0;
}
