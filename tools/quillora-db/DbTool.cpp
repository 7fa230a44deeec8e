/*
 * Carries out the quillora-db command line. The entry point run() checks the options against a
 * table per command, then the number of plain arguments, and hands over to one method per command.
 * The dictionary and class commands need no data folder, three commands work on the top folder,
 * and the rest first find one child's folder and have an interrupted restore settled there. A
 * restore for a child not yet in the list adds the child first. Results go to `out`, complaints to
 * `err`, and the returned number is the exit status.
 */
#include "tools/quillora-db/DbTool.h"

#include "common/Arguments.h"
#include "common/CalendarDay.h"
#include "common/DataFolder.h"
#include "common/DataFolderLock.h"
#include "common/FolderPath.h"
#include "common/Log.h"
#include "common/PackageFolder.h"
#include "common/Profiles.h"
#include "common/RestoreTransaction.h"
#include "data/SqliteManager.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "tools/quillora-db/BackupArchive.h"
#include "tools/quillora-db/BackupRestore.h"
#include "tools/quillora-db/ClassReport.h"
#include "tools/quillora-db/FamilyBackup.h"
#include "tools/quillora-db/PreviousData.h"
#include "tools/quillora-db/RestoreCheck.h"
#include "tools/quillora-db/RestoreLock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

namespace {

using Json = nlohmann::ordered_json;

// Numbers stay JSON numbers and NULL becomes null; text and blobs both go through columnText().
// The type has to be asked before a value is fetched, because SQLite may convert the value in
// place and the type is undefined after that.
Json cellAsJson(const SqliteStatement& statement, int column) {
    sqlite3_stmt* stmt = statement.get();
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: return nullptr;
    case SQLITE_INTEGER: return static_cast<long long>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
    default: return statement.columnText(column);
    }
}

