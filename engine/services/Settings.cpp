/*
 * Values live in one or two in-memory JSON objects, and each file is rewritten whole from its
 * object on a save. Getters and setters pick the object through storeOf(); setters then pass
 * through changed(), which either saves at once or leaves the save to the outermost Batch. load()
 * has to come before useProfileFolder(), because it sets the path the profile is compared with and
 * drops any profile already chosen. Files are filtered on reading, so the getters meet only text
 * and int-sized numbers.
 */
#include "engine/services/Settings.h"

#include "common/Log.h"
#include "engine/services/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <sys/stat.h>

namespace engine {

namespace {

const char* const kFileName = "settings.json";

// The settings file of a folder given with or without its trailing '/'.
std::string fileIn(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir + kFileName;
}

// Booleans and fractions fail the integer test, and 3000000000 fails the range test. Unsigned
// values are compared first because reading 18446744073709551615 as int64_t would give -1, which
// would pass as a valid int.
bool isStorable(const nlohmann::json& value) {
    if (value.is_string()) return true;
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    int64_t number = value.get<int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

} // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

void Settings::load(const std::string& writableDir) {
    path_ = fileIn(writableDir);
    data_ = read(path_);
    profilePath_.clear();
    profileData_ = nlohmann::json::object();
    sharedKeys_.clear();
}

void Settings::useProfileFolder(const std::string& profileDir, std::set<std::string> sharedKeys) {
    const std::string path = fileIn(profileDir);
    std::error_code ec;
    // Two spellings or a link can lead to the same file, and two stores saving to it would
    // overwrite each other's keys. When the comparison fails, for example because a file does not
    // exist yet, the error code prevents an exception and the paths count as different.
    const bool sameFile = path == path_ || std::filesystem::equivalent(path, path_, ec);
    profilePath_ = sameFile ? std::string() : path;
    profileData_ = sameFile ? nlohmann::json::object() : read(path);
    sharedKeys_ = sameFile ? std::set<std::string>() : std::move(sharedKeys);
}

nlohmann::json Settings::read(const std::string& path) {
    nlohmann::json data = nlohmann::json::object();
    struct stat info {};
    // Only a file that does not exist gives an empty store silently. Any other stat error goes on
    // to the read below, so a failure there is logged and the file is moved aside.
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) return data;

    auto bytes = Files::instance().getDataFromFile(path);
    std::string problem;
    if (!bytes) {
        problem = "unreadable";
    } else {
        // The last argument turns exceptions off: bad syntax gives a discarded value, tested next.
        nlohmann::json parsed = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
        if (parsed.is_discarded()) {
            problem = "not valid JSON";
        } else if (!parsed.is_object()) {
            problem = "not a JSON object";
        } else {
            // Entries of another type cannot have been written by this store;
            // they are dropped rather than handed to a reader expecting int or text.
            for (auto& [key, value] : parsed.items()) {
                if (isStorable(value)) {
                    data[key] = value;
                } else {
                    common::logWarning("settings") << path << ": ignoring setting '" << key << "' of unsupported type";
                }
            }
            return data;
        }
    }
    keepAside(path, problem);
    return data;
}

void Settings::keepAside(const std::string& path, const std::string& problem) {
    // Time-stamped, and never over an earlier copy: each damaged file may be
    // the only trace of what the user had.
    const std::string base = path + ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    std::error_code ec;
    // If the name ending in .bad-1700000000 is taken, -1 is tried, then -2, because rename() would
    // replace an existing file. An error from exists() reads as "not there" and ends the loop.
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        common::logWarning("settings") << path << ": " << problem << "; kept aside as " << aside << ", using defaults";
    } else {
        common::logWarning("settings") << path << ": " << problem << "; could not keep it aside ("
                                       << std::strerror(errno) << "), using defaults";
    }
}

// The condition groups as (no profile or shared key), which selects data_; only a non-shared key
// under an active profile reaches profileData_.
nlohmann::json& Settings::storeOf(const std::string& key) {
    return profilePath_.empty() || sharedKeys_.count(key) ? data_ : profileData_;
}

const nlohmann::json& Settings::storeOf(const std::string& key) const {
    return profilePath_.empty() || sharedKeys_.count(key) ? data_ : profileData_;
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) const {
    const nlohmann::json& store = storeOf(key);
    auto found = store.find(key);
    // An entry of the other type counts as absent, so the caller gets the default rather than an
    // exception from get().
    if (found == store.end() || !found->is_number_integer()) return defaultValue;
    return found->get<int>();
}

void Settings::setIntegerForKey(const std::string& key, int value) {
    storeOf(key)[key] = value;
    changed();
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const nlohmann::json& store = storeOf(key);
    auto found = store.find(key);
    if (found == store.end() || !found->is_string()) return defaultValue;
    return found->get<std::string>();
}

void Settings::setStringForKey(const std::string& key, const std::string& value) {
    storeOf(key)[key] = value;
    changed();
}

void Settings::changed() {
    if (batchDepth_ > 0) {
        unsaved_ = true;
        return;
    }
    save();
}

Settings::Batch::Batch(Settings& settings) : settings_(settings) {
    ++settings_.batchDepth_;
}

Settings::Batch::~Batch() {
    // With two nested batches, the inner end lowers the depth from 2 to 1 and returns; the outer
    // end reaches 0 and saves, but only if some setter ran in between.
    if (--settings_.batchDepth_ > 0 || !settings_.unsaved_) return;
    settings_.unsaved_ = false;
    settings_.save();
}

std::string Settings::toJson() const {
    // What the running child sees: the shared keys and the child's own.
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [key, value] : data_.items())
        if (profilePath_.empty() || sharedKeys_.count(key)) all[key] = value;
    // A shared key left in the child's file is skipped, since storeOf() would not read it there
    // either.
    for (const auto& [key, value] : profileData_.items())
        if (!sharedKeys_.count(key)) all[key] = value;
    // Replacement keeps a stray byte from an edited file from throwing here.
    return all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Settings::save() const {
    // Before load() the store lives only in memory (tests, tools).
    if (path_.empty()) return true;
    const bool shared = write(path_, data_);
    // The profile write stands before "&& shared" so that it is still tried when the shared file
    // failed; the result is true only if both succeeded.
    const bool saved = (profilePath_.empty() || write(profilePath_, profileData_)) && shared;
    if (saveListener_) saveListener_(saved);
    return saved;
}

bool Settings::write(const std::string& path, const nlohmann::json& data) {
    // By default dump() throws on invalid UTF-8, and an exception leaving the Batch destructor
    // would end the program; replacing the bad bytes avoids that.
    std::string text = data.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!Files::instance().writeStringToFile(text, path)) {
        common::logWarning("settings") << path << ": settings not saved; the new value stays in memory for this run";
        return false;
    }
    return true;
}

} // namespace engine
