/*
 * Turns a command line into one PDF. The arguments are parsed and the source folders settled, then
 * the first positional word picks a branch that checks its own options and hands over to
 * PracticePrint or ProgressReport. The branches that print leave their result in one optional
 * path, so a common ending prints that path or the error and picks the exit status. The two
 * commands that read a child's records resolve the records folder, then run the restore recovery
 * on it, then read; this order must hold.
 */
#include "tools/quillora-print/PrintTool.h"

#include "common/Arguments.h"
#include "common/CalendarDay.h"
#include "common/DataFolder.h"
#include "common/FolderPath.h"
#include "common/Log.h"
#include "common/PackageFolder.h"
#include "common/Profiles.h"
#include "common/RestoreTransaction.h"
#include "common/Utf8.h"
#include "progress/FiguresReader.h"
#include "tools/quillora-print/PracticePrint.h"
#include "tools/quillora-print/ProgressReport.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>

namespace {

// Takes decimal digits only, so a sign, a space or a trailing letter gives nothing. The limit of
// six characters keeps the value at 999999 or less, which std::stoi can't overflow on: "007" gives
// 7, while "0" and "1000000" give nothing.
std::optional<int> positiveNumber(const std::string& text) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(text);
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

// The default data folder is asked for as the text is written, so the help shows the folder this
// run would use.
void usage(std::ostream& os) {
    os << "usage: quillora-print lesson --book B --table szb|xzb --lesson C [--out FILE.pdf]\n"
          "       quillora-print record ID [--module textbook|search] [--profile NAME] [--name NAME]\n"
          "                             [--out FILE.pdf]\n"
          "       quillora-print report [--profile NAME] [--weeks N] [--today YYYY-MM-DD] [--name NAME]\n"
          "                             [--out FILE.pdf]\n"
          "       quillora-print characters TEXT [--title TITLE] [--out FILE.pdf]\n"
          "options: --package DIR (default: the app's own package, as the app finds it)\n"
          "         --data DIR (default: "
       << common::DataFolder::defaultPath()
       << ")\n"
          "Without --out the PDF goes to the documents folder under a name no other file has.\n";
}

// The name a printout of a child's records is headed with: --name as the app
// hands it over (its data folder is then the child's own), else the named or
// first child's; empty for a child nobody named.
std::string childName(const common::Arguments& options, const PracticePrint::Sources& sources) {
    // Asks whether the option is there, not whether it has text, so an explicitly empty --name
    // leaves the name blank instead of falling back to the profile's.
    if (options.has("--name")) return options.value("--name");
    std::string error;
    const auto profiles = common::Profiles::open(sources.dataDir, error, common::Profiles::Access::ReadOnly);
    // Profiles that can't be opened don't stop the printout: it goes without a name, and the local
    // error text is dropped.
    if (!profiles) return {};
    const std::string name = options.value("--profile");
    const common::Profiles::Profile* child = options.has("--profile") ? profiles->findByName(name) : &profiles->first();
    // An unknown --profile gives a null child and so an empty name. The name is returned as a
    // string of its own, since the profiles object ends with this function.
    return child != nullptr ? child->name : std::string();
}

// The child and the weeks a report is for; nothing (and why on `err`) for
// an unknown child, a bad number of weeks or a bad date.
std::optional<ProgressReport::Request> reportRequest(const common::Arguments& options,
                                                     const PracticePrint::Sources& sources, std::ostream& err) {
    ProgressReport::Request request;
    // The default goes through the same parser as a given value, so "0", "-1" and "four" are all
    // refused before the upper limit is compared.
    const auto weeks = positiveNumber(options.value("--weeks", "4"));
    if (!weeks || *weeks > progress::FiguresReader::kMostWeeks) {
        common::logError(err, "quillora-print") << "--weeks is 1 to " << progress::FiguresReader::kMostWeeks;
        return std::nullopt;
    }
    request.weeks = *weeks;
    const auto today = common::CalendarDay::givenOrToday(options.find("--today"));
    if (!today) {
        common::logError(err, "quillora-print") << "--today is a date YYYY-MM-DD";
        return std::nullopt;
    }
    request.today = *today;
    std::string error;
    const std::string name = options.value("--profile");
    // A null pointer stands for no --profile at all, which keeps that case apart from an empty
    // name that was given.
    const auto folder =
        common::Profiles::recordsFolder(sources.dataDir, options.has("--profile") ? &name : nullptr, error);
    if (!folder) {
        common::logError(err, "quillora-print") << error;
        return std::nullopt;
    }
    request.recordsFolder = *folder;
    request.childName = childName(options, sources);
    return request;
}

} // namespace

int PrintTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help counts only as the sole argument; beside other words it goes through the parser like
    // any option.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        usage(out);
        return kOk;
    }
    std::string error;
    const auto parsed =
        common::Arguments::parseKnown(args,
                                      {"--book", "--table", "--lesson", "--module", "--out", "--package", "--data",
                                       "--profile", "--weeks", "--today", "--title", "--name"},
                                      error);
    if (!parsed) {
        common::logError(err, "quillora-print") << error;
        usage(err);
        return kUsage;
    }
    const common::Arguments& options = *parsed;
    const std::vector<std::string>& positional = options.positional();
    // Both folders must end in '/', because file names are appended to them as plain text.
    const PracticePrint::Sources sources{options.has("--package") ? common::withSlash(options.value("--package"))
                                                                  : common::PackageFolder::defaultPath(),
                                         common::withSlash(options.value("--data", common::DataFolder::defaultPath()))};
    std::optional<std::string> written;
    const std::string command = positional.empty() ? "" : positional[0];
    if (command == "lesson" && positional.size() == 1) {
        const auto book = positiveNumber(options.value("--book")), lesson = positiveNumber(options.value("--lesson"));
        const std::string table = options.value("--table");
        // The table is compared with both words here because the call below turns whatever isn't
        // szb into type 2.
        if (!book || !lesson || (table != "szb" && table != "xzb")) {
            common::logError(err, "quillora-print") << "lesson needs --book B --table szb|xzb --lesson C";
            return kUsage;
        }
        written = PracticePrint::lesson(sources, *book, table == "szb" ? 1 : 2, *lesson, options.value("--out"), error);
    } else if (command == "record" && positional.size() == 2 && positiveNumber(positional[1])) {
        const std::string module = options.value("--module", "textbook");
        if (module != "textbook" && module != "search") {
            common::logError(err, "quillora-print") << "--module is textbook or search";
            return kUsage;
        }
        const auto records = common::Profiles::recordsFolder(sources.dataDir, options.find("--profile"), error);
        if (!records) {
            common::logError(err, "quillora-print") << error;
            return kUsage;
        }
        // A restore cut short is finished or taken back before the records are read.
        if (!common::RestoreTransaction::recoverForTool(sources.dataDir, *records, err, "quillora-print"))
            return kFailed;
        // Only the data folder is swapped for the child's own. childName still gets the unchanged
        // sources, because the profiles are opened from the top data folder.
        written = PracticePrint::record(
            {sources.packageDir, *records},
            module == "textbook" ? PracticePrint::Module::Textbook : PracticePrint::Module::Search,
            *positiveNumber(positional[1]), childName(options, sources), options.value("--out"), error);
    } else if (command == "report" && positional.size() == 1) {
        const auto request = reportRequest(options, sources, err);
        // reportRequest has already written its reason to err, so only the status is left to
        // return.
        if (!request) return kUsage;
        if (!common::RestoreTransaction::recoverForTool(sources.dataDir, request->recordsFolder, err, "quillora-print"))
            return kFailed;
        // The sources keep the top data folder here: the request carries the records folder, and
        // the report takes only the package folder from the sources.
        written = ProgressReport::write(sources, *request, options.value("--out"), error);
    } else if (command == "characters" && positional.size() == 2) {
        // The text is split by character, not by byte, since a Chinese character takes at least
        // three bytes in UTF-8.
        written = PracticePrint::characters(sources, common::Utf8::characters(positional[1]), options.value("--title"),
                                            options.value("--out"), error);
    } else {
        common::logError(err, "quillora-print") << "bad arguments";
        usage(err);
        return kUsage;
    }
    // Wrong arguments and failed recoveries have returned by now, so a missing path means that the
    // writing call failed and error is the text it was given to fill.
    if (!written) {
        common::logError(err, "quillora-print") << error;
        return kFailed;
    }
    out << *written << "\n";
    return kOk;
}