// All rows of a statement as JSON objects keyed by column name (the first of
// two same-named columns wins); nothing when the statement fails.
std::optional<Json> rowsAsJson(sqlite3* db, const std::string& sql, const std::vector<std::string>& values,
                               std::string& error) {
    // `sql` must be built from fixed text only. What the user typed belongs in `values`, which are
    // bound as texts and so cannot change the statement.
    SqliteStatement statement(db, sql);
    if (!statement.ok() || !statement.bindTexts(values)) {
        error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    // Made an array from the start, so a statement without rows gives [] and not null.
    Json rows = Json::array();
    const int columns = sqlite3_column_count(statement.get());
    while (statement.step() == SQLITE_ROW) {
        Json row = Json::object();
        for (int c = 0; c < columns; ++c) {
            const std::string name = sqlite3_column_name(statement.get(), c);
            if (!row.contains(name)) row[name] = cellAsJson(statement, c);
        }
        rows.push_back(std::move(row));
    }
    // The loop stops at anything that is not a row, and only SQLITE_DONE means the end was
    // reached. After any other code, such as a busy or damaged database, the rows collected so far
    // are dropped, so a caller cannot take part of a table for all of it.
    if (statement.resultCode() != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    return rows;
}

// Stored texts are kept byte for byte; bytes that are not UTF-8 cannot be
// written as JSON and are replaced.
void printJson(const Json& json, std::ostream& out) {
    // With its default handler dump() would throw on such bytes and nothing would be printed.
    out << json.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

// The name of the child whose records are in `recordsDir`; empty for a child
// without one (or a folder without the list of children).
std::string childNameOf(const std::string& topDir, const std::string& recordsDir) {
    std::string error;
    // A list that cannot be opened counts as "no name": the backup is still written, just without
    // the child's name in it.
    const auto children = common::Profiles::open(topDir, error, common::Profiles::Access::ReadOnly);
    if (!children) return {};
    // Folders are compared as plain text, so `recordsDir` must be spelled the way folderOf()
    // spells it, final '/' included.
    for (const common::Profiles::Profile& child : children->all())
        if (children->folderOf(child) == recordsDir) return child.name;
    return {};
}

} // namespace

// The text is put together at each call because it shows the default data folder of this computer.
// It repeats by hand the commands and options that run() accepts, so the two have to be changed
// together.
void DbTool::usage(std::ostream& os) {
    os << "usage: quillora-db lookup CHAR [--db FILE]\n"
          "       quillora-db records [--data DIR] [--profile NAME]\n"
          "lookup   prints the first dictionary row for CHAR as a JSON object\n"
          "         (default FILE: the app's copy, <data dir>/zidian_v3.db3)\n"
          "records  prints the practice records, favourites and search history as JSON\n"
          "         (default DIR: "
       << common::DataFolder::defaultPath()
       << ")\n"
          "       quillora-db backup [--data DIR] [--profile NAME] --out FILE\n"
          "       quillora-db class --out DIR [--today YYYY-MM-DD] [--package DIR] ARCHIVE...\n"
          "                 (a class summary, DIR/class.csv and DIR/class.pdf, of children's backups)\n"
          "       quillora-db restore FILE [--data DIR] [--profile NAME]\n"
          "backup   writes the records, their sheet images and the settings to FILE\n"
          "         (a .tar.gz with a manifest of sha256 sums); safe while the app runs;\n"
          "         exit 4 when a sheet a row names is not in DIR (each one is named)\n"
          "restore  checks FILE whole, moves the current data to\n"
          "         DIR/backup-before-restore-<time>/ and puts FILE's data in place;\n"
          "         a refused archive changes nothing (exit 3); a restore cut short\n"
          "         is finished or taken back by the next start of the app or a tool\n"
          "       quillora-db previous [--data DIR] [--profile NAME]\n"
          "       quillora-db remove-previous NAME|all [--data DIR] [--profile NAME]\n"
          "previous         lists the backup-before-restore-<time>/ folders, the data\n"
          "                 each restore replaced (kept until you remove them)\n"
          "remove-previous  removes one of them by NAME, or all of them\n"
          "--profile NAME: the child whose records these are (default: the first child);\n"
          "         a restore for a NAME the folder does not have yet adds that child\n"
          "       quillora-db children [--data DIR]\n"
          "children     prints the children as JSON: id, name, face and records folder\n"
          "       quillora-db backup-all [--data DIR] --out FOLDER\n"
          "       quillora-db restore-all FOLDER [--data DIR]\n"
          "backup-all   writes every child's backup and the list of children into\n"
          "             FOLDER (new or empty)\n"
          "restore-all  checks every child's backup in FOLDER, adds the children DIR\n"
          "             does not have yet (found by name) and restores each child\n";
}

int DbTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help that was asked for is a result and goes to `out` with kOk. An empty command line gets
    // the same text on `err` with kUsage, so a script sees the mistake.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        usage(out);
        return kOk;
    }
    if (args.empty()) {
        usage(err);
        return kUsage;
    }
    const std::string& command = args[0];
    // The options each command accepts. A new command needs a row here, a line in `understood`
    // unless it returns before that test, and its own dispatch above the final return, which takes
    // whatever is left for remove-previous.
    const std::map<std::string, std::vector<std::string>> optionsOf = {{"lookup", {"--db"}},
                                                                       {"records", {"--data", "--profile"}},
                                                                       {"backup", {"--data", "--profile", "--out"}},
                                                                       {"restore", {"--data", "--profile"}},
                                                                       {"backup-all", {"--data", "--out"}},
                                                                       {"restore-all", {"--data"}},
                                                                       {"previous", {"--data", "--profile"}},
                                                                       {"children", {"--data"}},
                                                                       {"remove-previous", {"--data", "--profile"}},
                                                                       {"class", {"--out", "--today", "--package"}}};
    const auto allowed = optionsOf.find(command);
    std::string error;
    // An unknown command is parsed with no options allowed, so it ends as a usage error either
    // here or at the "bad arguments" test.
    const auto parsed =
        common::Arguments::parseKnown(std::vector<std::string>(args.begin() + 1, args.end()),
                                      allowed != optionsOf.end() ? allowed->second : std::vector<std::string>{}, error);
    if (!parsed) {
        common::logError(err, "quillora-db") << error;
        usage(err);
        return kUsage;
    }
    const std::vector<std::string>& positional = parsed->positional();
    // A lookup with no character, an empty one or several does not return here. It falls through
    // to `understood`, which has no entry for lookup, and so ends as bad arguments.
    if (command == "lookup" && positional.size() == 1 && !positional[0].empty())
        return lookup(positional[0], parsed->value("--db", common::DataFolder::defaultPath() + "zidian_v3.db3"), out,
                      err);
    // Goes ahead of the argument counts below because it takes any number of archives;
    // classSummary() checks its own arguments.
    if (command == "class") return classSummary(*parsed, out, err);
    const bool understood =
        (command == "records" && positional.empty()) ||
        (command == "backup" && positional.empty() && parsed->has("--out")) ||
        (command == "restore" && positional.size() == 1) ||
        (command == "backup-all" && positional.empty() && parsed->has("--out")) ||
        (command == "restore-all" && positional.size() == 1) || (command == "previous" && positional.empty()) ||
        (command == "children" && positional.empty()) || (command == "remove-previous" && positional.size() == 1);
    if (!understood) {
        common::logError(err, "quillora-db") << "bad arguments";
        usage(err);
        return kUsage;
    }
    // The final '/' matters: paths below are made by appending names directly to the folder.
    const std::string topDir = common::withSlash(parsed->value("--data", common::DataFolder::defaultPath()));
    // Each child's folder is seen to on the way.
    if (command == "children") return children(topDir, out, err);
    if (command == "backup-all") return FamilyBackup::backup(topDir, parsed->value("--out"), out, err);
    if (command == "restore-all") return FamilyBackup::restore(positional[0], topDir, out, err);
    // Settled before the child's folder is looked up, as a child not yet in the list has none.
    if (command == "restore" && parsed->has("--profile") && isNewChild(topDir, parsed->value("--profile")))
        return restoreAsNewChild(positional[0], topDir, parsed->value("--profile"), out, err);
    // Passes on whether --profile was given at all, since leaving it out means the first child.
    const auto childFolder = common::Profiles::recordsFolder(topDir, parsed->find("--profile"), error);
    if (!childFolder) {
        common::logError(err, "quillora-db") << error;
        return kUsage;
    }
    const std::string dataDir = *childFolder;
    // Every command but the dictionary's opens the records: an interrupted
    // restore is finished or taken back first, under the top folder's lock,
    // which the app holds whichever child it shows.
    if (!common::RestoreTransaction::recoverForTool(topDir, dataDir, err, "quillora-db")) return kFailed;
    if (command == "records") return records(dataDir, out, err);
    if (command == "backup") return backup(dataDir, parsed->value("--out"), out, err, childNameOf(topDir, dataDir));
    // A child's folder below the top one is restored under the top folder's
    // lock, which the app holds whichever child it shows.
    if (command == "restore") return restore(positional[0], dataDir, topDir, out, err);
    if (command == "previous") return listPrevious(dataDir, out, err);
    // Only remove-previous gets this far: `understood` let no other command through that has not
    // returned above.
    return removePrevious(dataDir, positional[0], out, err);
}

