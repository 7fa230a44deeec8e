/*
 * Serves two commands: due prints a day's review cards from a child's records as JSON, and
 * simulate runs a new card through a list of answers without opening any records. run checks the
 * options and, for due, resolves the child's folder from the top data folder. due needs both
 * folders: it settles the day, runs the restore recovery, checks that the database is there and
 * only then opens it. Results go to out and messages to err, and the exit status tells bad
 * arguments, missing records and failed reading apart.
 */
#include "tools/quillora-review/ReviewTool.h"

#include "common/Arguments.h"
#include "common/DataFolder.h"
#include "common/FolderPath.h"
#include "common/Log.h"
#include "common/Profiles.h"
#include "common/RestoreTransaction.h"
#include "review/FsrsScheduler.h"
#include "review/ReviewDeck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

namespace {

using Json = nlohmann::json;

// Both names are appended straight to a folder, which must already end in '/'.
constexpr const char* kDatabaseName = "user_record.db3";
constexpr const char* kSettingsName = "settings.json";

/// The daily limit as the app reads it from the folder's settings: a missing
/// file or key is the default; a value below 1 counts as the default.
int dailyLimit(const std::string& dataDir, std::ostream& err) {
    const std::string path = dataDir + kSettingsName;
    std::ifstream file(path, std::ios::binary);
    if (!file) return review::ReviewDeck::kDefaultDailyLimit;
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value that
    // the next test catches.
    const Json settings = Json::parse(file, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        common::logWarning(err, "quillora-review")
            << path << " is not a settings file; the daily limit is " << review::ReviewDeck::kDefaultDailyLimit;
        return review::ReviewDeck::kDefaultDailyLimit;
    }
    const auto it = settings.find(review::ReviewDeck::kDailyLimitKey);
    // A string such as "20" or a number with a fraction isn't converted but gives the default,
    // without the warning that a broken file gets.
    if (it == settings.end() || !it->is_number_integer()) return review::ReviewDeck::kDefaultDailyLimit;
    // Read as 64 bits so that the range is checked before the value is narrowed to int. A value
    // out of range gives the default, not the nearest bound: 0 and 100001 are treated alike.
    const auto limit = it->get<int64_t>();
    return limit < 1 || limit > 100000 ? review::ReviewDeck::kDefaultDailyLimit : static_cast<int>(limit);
}

// The match is exact, so "Good", or " good" after a comma and a space, gives nothing.
std::optional<review::Rating> parseRating(const std::string& word) {
    static const std::map<std::string, review::Rating> kWords = {{"again", review::Rating::Again},
                                                                 {"hard", review::Rating::Hard},
                                                                 {"good", review::Rating::Good},
                                                                 {"easy", review::Rating::Easy}};
    const auto it = kWords.find(word);
    if (it == kWords.end()) return std::nullopt;
    return it->second;
}

} // namespace

void ReviewTool::usage(std::ostream& os) {
    os << "usage: quillora-review due [--data DIR] [--profile NAME] [--today YYYY-MM-DD]\n"
          "         today's review cards as JSON: character, kind, due, new (DIR default: "
       << common::DataFolder::defaultPath()
       << ";\n"
          "         NAME: the child whose cards they are, default the first child)\n"
          "       quillora-review simulate --answers good,good,again,good\n"
          "         the interval in days after each answer of a new card, as a JSON list\n"
          "exit status: 0 done, 1 no records in DIR, 2 bad command line, 3 unreadable records\n";
}

int ReviewTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help that was asked for is a result and goes to out with kOk; an empty command line is a
    // mistake and gets the same text on err with kUsage.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        usage(args.empty() ? err : out);
        return args.empty() ? kUsage : kOk;
    }
    const std::string command = args[0];
    // Any command other than due is parsed with the options of simulate, so an unknown command
    // with some other option is reported for the option before its name is looked at.
    const std::vector<std::string> allowed = command == "due"
                                                 ? std::vector<std::string>{"--data", "--profile", "--today"}
                                                 : std::vector<std::string>{"--answers"};
    std::string error;
    const auto options =
        common::Arguments::parseKnown(std::vector<std::string>(args.begin() + 1, args.end()), allowed, error);
    if (!options || !options->positional().empty()) {
        // The two failures share one message line: the parser's own error when there are no
        // options, else the first word that belongs to no option.
        common::logError(err, "quillora-review")
            << (options ? "unexpected '" + options->positional().front() + "'" : error);
        usage(err);
        return kUsage;
    }
    if (command == "due") {
        // An empty --data has always meant the root folder here.
        const std::string given = options->value("--data");
        const std::string top = !options->has("--data") ? common::DataFolder::defaultPath()
                                : given.empty()         ? std::string("/")
                                                        : common::withSlash(given);
        const auto folder = common::Profiles::recordsFolder(top, options->find("--profile"), error);
        if (!folder) {
            common::logError(err, "quillora-review") << error;
            return kUsage;
        }
        return due(top, *folder, options->value("--today"), out, err);
    }
    // simulate without --answers falls through to the usage text alone, since the next line names
    // only a command that is unknown.
    if (command == "simulate" && options->has("--answers")) return simulate(options->value("--answers"), out, err);
    if (command != "simulate") common::logError(err, "quillora-review") << "unknown command '" << command << "'";
    usage(err);
    return kUsage;
}

