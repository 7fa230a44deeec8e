#include "tools/quillora-print/PrintTool.h"

#include "common/Arguments.h"
#include "common/DataFolder.h"
#include "common/Log.h"
#include "common/PackageFolder.h"
#include "common/RestoreTransaction.h"
#include "tools/quillora-print/PracticePrint.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>

namespace {

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

std::optional<int> positiveNumber(const std::string& text) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(text);
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

void usage(std::ostream& os) {
    os << "usage: quillora-print lesson --book B --table szb|xzb --lesson C [--out FILE.pdf]\n"
          "       quillora-print record ID [--module textbook|search] [--out FILE.pdf]\n"
          "options: --package DIR (default: the app's own package, as the app finds it)\n"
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
    std::string error;
    const auto parsed = common::Arguments::parseKnown(
        args, {"--book", "--table", "--lesson", "--module", "--out", "--package", "--data"}, error);
    if (!parsed) {
        common::logError(err, "quillora-print") << error;
        usage(err);
        return kUsage;
    }
    const common::Arguments& options = *parsed;
    const std::vector<std::string>& positional = options.positional();
    const PracticePrint::Sources sources{options.has("--package") ? withSlash(options.value("--package"))
                                                                  : common::PackageFolder::defaultPath(),
                                         withSlash(options.value("--data", common::DataFolder::defaultPath()))};
    std::optional<std::string> written;
    const std::string command = positional.empty() ? "" : positional[0];
    if (command == "lesson" && positional.size() == 1) {
        const auto book = positiveNumber(options.value("--book")), lesson = positiveNumber(options.value("--lesson"));
        const std::string table = options.value("--table");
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
        // A restore cut short is finished or taken back before the records are read.
        if (!common::RestoreTransaction::recoverForTool(sources.dataDir, sources.dataDir, err, "quillora-print"))
            return kFailed;
        written = PracticePrint::record(
            sources, module == "textbook" ? PracticePrint::Module::Textbook : PracticePrint::Module::Search,
            *positiveNumber(positional[1]), options.value("--out"), error);
    } else {
        common::logError(err, "quillora-print") << "bad arguments";
        usage(err);
        return kUsage;
    }
    if (!written) {
        common::logError(err, "quillora-print") << error;
        return kFailed;
    }
    out << *written << "\n";
    return kOk;
}
