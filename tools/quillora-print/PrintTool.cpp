/*
 * Turns the command line into one call of PracticePrint::lesson() or PracticePrint::record().
 * run() first sorts the arguments into an option map and a list of positional words, then settles
 * the package and data folders, and only then checks the command with its own options. Bad input
 * ends with kUsage before anything is printed to PDF; a failure inside PracticePrint ends with
 * kFailed and its message. On success the written path is the only thing on `out`, so a script can
 * read it.
 */
#include "tools/quillora-print/PrintTool.h"

#include "common/DataFolder.h"
#include "tools/quillora-print/PracticePrint.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

namespace {

// An empty folder stays empty, so file names appended to it are relative to the current directory.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

// Uses the link to the running program, so the package is found from whatever folder the tool is
// started in; the current directory is the fallback when the link can't be read.
std::string besideProgram(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return withSlash(((ec ? std::filesystem::current_path(ec) : self.parent_path()) / name).string());
}

std::optional<int> positiveNumber(const std::string& text) {
    // At most six digits, so std::stoi() below can't overflow or throw. Signs and spaces are
    // refused, "007" gives 7 and "0" gives nothing.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(text);
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

void usage(std::ostream& os) {
    os << "usage: quillora-print lesson --book B --table szb|xzb --lesson C [--out FILE.pdf]\n"
          "       quillora-print record ID [--module textbook|search] [--out FILE.pdf]\n"
          "options: --package DIR (default: the folder 'package' beside the program)\n"
          "         --data DIR (default: "
       << common::DataFolder::defaultPath()
       << ")\n"
          "Without --out the PDF goes to the documents folder under a name no other file has.\n";
}

} // namespace

int PrintTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        usage(out);
        return kOk;
    }
    std::map<std::string, std::string> options;
    std::vector<std::string> positional;
    static const std::string kOptions[] = {"--book", "--table", "--lesson", "--module", "--out", "--package", "--data"};
    for (size_t i = 0; i < args.size(); ++i) {
        const bool known = std::find(std::begin(kOptions), std::end(kOptions), args[i]) != std::end(kOptions);
        // The next argument is taken as the value whatever it looks like. A known option that is
        // repeated or comes last without a value fails this test and is reported by the branch
        // below.
        if (known && i + 1 < args.size() && options.count(args[i]) == 0) {
            options[args[i]] = args[i + 1];
            ++i;
        } else if (args[i].rfind("--", 0) == 0) {
            err << "quillora-print: unknown or repeated option " << args[i] << "\n";
            usage(err);
            return kUsage;
        } else {
            positional.push_back(args[i]);
        }
    }
    const PracticePrint::Sources sources{
        options.count("--package") ? withSlash(options["--package"]) : besideProgram("package"),
        withSlash(options.count("--data") ? options["--data"] : common::DataFolder::defaultPath())};
    std::string error;
    std::optional<std::string> written;
    const std::string command = positional.empty() ? "" : positional[0];
    if (command == "lesson" && positional.size() == 1) {
        // operator[] yields an empty string for an option not given, and positiveNumber() refuses
        // that, so missing and malformed numbers share one message.
        const auto book = positiveNumber(options["--book"]), lesson = positiveNumber(options["--lesson"]);
        const std::string table = options["--table"];
        if (!book || !lesson || (table != "szb" && table != "xzb")) {
            err << "quillora-print: lesson needs --book B --table szb|xzb --lesson C\n";
            return kUsage;
        }
        // The table was checked above, so whatever is not szb is xzb, type 2. An absent --out
        // arrives as an empty string, which asks PracticePrint to choose the name.
        written = PracticePrint::lesson(sources, *book, table == "szb" ? 1 : 2, *lesson, options["--out"], error);
    } else if (command == "record" && positional.size() == 2 && positiveNumber(positional[1])) {
        const std::string module = options.count("--module") ? options["--module"] : "textbook";
        if (module != "textbook" && module != "search") {
            err << "quillora-print: --module is textbook or search\n";
            return kUsage;
        }
        written = PracticePrint::record(
            sources, module == "textbook" ? PracticePrint::Module::Textbook : PracticePrint::Module::Search,
            *positiveNumber(positional[1]), options["--out"], error);
    } else {
        err << "quillora-print: bad arguments\n";
        usage(err);
        return kUsage;
    }
    if (!written) {
        err << "quillora-print: " << error << "\n";
        return kFailed;
    }
    out << *written << "\n";
    return kOk;
}