int ReviewTool::due(const std::string& topDir, const std::string& dataDir, const std::string& todayText,
                    std::ostream& out, std::ostream& err) {
    review::ReviewDay today = review::ReviewDay::localToday();
    // An empty text keeps the local day set above, and only a text that is there can be refused.
    if (!todayText.empty()) {
        const auto parsed = review::ReviewDay::parse(todayText);
        if (!parsed) {
            common::logError(err, "quillora-review")
                << "--today wants a real day as YYYY-MM-DD, got '" << todayText << "'";
            return kUsage;
        }
        today = *parsed;
    }
    // A restore cut short is finished or taken back before the records are read.
    if (!common::RestoreTransaction::recoverForTool(topDir, dataDir, err, "quillora-review")) return kFailed;
    const std::string path = dataDir + kDatabaseName;
    std::error_code ec;
    // Checked before the deck is opened so that a missing database gets kNotFound instead of
    // kFailed. The error_code form gives false instead of throwing when the path can't be
    // examined.
    if (!std::filesystem::is_regular_file(path, ec)) {
        common::logError(err, "quillora-review")
            << "no records in " << dataDir << " (" << kDatabaseName << " is missing)";
        return kNotFound;
    }
    std::string error;
    auto deck = review::ReviewDeck::open(path, error);
    if (!deck) {
        common::logError(err, "quillora-review") << error;
        return kFailed;
    }
    Json cards = Json::array();
    // The range is evaluated once, so the settings are read, and a warning about them written, a
    // single time. The cards keep the order that session gives them.
    for (const review::Card& card : deck->session(today, dailyLimit(dataDir, err))) {
        cards.push_back({{"character", card.character},
                         {"kind", card.kind == review::CardKind::Write ? "write" : "recognise"},
                         {"due", card.due.iso()},
                         {"new", card.isNew},
                         {"book", card.place.bookNo},
                         {"table", card.place.bookType},
                         {"lesson", card.place.catalogIndex},
                         {"number", card.place.fontIndex}});
    }
    out << cards.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return kOk;
}

int ReviewTool::simulate(const std::string& answers, std::ostream& out, std::ostream& err) {
    std::vector<review::Rating> ratings;
    std::stringstream words(answers);
    std::string word;
    // "good,,good" yields an empty word, which parseRating refuses. A comma at the very end yields
    // no further word, so it has to be caught after the loop.
    while (std::getline(words, word, ',')) {
        const auto rating = parseRating(word);
        if (!rating) {
            common::logError(err, "quillora-review") << "'" << word << "' is no answer (again, hard, good or easy)";
            return kUsage;
        }
        ratings.push_back(*rating);
    }
    // An empty list leaves ratings empty, and testing that first keeps back() from being called on
    // an empty string.
    if (ratings.empty() || answers.back() == ',') {
        common::logError(err, "quillora-review") << "--answers wants a list such as good,good,again,good";
        return kUsage;
    }
    const review::FsrsScheduler scheduler;
    std::optional<review::MemoryState> memory;
    int64_t elapsed = 0;
    Json intervals = Json::array();
    for (const review::Rating rating : ratings) {
        // Each answer starts from what the one before left. For "good,again" the first call gets
        // no memory and 0 days, and the second gets the first one's memory and the interval just
        // computed from it.
        memory = scheduler.next(memory, elapsed, rating);
        elapsed = scheduler.interval(memory->stability);
        intervals.push_back(elapsed);
    }
    out << intervals.dump() << '\n';
    return kOk;
}
