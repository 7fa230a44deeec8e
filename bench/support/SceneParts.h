#pragma once
// The parts a scene's build is measured against, each alone: the dictionary
// lookup as a scene makes it and the stroke-order GIF load, one per iteration
// over a list in turn; and the dictionary text a scene lays out.

#include "data/ResourcesDbSqliteManager.h"
#include "gif/InstantGifData.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

/// One lookup per iteration: a manager opened, queried with `sql` for the next of `characters`, closed.
inline void lookUpInTurn(benchmark::State& state, const char* sql, const std::vector<std::string>& characters) {
    size_t i = 0;
    for (auto _ : state) {
        ResourcesDbSqliteManager dictionary(engine::Files::instance().getWritablePath());
        if (dictionary.openSqliteDatebase(ResourcesDbSqliteManager::kFileName))
            benchmark::DoNotOptimize(dictionary.searchData(sql, {characters[i++ % characters.size()]}));
        dictionary.closeDataBase();
    }
}

/// One GIF decoded per iteration, the next of `paths`; a GIF that does not load ends the run with an error.
inline void loadGifsInTurn(benchmark::State& state, const std::vector<std::string>& paths) {
    size_t i = 0;
    for (auto _ : state) {
        auto gif = InstantGifData::create(paths[i++ % paths.size()].c_str());
        if (!gif) state.SkipWithError("no GIF");
        benchmark::DoNotOptimize(gif);
    }
}

/// The dictionary's Content of `character` looked up by `sql`; empty when there is none.
inline std::string dictionaryContent(const char* sql, const std::string& character) {
    std::string content;
    ResourcesDbSqliteManager dictionary(engine::Files::instance().getWritablePath());
    if (dictionary.openSqliteDatebase(ResourcesDbSqliteManager::kFileName)) {
        const auto rows = dictionary.searchData(sql, {character});
        if (!rows.empty()) content = rows.front().at("Content");
    }
    dictionary.closeDataBase();
    return content;
}

} // namespace bench