int DbTool::classSummary(const common::Arguments& options, std::ostream& out, std::ostream& err) {
    if (options.positional().empty() || !options.has("--out")) {
        common::logError(err, "quillora-db") << "class needs --out DIR and at least one archive";
        usage(err);
        return kUsage;
    }
    // The day is fixed once here and handed down, so the figures and the page agree even when the
    // run passes midnight.
    const auto today = common::CalendarDay::givenOrToday(options.find("--today"));
    if (!today) {
        common::logError(err, "quillora-db") << "--today is a date YYYY-MM-DD";
        return kUsage;
    }
    const std::string package =
        options.has("--package") ? common::withSlash(options.value("--package")) : common::PackageFolder::defaultPath();
    return ClassReport::run(options.positional(), options.value("--out"), package, *today, out, err);
}

// There are three outcomes: kFailed when no archive was written, kOk for a whole one and
// kIncomplete for one that lacks sheets. A missing sheet does not make create() fail; it is named
// on `err` and counted in `leftOut`.
int DbTool::backup(const std::string& dataDir, const std::string& archivePath, std::ostream& out, std::ostream& err,
                   const std::string& childName) {
    std::string error;
    size_t leftOut = 0;
    if (!BackupArchive::create(dataDir, archivePath, err, error, &leftOut, childName)) {
        common::logError(err, "quillora-db") << "backup failed: " << error;
        return kFailed;
    }
    out << "backup written to " << archivePath << "\n";
    if (leftOut == 0) return kOk;
    // The archive keeps every row, so it is worth keeping; but the caller
    // must not take it for a whole copy of the sheets.
    common::logError(err, "quillora-db") << "the backup is incomplete: " << leftOut
                                         << (leftOut == 1 ? " sheet its row names is" : " sheets their rows name are")
                                         << " not in " << dataDir << " (listed above)";
    return kIncomplete;
}

