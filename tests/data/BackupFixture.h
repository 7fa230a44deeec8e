#pragma once
// What the tests of backup and restore share: a folder's state to compare,
// a data folder of records with real sheets, archives written as a hostile
// source could, and a fixture holding a good backup to alter.

#include "data/SqliteManager.h"
#include "store/SqliteConnection.h"
#include "tests/data/DbToolRun.h"
#include "tests/data/SheetPng.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/quillora-db/RestoreCheck.h"
#include "tools/quillora-db/Sha256.h"
#include "tools/quillora-db/TarArchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace backup_fixture {

namespace fs = std::filesystem;
using Json = nlohmann::json;

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file under `root` (relative name -> sha256), to show that a refused
// restore changed nothing.
inline std::map<std::string, std::string> folderState(const fs::path& root) {
    std::map<std::string, std::string> state;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        state[fs::relative(entry.path(), root).string()] =
            entry.is_regular_file() ? Sha256::hex(readFile(entry.path())) : "folder";
    return state;
}

// The file name of sheet `which` of the fixture's folder `tag`.
inline std::string sheetOf(int which, const std::string& tag) {
    return "image_" + std::to_string(which) + "_" + std::to_string(static_cast<int>(tag.at(0))) + ".png";
}

// A data folder with records of both modules, two sheets, settings, and the
// dictionary copy a restore must leave alone.
inline void fillDataFolder(const TemporaryFolder& dir, const std::string& tag) {
    SqliteManager db(dir.path());
    ToolRun::openPracticeTables(dir, db);
    db.createTable_likefont_game560();
    db.createTable_searchfont_game626();
    db.createTable_writefont_game626();
    const int record = db.insertRecordReturningId_game560("\xE7\xAC\xAC" + tag, 1, 1, 2);
    ASSERT_TRUE(db.insertFontGraded_game560(record, 1, dir.file(sheetOf(1, tag)),
                                            {"\xE4\xBA\xBA", 3, "[{\"ok\": true}, {\"ok\": true}]"}));
    ASSERT_TRUE(db.insertLikefont_game560(1, 1, 2, 5));
    ASSERT_TRUE(db.insertTable_searchfont_game626("\xE5\xAD\x97"));
    ASSERT_TRUE(db.insertTable_writefont_game626(1, "\xE5\xAD\x97", "title", dir.file(sheetOf(2, tag))));
    dir.write(sheetOf(1, tag), sheetPng("sheet one " + tag));
    dir.write(sheetOf(2, tag), sheetPng("sheet two " + tag));
    dir.write("settings.json", "{\"volume\": \"" + tag + "\"}");
    dir.write("zidian_v3.db3", "dictionary copy");
}

struct RawEntry {
    RawEntry(std::string entryName, std::string entryBytes, mode_t entryType = AE_IFREG, std::string target = {})
        : name(std::move(entryName)), bytes(std::move(entryBytes)), type(entryType), link(std::move(target)) {}
    std::string name;
    std::string bytes;
    mode_t type;
    std::string link;
};

// Writes an archive as a hostile source could: any names, types and links.
inline void writeRawArchive(const std::string& path, const std::vector<RawEntry>& entries) {
    archive* out = archive_write_new();
    archive_write_add_filter_gzip(out);
    archive_write_set_format_pax_restricted(out);
    ASSERT_EQ(archive_write_open_filename(out, path.c_str()), ARCHIVE_OK);
    for (const RawEntry& raw : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, raw.name.c_str());
        archive_entry_set_filetype(entry, raw.type);
        archive_entry_set_perm(entry, 0644);
        if (raw.type == AE_IFLNK) archive_entry_set_symlink(entry, raw.link.c_str());
        archive_entry_set_size(entry, raw.type == AE_IFREG ? static_cast<la_int64_t>(raw.bytes.size()) : 0);
        archive_write_header(out, entry);
        if (raw.type == AE_IFREG) archive_write_data(out, raw.bytes.data(), raw.bytes.size());
        archive_entry_free(entry);
    }
    archive_write_free(out);
}

