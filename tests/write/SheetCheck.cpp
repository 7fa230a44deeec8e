// Checks a data directory after handwriting practice: the user record
// database is intact, every sheet row names a file that exists and is a
// complete RGBA PNG of the window's size, transparent but for black ink, and
// (optionally) how many records and sheets there are and that every sheet file
// under its final name decodes, and that no sheet file is left without a row
// (--no-unrecorded: in the database; --none-lost: there or kept beside the
// sheet as "<sheet>.row.json", as a kill mid-save may leave it), and how many
// kept rows there are. Used by the scenarios and the crash tests.
//
//   quillora-sheet-check DATA_DIR [--size WxH] [--records N] [--sheets N]
//                        [--search-sheets N] [--files N] [--kept N]
//                        [--all-files-decode] [--no-unrecorded] [--none-lost]
//
// Prints one summary line; exits 1 naming the first fault it found.

#include "tests/art/PngProbe.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string dataDir;
    int width = 0;
    int height = 0;
    std::optional<int> records;
    std::optional<int> sheets;
    std::optional<int> searchSheets;
    std::optional<int> files;
    std::optional<int> kept;
    bool allFilesDecode = false;
    bool noUnrecorded = false;
    bool noneLost = false;
};

bool parse(int argc, char** argv, Options& options) {
    if (argc < 2) return false;
    options.dataDir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--all-files-decode") {
            options.allFilesDecode = true;
        } else if (arg == "--no-unrecorded") {
            options.noUnrecorded = true;
        } else if (arg == "--none-lost") {
            options.noneLost = true;
        } else if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) return false;
        } else if (arg == "--records" && hasValue) {
            options.records = std::atoi(argv[++i]);
        } else if (arg == "--sheets" && hasValue) {
            options.sheets = std::atoi(argv[++i]);
        } else if (arg == "--search-sheets" && hasValue) {
            options.searchSheets = std::atoi(argv[++i]);
        } else if (arg == "--files" && hasValue) {
            options.files = std::atoi(argv[++i]);
        } else if (arg == "--kept" && hasValue) {
            options.kept = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return true;
}

// Runs a query and returns the first column of its rows as text, SQL NULL becoming an empty
// string. ok tells a failed query from one without rows; after a failure partway the rows read so
// far are still returned.
std::vector<std::string> column(sqlite3* db, const std::string& sql, bool& ok) {
    std::vector<std::string> values;
    sqlite3_stmt* statement = nullptr;
    ok = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK;
    while (ok) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) {
            ok = false;
            break;
        }
        const auto* text = sqlite3_column_text(statement, 0);
        // Copied at once, because SQLite's text pointer is valid only until the next step or the
        // finalize.
        values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    // Reached on success and failure alike; a failed prepare leaves the statement null, which
    // finalize accepts.
    sqlite3_finalize(statement);
    return values;
}

// Lets main pass over a table that the database does not have, which then counts as zero rows.
bool tableExists(sqlite3* db, const std::string& table) {
    bool ok = false;
    return !column(db, "select name from sqlite_master where type='table' and name='" + table + "'", ok).empty();
}

// Empty when the sheet is sound, else what is wrong with it.
std::string sheetFault(const std::string& path, const Options& options) {
    // The checks build on each other: the header facts from inspect are judged before the pixels
    // are decoded, so the message names the most basic fault.
    if (!std::filesystem::is_regular_file(path)) return "no such file";
    const PngInfo info = PngProbe::inspect(path);
    if (!info.ok) return "not a complete PNG: " + info.error;
    // Colour type 6 in a PNG is truecolour with alpha.
    if (info.colourType != 6) return "not RGBA (colour type " + std::to_string(info.colourType) + ")";
    if (options.width > 0 && (info.width != options.width || info.height != options.height)) {
        return "size " + std::to_string(info.width) + "x" + std::to_string(info.height);
    }
    const PngPixels pixels = PngProbe::decode(path);
    if (!pixels.ok) return "cannot decode: " + pixels.error;
    size_t ink = 0;
    for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
        // The colour of a fully transparent pixel is never seen and may be anything. A partly
        // transparent one must be pure black, so soft stroke edges may vary in alpha only.
        if (pixels.rgba[i + 3] == 0) continue;
        if (pixels.rgba[i] != 0 || pixels.rgba[i + 1] != 0 || pixels.rgba[i + 2] != 0) {
            return "a visible pixel that is not black ink";
        }
        ++ink;
    }
    const size_t total = pixels.rgba.size() / 4;
    if (ink == 0) return "no ink";
    // Multiplying avoids the rounding of an integer division: of 900 pixels 300 inked ones pass,
    // while 301 give 903 > 900 and fail.
    if (ink * 3 > total) return "more than a third of the sheet inked: not transparent around the ink";
    return {};
}