// On success BackupRestore has already told `out` what it did, so only a failure is reported here.
// `dataDir` is the child's folder, while `lockDir` is the folder the app locks.
int DbTool::restore(const std::string& archivePath, const std::string& dataDir, const std::string& lockDir,
                    std::ostream& out, std::ostream& err) {
    std::string error;
    if (!BackupRestore::restore(archivePath, dataDir, lockDir, out, error)) {
        common::logError(err, "quillora-db") << "restore refused, nothing was changed: " << error;
        return kFailed;
    }
    return kOk;
}

// A list that cannot be opened gives false, so run() takes the ordinary path, where looking up the
// child's folder can report the error.
bool DbTool::isNewChild(const std::string& topDir, const std::string& name) {
    std::string error;
    const auto children = common::Profiles::open(topDir, error, common::Profiles::Access::ReadOnly);
    return children && !children->findByName(name);
}

int DbTool::restoreAsNewChild(const std::string& archivePath, const std::string& topDir, const std::string& name,
                              std::ostream& out, std::ostream& err) {
    // A child's backup brought to a folder that does not have the child yet:
    // the archive is checked whole before the child is added for it.
    std::string error;
    // Stays empty on every path that refuses; the test after the block relies on that and prints
    // the reason left in `error`.
    std::optional<common::Profiles::Profile> child;
    std::string folder;
    {
        // Held only inside this block, while the archive is checked and the list changed. It has
        // to be released before restore() at the end, which takes the lock of the same folder
        // itself.
        const auto lock = common::DataFolderLock::tryLock(topDir);
        // Opened without ReadOnly, unlike in the other commands here, because a child may be added
        // or renamed.
        auto children = common::Profiles::open(topDir, error);
        // Refusals come first and changes last: a folder in use, then an archive that fails the
        // check, and only then the list is touched. The check is given the top folder because the
        // child has no folder of its own yet.
        if (RestoreLock::heldElsewhere(lock, topDir, error)) {
            // `error` says what holds the folder; no child is added.
        } else if (children && !RestoreCheck::run(archivePath, topDir, error)) {
            error = archivePath + ": " + error;
        } else if (const auto* blank = children ? children->blankFirst() : nullptr) {
            // A folder nobody has learnt in: the child restored is its first.
            const int id = blank->id;
            // `blank` points into the list that update() changes, so the id was copied first and
            // the child is looked up again afterwards. The child keeps its face and takes the new
            // name.
            if (children->update(id, name, blank->face, error)) {
                child = *children->findById(id);
                folder = children->folderOf(*child);
            }
        } else if (children) {
            // Reached when no blank first child is there to take over. The new child gets a face
            // from unusedFace(), and its folder is asked for only once adding it has worked.
            child = children->add(name, children->unusedFace(), error);
            if (child) folder = children->folderOf(*child);
        }
    }
    if (!child) {
        common::logError(err, "quillora-db") << "restore refused, nothing was changed: " << error;
        return kFailed;
    }
    out << "added the child " << child->name << "\n";
    // The archive is checked once more in there, this time against the child's own folder, where
    // the sheet paths will have to point.
    return restore(archivePath, folder, topDir, out, err);
}

int DbTool::lookup(const std::string& character, const std::string& dbPath, std::ostream& out, std::ostream& err) {
    SqliteConnection db;
    // Opened read-only and without the create flag, so a mistyped path is an error and does not
    // leave a new empty database behind.
    if (db.open(dbPath, SQLITE_OPEN_READONLY) != SQLITE_OK) {
        common::logError(err, "quillora-db") << dbPath << ": cannot open the dictionary";
        return kNotFound;
    }
    std::string error;
    const auto rows = rowsAsJson(db.get(), "select * from WordDictionary where Word=? limit 1", {character}, error);
    if (!rows) {
        common::logError(err, "quillora-db") << dbPath << ": " << error;
        return kNotFound;
    }
    // No entry is reported on `err` with kNotFound, while `out` stays empty; a script need not
    // look for an empty object.
    if (rows->empty()) {
        common::logError(err, "quillora-db") << dbPath << ": no dictionary entry for " << character;
        return kNotFound;
    }
    // A single object and not an array, as the query asks for one row at most.
    printJson(rows->at(0), out);
    return kOk;
}

int DbTool::children(const std::string& topDir, std::ostream& out, std::ostream& err) {
    std::string error;
    // Read-only, so listing the children leaves the list as it is.
    const auto profiles = common::Profiles::open(topDir, error, common::Profiles::Access::ReadOnly);
    if (!profiles) {
        common::logError(err, "quillora-db") << error;
        return kNotFound;
    }
    Json all = Json::array();
    for (const common::Profiles::Profile& child : profiles->all())
        all.push_back(
            {{"id", child.id}, {"name", child.name}, {"face", child.face}, {"folder", profiles->folderOf(child)}});
    printJson(all, out);
    return kOk;
}