// A tar header that declares `size` bytes and holds none, gzip-compressed
// (a raw header, since no writer would emit 2 GB of data for a test).
inline void writeDeclaredSizeArchive(const std::string& path, unsigned long long size) {
    std::string header(512, '\0');
    header.replace(0, 9, "big.png\0\0", 9);
    std::snprintf(&header[100], 8, "%07o", 0644);
    std::snprintf(&header[108], 8, "%07o", 0);
    std::snprintf(&header[116], 8, "%07o", 0);
    std::snprintf(&header[124], 12, "%011llo", size);
    std::snprintf(&header[136], 12, "%011o", 0);
    header[156] = '0';
    header.replace(257, 6, "ustar\0", 6);
    header.replace(263, 2, "00");
    header.replace(148, 8, "        ");
    unsigned sum = 0;
    for (const char c : header) sum += static_cast<unsigned char>(c);
    std::snprintf(&header[148], 8, "%06o", sum);
    archive* out = archive_write_new();
    archive_write_add_filter_gzip(out);
    archive_write_set_format_raw(out);
    ASSERT_EQ(archive_write_open_filename(out, path.c_str()), ARCHIVE_OK);
    archive_entry* entry = archive_entry_new();
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_write_header(out, entry);
    archive_write_data(out, header.data(), header.size());
    archive_entry_free(entry);
    archive_write_free(out);
}

class BackupFixture : public testing::Test {
protected:
    void SetUp() override {
        fillDataFolder(source_, "a");
        const ToolRun backup = ToolRun::of({"backup", "--data", source_.path(), "--out", archive_});
        ASSERT_EQ(backup.status, 0) << backup.err;
        good_ = *TarArchive::read(archive_, RestoreCheck::archiveLimits(), error_);
    }
    std::string entryBytes(const std::string& name) const {
        for (const ArchiveEntry& entry : good_)
            if (entry.path == name) return entry.bytes;
        return {};
    }
    // The good archive's entries with some replaced (or added at the end)
    // and the manifest's hashes of them made to match, then `edit` run on the
    // manifest: only what the test changes is wrong.
    std::vector<RawEntry> withEntries(const std::map<std::string, std::string>& replaced,
                                      const std::function<void(Json&)>& edit = {}) const {
        Json manifest = Json::parse(entryBytes("manifest.json"));
        for (const auto& [name, bytes] : replaced) {
            const Json listed = {{"path", name}, {"size", bytes.size()}, {"sha256", Sha256::hex(bytes)}};
            bool found = false;
            for (Json& file : manifest["files"])
                if (file["path"] == name)
                    file["sha256"] = listed["sha256"], file["size"] = listed["size"], found = true;
            if (!found) manifest["files"].push_back(listed);
        }
        if (edit) edit(manifest);
        std::vector<RawEntry> entries;
        for (const ArchiveEntry& entry : good_) {
            const auto change = replaced.find(entry.path);
            entries.push_back({entry.path, entry.path == "manifest.json" ? manifest.dump()
                                           : change != replaced.end()    ? change->second
                                                                         : entry.bytes});
        }
        for (const auto& [name, bytes] : replaced)
            if (entryBytes(name).empty()) entries.push_back({name, bytes});
        return entries;
    }
    std::vector<RawEntry> withEntry(const std::string& name, const std::string& bytes) const {
        return withEntries({{name, bytes}});
    }

    TemporaryFolder source_{"backup-source"};
    TemporaryFolder target_{"backup-target"};
    TemporaryFolder scratch_{"backup-archives"};
    std::string archive_ = scratch_.file("family.tar.gz");
    std::vector<ArchiveEntry> good_;
    std::string error_;
};

// The archive's own database with `sql` run on it: what an archive made by
// hand could carry.
inline std::string alteredDatabase(const TemporaryFolder& scratch, const std::string& bytes, const std::string& sql) {
    const std::string path = scratch.file("altered.db3");
    fs::remove(path);
    scratch.write("altered.db3", bytes);
    {
        SqliteConnection db;
        EXPECT_EQ(db.open(path, SQLITE_OPEN_READWRITE), SQLITE_OK);
        EXPECT_EQ(db.execute(sql), SQLITE_OK) << sql << ": " << db.errorMessage();
    }
    return readFile(path);
}

} // namespace backup_fixture
