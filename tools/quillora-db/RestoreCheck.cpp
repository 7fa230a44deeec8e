/*
 * Checks a backup archive in one pass and gathers what a restore needs, then hands the files over
 * in a second pass. run ties two callbacks to one Reading: admit judges an entry by name and size,
 * take judges its bytes. The first entry must be the manifest, from which takeManifest fills the
 * list that later entries are held to. After the pass, complete looks for absent files, and only
 * then is the database checked and its paths rewritten. Sheets leave just a name and a hash in
 * Contents, so stageFiles reads the archive again and compares hashes.
 */
#include "tools/quillora-db/RestoreCheck.h"

#include "common/Profiles.h"
#include "common/Utf8.h"
#include "data/SheetPath.h"
#include "data/SheetRow.h"
#include "tools/quillora-db/BackupArchive.h"
#include "tools/quillora-db/PngCheck.h"
#include "tools/quillora-db/RestoredRecords.h"
#include "tools/quillora-db/Sha256.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <sys/statvfs.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

enum class Kind { Manifest, Database, Settings, Sheet, KeptRow, Other };

// Tells an entry's kind from its full name in the archive. Inside the sheet folder the rest of the
// name must itself be a sheet's or a sidecar's name; whatever fits no pattern is Other, which
// takeManifest refuses to list.
Kind kindOf(const std::string& name) {
    if (name == BackupArchive::kManifestName) return Kind::Manifest;
    if (name == BackupArchive::kDatabaseName) return Kind::Database;
    if (name == BackupArchive::kSettingsName) return Kind::Settings;
    const std::string folder = BackupArchive::kSheetFolder;
    if (name.rfind(folder, 0) != 0) return Kind::Other;
    const std::string file = name.substr(folder.size());
    if (SheetRow::isSheetName(file)) return Kind::Sheet;
    if (!SheetRow::sheetNameOfSidecar(file).empty()) return Kind::KeptRow;
    return Kind::Other;
}

// The largest size the manifest may list for a file of this kind. Other gets 0, but takeManifest
// refuses it before asking for its limit.
uint64_t limitOf(Kind kind) {
    switch (kind) {
    case Kind::Manifest: return RestoreCheck::kManifestBytes;
    case Kind::Database: return RestoreCheck::kDatabaseBytes;
    case Kind::Settings: return RestoreCheck::kSettingsBytes;
    case Kind::Sheet: return RestoreCheck::kSheetBytes;
    case Kind::KeptRow: return SheetRow::kMaximumSidecarBytes;
    case Kind::Other: break;
    }
    return 0;
}

// The name a file gets in the data folder: a sheet or a kept row loses the archive's sheet folder,
// the database and the settings keep their names.
std::string fileNameOf(const std::string& entryName) {
    const std::string folder = BackupArchive::kSheetFolder;
    return entryName.rfind(folder, 0) == 0 ? entryName.substr(folder.size()) : entryName;
}

// Rounds up to whole MiB: 1 byte gives 1 MiB and 1,048,577 bytes give 2 MiB, while 0 stays 0.
std::string inMegabytes(uint64_t bytes) {
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MiB";
}

// The room left on the file system that holds (or will hold) `dataDir`.
std::optional<uint64_t> freeRoom(const std::string& dataDir) {
    std::error_code ec;
    // The folder need not exist yet, so the walk goes up to the nearest ancestor that does; the
    // root is its own parent, which ends the loop.
    fs::path folder = fs::absolute(dataDir, ec).lexically_normal();
    while (!folder.empty() && !fs::exists(folder, ec) && folder != folder.parent_path()) folder = folder.parent_path();
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) return std::nullopt;
    // f_bavail counts the blocks open to an ordinary user, in units of f_frsize; the cast comes
    // first so that the product is worked out in 64 bits.
    return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

// Walks a manifest before it is parsed whole, counting its values: ours has
// a dozen or so a file, four levels deep, so a manifest of many more (a
// hostile one of a million tiny values) is refused before the parse
// allocates a node for each.
class ManifestShape : public nlohmann::json_sax<Json> {
public:
    // With 300,000 entries this allows 4,800,000 values in all; keys, objects and arrays count as
    // values too.
    static constexpr size_t kValuesPerFile = 16;
    // A file's stored_paths array sits at depth 4: the root object, the files array, the file's
    // object, then the array itself.
    static constexpr int kDepth = 6;