// Returns the exit status for a fault, so that main can report and leave in one statement.
int fail(const std::string& message) {
    std::cerr << "sheet check: " << message << "\n";
    return 1;
}

// True when no count was asked for or it matches. Otherwise fault receives a text such as "sheets:
// 2, expected 3".
bool expectCount(const char* what, std::optional<int> expected, size_t actual, std::string& fault) {
    if (!expected || static_cast<size_t>(*expected) == actual) return true;
    fault = std::string(what) + ": " + std::to_string(actual) + ", expected " + std::to_string(*expected);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: quillora-sheet-check DATA_DIR [--size WxH] [--records N] [--sheets N] "
                     "[--search-sheets N] [--files N] [--kept N] [--all-files-decode] [--no-unrecorded] "
                     "[--none-lost]\n";
        return 2;
    }
    const std::string dbPath = options.dataDir + "/user_record.db3";
    sqlite3* db = nullptr;
    // Read-write, as the app opens it: after a crash SQLite first rolls back
    // the interrupted transaction from its journal, which needs write access.
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return fail(dbPath + ": cannot open");
    }
    bool ok = false;
    const auto integrity = column(db, "pragma integrity_check", ok);
    if (!ok || integrity.size() != 1 || integrity.front() != "ok") {
        const std::string why = ok ? (integrity.empty() ? "no answer" : integrity.front()) : sqlite3_errmsg(db);
        sqlite3_close(db);
        return fail(dbPath + ": integrity check failed: " + why);
    }
    std::vector<std::string> paths[2];
    size_t records = 0;
    const char* tables[2] = {"t_font_game560", "t_writefont_game626"};
    for (int t = 0; t < 2; ++t) {
        if (!tableExists(db, tables[t])) continue;
        paths[t] = column(db, std::string("select file_path from ") + tables[t] + " order by id", ok);
    }
    if (tableExists(db, "t_record_game560")) records = column(db, "select id from t_record_game560", ok).size();
    sqlite3_close(db);

    for (const auto& list : paths) {
        for (const std::string& path : list) {
            const std::string fault = sheetFault(path, options);
            if (!fault.empty()) return fail(path + ": " + fault);
        }
    }
    std::set<std::string> recordedNames;
    for (const auto& list : paths)
        for (const std::string& path : list) recordedNames.insert(std::filesystem::path(path).filename().string());
    size_t files = 0;
    size_t unrecorded = 0;
    size_t kept = 0;
    const std::string keptSuffix = ".png.row.json";
    for (const auto& entry : std::filesystem::directory_iterator(options.dataDir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("image_", 0) == 0 && name.size() > keptSuffix.size() &&
            name.compare(name.size() - keptSuffix.size(), keptSuffix.size(), keptSuffix) == 0) {
            ++kept;
            continue;
        }
        if (name.rfind("image_", 0) != 0 || entry.path().extension() != ".png") continue;
        ++files;
        if (options.allFilesDecode && !PngProbe::inspect(entry.path().string()).ok) {
            return fail(entry.path().string() + ": a partial PNG under a sheet's final name");
        }
        if (recordedNames.count(name) != 0) continue;
        ++unrecorded;
        if (options.noUnrecorded) return fail(entry.path().string() + ": a sheet file no row names");
        std::error_code ec;
        if (options.noneLost && !std::filesystem::is_regular_file(entry.path().string() + ".row.json", ec))
            return fail(entry.path().string() + ": a sheet file with no row, in the database or kept beside it");
    }
    std::string fault;
    if (!expectCount("records", options.records, records, fault) ||
        !expectCount("sheets", options.sheets, paths[0].size(), fault) ||
        !expectCount("search sheets", options.searchSheets, paths[1].size(), fault) ||
        !expectCount("sheet files", options.files, files, fault) ||
        !expectCount("kept rows", options.kept, kept, fault)) {
        return fail(fault);
    }
    std::cout << "sheets ok: records " << records << ", sheets " << paths[0].size() << ", search sheets "
              << paths[1].size() << ", files " << files << ", unrecorded files " << unrecorded << ", kept rows " << kept
              << "\n";
    return 0;
}
