#pragma once
// The quillora-db command line: "lookup CHAR [--db FILE]" prints the first
// WordDictionary row of a character as a JSON object; "records [--data DIR]"
// prints every row of the user record database as JSON, for backups and bug
// reports; "backup [--data DIR] --out FILE" and "restore FILE [--data DIR]"
// save and bring back the records with their sheets and settings;
// "previous" lists the data each restore moved aside and "remove-previous"
// removes them; "backup-all" and "restore-all" do it for every child at once
// (FamilyBackup). "--profile NAME" picks the child (default: the first).
// Only the restores and remove-previous change the data folder.

#include <iosfwd>
#include <string>
#include <vector>

namespace common {
class Arguments;
}

class DbTool {
public:
    /// Exit statuses.
    static constexpr int kOk = 0;
    static constexpr int kNotFound = 1;
    static constexpr int kUsage = 2;
    /// A backup that could not be written or an archive that was refused.
    static constexpr int kFailed = 3;
    /// A backup written without some sheets its rows name (each said).
    static constexpr int kIncomplete = 4;

    /// Runs the command line (without the program name), printing results to
    /// `out` and messages to `err`; returns the exit status.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

private:
    static int classSummary(const common::Arguments& options, std::ostream& out, std::ostream& err);
    static int lookup(const std::string& character, const std::string& dbPath, std::ostream& out, std::ostream& err);
    static int records(const std::string& dataDir, std::ostream& out, std::ostream& err);
    static int children(const std::string& topDir, std::ostream& out, std::ostream& err);
    static int backup(const std::string& dataDir, const std::string& archivePath, std::ostream& out, std::ostream& err,
                      const std::string& childName = {});
    static int restore(const std::string& archivePath, const std::string& dataDir, const std::string& lockDir,
                       std::ostream& out, std::ostream& err);
    /// True when `topDir` has no child called `name`.
    static bool isNewChild(const std::string& topDir, const std::string& name);
    /// Checks the archive, adds the child `name` and restores into its folder.
    static int restoreAsNewChild(const std::string& archivePath, const std::string& topDir, const std::string& name,
                                 std::ostream& out, std::ostream& err);
    static int listPrevious(const std::string& dataDir, std::ostream& out, std::ostream& err);
    static int removePrevious(const std::string& dataDir, const std::string& name, std::ostream& out,
                              std::ostream& err);
    static void usage(std::ostream& os);
};
