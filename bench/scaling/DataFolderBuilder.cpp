/*
 * Draws one sheet as a PNG, copies it for each further row, and enters every row in the search and
 * practice tables through SqliteManager. The pictures go to dataDir_ while the database opens in
 * the writable path held by Files, so that path has to be set before fill runs. The first failure
 * ends the filling, and rows already written stay.
 */
#include "bench/scaling/DataFolderBuilder.h"

#include "data/SqliteManager.h"
#include "engine/render/Image.h"
#include "engine/services/Files.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace bench {

namespace {

const char* const kCharacters[] = {"永", "山", "水", "火", "木", "日", "月", "人", "口", "手"};
constexpr int kCharacterCount = 10;

} // namespace

DataFolderBuilder::DataFolderBuilder(std::string dataDir, int width, int height)
    : dataDir_(std::move(dataDir)), width_(width), height_(height) {}

bool DataFolderBuilder::writeSheetFile(const std::string& path) const {
    // Transparent paper with a few thick strokes, as the pad saves it.
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4, 0);
    for (int stroke = 0; stroke < 4; ++stroke) {
        for (int t = 0; t < 400; ++t) {
            const int cx = width_ / 2 - 120 + stroke * 60 + static_cast<int>(40 * std::sin(t * 0.02));
            // Integer steps take t from 0 to 399 down 299 pixels: at a height of 480, cy runs from
            // 90 to 389.
            const int cy = height_ / 2 - 150 + t * 3 / 4;
            for (int dy = -6; dy <= 6; ++dy)
                for (int dx = -6; dx <= 6; ++dx) {
                    const int x = cx + dx, y = cy + dy;
                    // In a small window the strokes reach past the edges, and without this check
                    // the write would land outside the buffer.
                    if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
                    uint8_t* p = &pixels[(static_cast<size_t>(y) * width_ + x) * 4];
                    // Only alpha is set; the colour bytes stay 0, so the ink is opaque black.
                    p[3] = 255;
                }
        }
    }
    engine::Image image;
    return image.initWithRawData(pixels.data(), pixels.size(), width_, height_) && image.saveToFile(path);
}

// A count of 0 still writes the first sheet and the tables, and returns true.
bool DataFolderBuilder::fill(int count) const {
    const std::string first = dataDir_ + "/image_1000000000_1.png";
    if (!writeSheetFile(first)) {
        std::fprintf(stderr, "bench_scaling: cannot write a sheet in %s\n", dataDir_.c_str());
        return false;
    }
    SqliteManager records(engine::Files::instance().getWritablePath());
    if (!records.openOrCreateSqliteDatebase() || !records.createTable_searchfont_game626() ||
        !records.createTable_writefont_game626() || !records.createTable_record_game560() ||
        !records.createTable_font_game560()) {
        std::fprintf(stderr, "bench_scaling: cannot create the record tables\n");
        return false;
    }
    // The rows are scratch: no need to wait for the disk after each.
    records.searchData("pragma synchronous=off");
    bool ok = true;
    int searchId = 0;
    for (int i = 0; i < count && ok; ++i) {
        const std::string character = kCharacters[i % kCharacterCount];
        const std::string path = i == 0 ? first : dataDir_ + "/image_1000000000_" + std::to_string(i + 1) + ".png";
        std::error_code ec;
        // Row 0 already has its file. copy_file refuses an existing target, so a leftover sheet of
        // the same name stops the run.
        if (i > 0) std::filesystem::copy_file(first, path, ec);
        const int id = records.insertSearchfontReturningId_game626(character);
        if (i == 0) searchId = id;
        // Grades cycle through 1, 2, 3: i = 4 gives 2.
        const SqliteManager::SheetGrade grade{character, 1 + i % 3, "[]"};
        const int recordId =
            records.insertRecordReturningId_game560("2027年1月4日 第" + std::to_string(i + 1) + "次", 1, 1, 1 + i % 20);
        // The chain stops at the first false, so a failed copy or id adds no sheet rows.
        ok = !ec && id > 0 && recordId > 0 &&
             records.insertTable_writefontGraded_game626(searchId, character, "2027-01-04", path, grade) &&
             records.insertFontGraded_game560(recordId, 1, path, grade);
    }
    records.closeDataBase();
    if (!ok) std::fprintf(stderr, "bench_scaling: cannot write %d rows in %s\n", count, dataDir_.c_str());
    return ok;
}

} // namespace bench
