// A restore reads an archive that anyone could have made. Two ways in, by
// the first byte: the rest as a whole archive (tar or tar.gz: names, links,
// sizes, the manifest and its hashes), or as the archive's database behind a
// manifest that lists no sheet (the schema allow-list, the integrity check,
// the row counts and the path rewrite), which hashes would otherwise keep
// out of reach. Nothing may crash, leak or hang; an accepted archive names
// only plain sheet files and gives a database back.
#include "tools/quillora-db/RecordSchema.h"
#include "tools/quillora-db/RestoreCheck.h"
#include "tools/quillora-db/RestoredRecords.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>

namespace {

struct Setup {
    std::string folder;
    std::string archive;
    std::optional<RecordSchema> schema;
    nlohmann::json manifest = {
        {"format", 1},
        {"files", nlohmann::json::array()},
        {"counts",
         {{"practice_records", 0},
          {"practice_sheets", 0},
          {"favourites", 0},
          {"search_history", 0},
          {"search_sheets", 0}}},
    };

    Setup() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillora-backup-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern + "/";
        archive = folder + "archive.tar.gz";
        std::string error;
        schema = RecordSchema::ofTheApp(error);
        if (!schema) std::abort();
    }
};

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Setup setup;
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    if (data[0] & 1) {
        std::ofstream(setup.archive, std::ios::binary | std::ios::trunc) << bytes;
        const auto contents = RestoreCheck::run(setup.archive, setup.folder + "data/", error);
        check(contents.has_value() != !error.empty());
        if (!contents) return 0;
        check(!contents->database.empty());
        for (const std::string& name : contents->fileNames())
            check(!name.empty() && name.find('/') == std::string::npos && name.front() != '.');
        return 0;
    }
    const auto database = RestoredRecords::check(bytes, setup.manifest, setup.folder, *setup.schema, error);
    check(database.has_value() != !error.empty());
    return 0;
}