    bool null() override { return count(); }
    bool boolean(bool) override { return count(); }
    bool number_integer(number_integer_t) override { return count(); }
    bool number_unsigned(number_unsigned_t) override { return count(); }
    bool number_float(number_float_t, const string_t&) override { return count(); }
    bool string(string_t&) override { return count(); }
    bool binary(binary_t&) override { return count(); }
    bool key(string_t&) override { return count(); }
    bool start_object(std::size_t) override { return open(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    /// True when the walk stopped because the manifest is larger than ours can be.
    bool tooLarge() const { return tooLarge_; }

private:
    // A false answer from a callback makes sax_parse stop at once, so the walk never goes on past
    // the bound.
    bool count() {
        if (++values_ > kValuesPerFile * RestoreCheck::kEntries) tooLarge_ = true;
        return !tooLarge_;
    }
    bool open() {
        if (++depth_ > kDepth) tooLarge_ = true;
        return count();
    }
    bool close() {
        --depth_;
        return true;
    }

    size_t values_ = 0;
    int depth_ = 0;
    bool tooLarge_ = false;
};

// The archive read so far.
struct Reading {
    std::string dataDir;
    // Unset until takeManifest accepts the first entry; admit and take choose their branch by it.
    std::optional<Json> manifest;
    std::map<std::string, std::pair<uint64_t, std::string>> listed; // name -> (size, sha256)
    std::set<std::string> seen;
    // The bytes as the archive holds them; contents.database gets the rewritten ones at the end of
    // run.
    std::optional<std::string> database;
    RestoreCheck::Contents contents;
    bool decodeSheets = true;

    bool admit(const std::string& name, uint64_t size, std::string& reason) const;
    bool take(ArchiveEntry&& entry, std::string& reason);
    bool takeManifest(const std::string& bytes, std::string& reason);
};

// Judges an entry by name and size alone. The reason must come in empty, because the result is
// read from it. The listed sizes have already passed limitOf, so a size equal to the listed one is
// also within the limit for its kind. A second manifest.json is refused here, since takeManifest
// lets no manifest list one.
bool Reading::admit(const std::string& name, uint64_t size, std::string& reason) const {
    if (!manifest) {
        if (name != BackupArchive::kManifestName)
            reason = "a backup begins with its manifest.json: not a backup of these records";
        else if (size > RestoreCheck::kManifestBytes)
            reason = inMegabytes(size) + ", larger than a manifest can be";
        return reason.empty();
    }
    const auto file = listed.find(name);
    if (file == listed.end())
        reason = "the archive holds files the manifest does not list";
    else if (file->second.first != size)
        reason = "its size differs from the manifest";
    return reason.empty();
}

bool Reading::takeManifest(const std::string& bytes, std::string& reason) {
    ManifestShape shape;
    // The counting walk goes first; a false result means either too many or too deeply nested
    // values, or broken JSON, and tooLarge tells which.
    if (!Json::sax_parse(bytes, &shape)) {
        reason = shape.tooLarge() ? "more values or deeper than a backup manifest can be" : "not a backup manifest";
        return false;
    }
    Json parsed = Json::parse(bytes, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("files") || !parsed["files"].is_array() ||
        !parsed.contains("counts") || !parsed["counts"].is_object()) {
        reason = "not a backup manifest";
        return false;
    }
    if (parsed.value("format", 0) != BackupArchive::kFormatVersion) {
        reason = "an unknown format version";
        return false;
    }
    // The manifest's own bytes count towards the total, the room needed and contents.bytes.
    uint64_t total = bytes.size();
    for (const Json& file : parsed["files"]) {
        // is_number_unsigned turns away negative and fractional sizes, so the conversion to
        // uint64_t below keeps the value.
        if (!file.is_object() || !file.contains("path") || !file["path"].is_string() || !file.contains("size") ||
            !file["size"].is_number_unsigned() || !file.contains("sha256") || !file["sha256"].is_string()) {
            reason = "lists a file without path, size or sha256";
            return false;
        }
        const std::string path = file["path"];
        const uint64_t size = file["size"];
        const Kind kind = kindOf(path);
        if (kind == Kind::Other || kind == Kind::Manifest) {
            reason = "lists " + path + ": not a file a backup holds";
            return false;
        }
        if (size > limitOf(kind)) {
            reason = "lists " + path + " of " + std::to_string(size) + " bytes, over the limit of " +
                     std::to_string(limitOf(kind)) + " for such a file";
            return false;
        }
        // emplace leaves an earlier entry as it is and reports that it added nothing, which
        // catches a path listed twice.
        if (!listed.emplace(path, std::make_pair(size, file["sha256"].get<std::string>())).second) {
            reason = "lists " + path + " twice";
            return false;
        }
        total += size;
        if (listed.size() >= RestoreCheck::kEntries) break; // one too many: refused below
    }
    // The 1 is the manifest itself: with a bound of 300,000 entries, 299,999 listed files pass,
    // while a 300,000th ends the loop and is refused here.
    if (listed.size() + 1 > RestoreCheck::kEntries || total > RestoreCheck::kTotalBytes) {
        reason = "lists " + std::to_string(listed.size()) + " files of " + inMegabytes(total) + ", over the limit of " +
                 std::to_string(RestoreCheck::kEntries) + " files and " + inMegabytes(RestoreCheck::kTotalBytes) +
                 " a family's records fit in";
        return false;
    }
    // run dereferences reading.database on the strength of this: once the database must be listed,
    // complete succeeds only if take has stored it.
    if (!listed.count(BackupArchive::kDatabaseName)) {
        reason = "lists no user_record.db3: the archive holds no records";
        return false;
    }
    const auto room = freeRoom(dataDir);
    // When the free room cannot be found out, the restore goes on without this test.
    if (room && *room < total) {
        reason =
            "the restore needs " + inMegabytes(total) + " and " + dataDir + " has only " + inMegabytes(*room) + " free";
        return false;
    }
    contents.bytes = total;
    if (const auto child = parsed.find("child"); child != parsed.end() && child->is_string())
        contents.childName = common::Utf8::printable(child->get<std::string>(), common::Profiles::kMaxNameLength);
    // Set last, so that a refused manifest never opens the way for other entries.
    manifest = std::move(parsed);
    return true;
}

// Why the entry `name` of `kind` is not what its name says (a sheet, a kept
// row, the settings); empty when it is, or for any other kind.
std::string memberProblem(Kind kind, const std::string& name, const std::string& bytes) {
    std::string error;
    switch (kind) {
    case Kind::Sheet: return PngCheck::problem(bytes, RestoreCheck::kSheetSide);
    case Kind::KeptRow:
        if (!SheetRow::fromJson(bytes, SheetRow::sheetNameOfSidecar(fileNameOf(name)), error))
            return "not a row the app kept: " + error;
        return {};
    case Kind::Settings: {
        // With exceptions off, broken JSON gives a discarded value, which is not an object and so
        // gets the same answer as an array or a number.
        const Json settings = Json::parse(bytes, nullptr, false);
        return settings.is_object() ? std::string() : "not a settings file (a JSON object)";
    }
    // The database is left to RestoredRecords::check, which run calls after the last entry.
    default: return {};
    }
}

// Takes the bytes of an entry that admit has let in; listed.at would throw for a name not listed.
// The hash is compared before the bytes are decoded or parsed, so damaged bytes get the plain
// answer that they differ from the manifest. Here too the reason must come in empty, as it is
// tested after memberProblem even when that call is skipped.
bool Reading::take(ArchiveEntry&& entry, std::string& reason) {
    if (!manifest) return takeManifest(entry.bytes, reason);
    const std::string& sha256 = listed.at(entry.path).second;
    if (Sha256::hex(entry.bytes) != sha256) {
        reason = "its size or sha256 differs from the manifest";
        return false;
    }
    const Kind kind = kindOf(entry.path);
    if (decodeSheets || kind != Kind::Sheet) reason = memberProblem(kind, entry.path, entry.bytes);
    if (!reason.empty()) return false;
    seen.insert(entry.path);
    switch (kind) {
    case Kind::Database: database = std::move(entry.bytes); break;
    case Kind::Settings: contents.settings = std::move(entry.bytes); break;
    // The picture's bytes are dropped here; the hash is what stageFiles holds the second reading
    // to.
    case Kind::Sheet: contents.sheets.push_back({fileNameOf(entry.path), sha256}); break;
    case Kind::KeptRow: contents.keptRows.push_back({fileNameOf(entry.path), std::move(entry.bytes)}); break;
    case Kind::Manifest:
    case Kind::Other: break; // never listed
    }
    return true;
}

// After the last entry: every listed file came, and each kept row with its sheet.
bool complete(const Reading& reading, std::string& reason) {
    if (!reading.manifest) {
        reason = "no manifest.json: not a backup of these records";
        return false;
    }
    // admit keeps out names that are not listed, so this looks only the other way, for listed
    // names that never came.
    for (const auto& [name, file] : reading.listed)
        if (!reading.seen.count(name)) {
            reason = "manifest.json lists " + name + ", which the archive does not hold once";
            return false;
        }
    // Checked only now, because a kept row may come before its sheet in the archive.
    std::set<std::string> sheets;
    for (const RestoreCheck::Sheet& sheet : reading.contents.sheets) sheets.insert(sheet.name);
    for (const ArchiveEntry& kept : reading.contents.keptRows)
        if (!sheets.count(SheetRow::sheetNameOfSidecar(kept.path))) {
            reason = BackupArchive::kSheetFolder + kept.path + ": a kept row without its sheet";
            return false;
        }
    return true;
}

} // namespace

// Both passes over the archive use these bounds. They know nothing of kinds: the limit for each
// kind is applied by limitOf to the sizes in the manifest.
TarArchive::Limits RestoreCheck::archiveLimits() {
    return {kDatabaseBytes, kTotalBytes, kEntries};
}

std::optional<RestoreCheck::Contents> RestoreCheck::run(const std::string& archivePath, const std::string& dataDir,
                                                        std::string& error, Depth depth) {
    Reading reading;
    reading.dataDir = dataDir;
    reading.decodeSheets = depth == Depth::Restore;
    reading.contents.archivePath = archivePath;
    TarArchive::Visitor visitor;
    visitor.admit = [&reading](const std::string& name, uint64_t size, std::string& reason) {
        return reading.admit(name, size, reason);
    };
    visitor.take = [&reading](ArchiveEntry&& entry, std::string& reason) {
        return reading.take(std::move(entry), reason);
    };
    if (!TarArchive::forEach(archivePath, archiveLimits(), visitor, error)) return std::nullopt;
    std::string reason;
    std::optional<RecordSchema> schema;
    std::optional<RestoredRecords::Checked> records;
    // The order matters: complete guarantees that the manifest and the database are set, so the
    // dereferences below hold, and the scratch schema is built only for an archive that is whole.
    // Whichever step fails leaves records empty and its words in reason.
    if (complete(reading, reason) && (schema = RecordSchema::ofTheApp(reason)))
        records = RestoredRecords::check(*reading.database, *reading.manifest, dataDir, *schema, reason);
    if (!records) {
        error = archivePath + ": " + reason;
        return std::nullopt;
    }
    reading.contents.database = std::move(records->database);
    reading.contents.missingSheets = std::move(records->missingSheets);
    // A member of a local object is not moved by itself; without std::move the database and the
    // kept rows would be copied.
    return std::move(reading.contents);
}

// The names come without the archive's sheet folder. The missingSheets are left out, since no file
// is written for them.
std::vector<std::string> RestoreCheck::Contents::fileNames() const {
    std::vector<std::string> names = {BackupArchive::kDatabaseName};
    if (settings) names.push_back(BackupArchive::kSettingsName);
    for (const ArchiveEntry& kept : keptRows) names.push_back(kept.path);
    for (const Sheet& sheet : sheets) names.push_back(sheet.name);
    return names;
}

bool RestoreCheck::Contents::stageFiles(const Stage& stage, std::string& error) const {
    if (!stage(BackupArchive::kDatabaseName, database, error)) return false;
    if (settings && !stage(BackupArchive::kSettingsName, *settings, error)) return false;
    for (const ArchiveEntry& kept : keptRows)
        if (!stage(kept.path, kept.bytes, error)) return false;
    // Keyed by the full path in the archive, to match entry.path; whatever remains after the pass
    // never came.
    std::map<std::string, std::string> waiting;
    for (const Sheet& sheet : sheets) waiting[BackupArchive::kSheetFolder + sheet.name] = sheet.sha256;
    TarArchive::Visitor visitor;
    visitor.take = [&](ArchiveEntry&& entry, std::string& reason) {
        const auto sheet = waiting.find(entry.path);
        // The database, the settings and the kept rows were staged from memory above and the
        // manifest is not staged at all, so their entries pass by here unused.
        if (sheet == waiting.end()) return true;
        // The archive can change on disk between the two readings, so the hash is taken again
        // before stage gets the bytes.
        if (Sha256::hex(entry.bytes) != sheet->second) {
            reason = "changed since the archive was checked";
            return false;
        }
        // Erased before staging, so a path that came a second time would be passed over.
        waiting.erase(sheet);
        return stage(fileNameOf(entry.path), entry.bytes, reason);
    };
    if (!TarArchive::forEach(archivePath, archiveLimits(), visitor, error)) return false;
    if (!waiting.empty()) {
        error = archivePath + ": " + waiting.begin()->first + " is gone since the archive was checked";
        return false;
    }
    return true;
}