int DbTool::records(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    const std::string path = dataDir + SqliteManager::kFileName;
    std::error_code ec;
    // Tested before SQLite is involved, so a folder without records gets a message of its own
    // rather than a failed open.
    if (!std::filesystem::is_regular_file(path, ec)) {
        common::logError(err, "quillora-db") << path << ": no user record database";
        return kNotFound;
    }
    SqliteConnection db;
    if (db.openForReading(path) != SQLITE_OK) {
        common::logError(err, "quillora-db") << path << ": cannot open the user record database";
        return kNotFound;
    }
    // The name of each section in the output and the table it comes from. Json here keeps the
    // order of insertion, so this is also the order in which the sections are printed.
    const std::pair<const char*, const char*> sections[] = {
        {"practice_records", "t_record_game560"}, {"practice_sheets", "t_font_game560"},
        {"favourites", "t_likefont_game560"},     {"search_history", "t_searchfont_game626"},
        {"search_sheets", "t_writefont_game626"}, {"sheet_grades", "t_sheet_grade"},
    };
    std::string error;
    // Reading the schema is the first read of the file: a foreign file fails here.
    const auto tables = rowsAsJson(db.get(), "select name from sqlite_master where type='table'", {}, error);
    if (!tables) {
        common::logError(err, "quillora-db") << path << ": " << error;
        return kNotFound;
    }
    Json all = Json::object();
    for (const auto& [section, table] : sections) {
        // Put in before the table is looked for, so each section is present in the output, as []
        // when the database lacks its table.
        all[section] = Json::array();
        // The schema query selects the single column `name`, so each of its rows is an object like
        // {"name": "t_sheet_grade"} and can be compared whole with one built here.
        if (std::find(tables->begin(), tables->end(), Json{{"name", table}}) == tables->end()) continue;
        const auto rows =
            // rowid: the order rows were written (the id where a table has one).
            rowsAsJson(db.get(), std::string("select * from ") + table + " order by rowid", {}, error);
        // One unreadable table ends the command. Nothing has been printed yet, so `out` gets
        // either the complete JSON or nothing.
        if (!rows) {
            common::logError(err, "quillora-db") << path << ": " << table << ": " << error;
            return kNotFound;
        }
        all[section] = *rows;
    }
    printJson(all, out);
    return kOk;
}

int DbTool::listPrevious(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto folders = PreviousData::list(dataDir, error);
    // No value means the folder could not be listed, which is an error; an empty list is a normal
    // answer and ends with kOk.
    if (!folders) {
        common::logError(err, "quillora-db") << error;
        return kNotFound;
    }
    if (folders->empty()) out << "no data from before a restore in " << dataDir << "\n";
    // The count picks the word: 1 gives "1 file, ", while 0 or 3 give "0 files, " and "3 files, ".
    // A folder without a record database is marked, as it holds no records to go back to.
    for (const PreviousData::Folder& folder : *folders)
        out << folder.name << "  " << folder.files << (folder.files == 1 ? " file, " : " files, ")
            << PreviousData::sizeText(folder.bytes) << (folder.hasRecords ? "" : " (no record database)") << "\n";
    return kOk;
}

int DbTool::removePrevious(const std::string& dataDir, const std::string& name, std::ostream& out, std::ostream& err) {
    std::vector<std::string> names = {name};
    // The word "all" stands for every folder listed at this moment, so no single folder can be
    // addressed by that name.
    if (name == "all") {
        std::string error;
        const auto folders = PreviousData::list(dataDir, error);
        if (!folders) {
            common::logError(err, "quillora-db") << error;
            return kNotFound;
        }
        names.clear();
        for (const PreviousData::Folder& folder : *folders) names.push_back(folder.name);
        // With nothing to remove, the loop below has no work and the command still ends with kOk.
        if (names.empty()) out << "no data from before a restore in " << dataDir << "\n";
    }
    // Stops at the first folder that cannot be removed. Those before it are already gone, and each
    // was reported on `out` as it went, so the output shows how far the command came.
    for (const std::string& folder : names) {
        std::string error;
        if (!PreviousData::remove(dataDir, folder, error)) {
            common::logError(err, "quillora-db") << error;
            return kNotFound;
        }
        out << "removed " << dataDir << folder << "/\n";
    }
    return kOk;
}
