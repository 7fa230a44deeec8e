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
    std::string dir = writableDir;
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    path_ = dir + kFileName;
    data_ = nlohmann::json::object();

    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0 && errno == ENOENT) return;

    auto bytes = Files::instance().getDataFromFile(path_);
    std::string problem;
    if (!bytes) {
        problem = "unreadable";
    } else {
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
                    data_[key] = value;
                } else {
                    common::logWarning("settings") << path_ << ": ignoring setting '" << key << "' of unsupported type";
                }
            }
            return;
        }
    }
    keepAside(problem);
}

void Settings::keepAside(const std::string& problem) const {
    // Time-stamped, and never over an earlier copy: each damaged file may be
    // the only trace of what the user had.
    const std::string base = path_ + ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        common::logWarning("settings") << path_ << ": " << problem << "; kept aside as " << aside << ", using defaults";
    } else {
        common::logWarning("settings") << path_ << ": " << problem << "; could not keep it aside ("
                                       << std::strerror(errno) << "), using defaults";
    }
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto found = data_.find(key);
    if (found == data_.end() || !found->is_number_integer()) return defaultValue;
    return found->get<int>();
}

void Settings::setIntegerForKey(const std::string& key, int value) {
    data_[key] = value;
    changed();
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto found = data_.find(key);
    if (found == data_.end() || !found->is_string()) return defaultValue;
    return found->get<std::string>();
}

void Settings::setStringForKey(const std::string& key, const std::string& value) {
    data_[key] = value;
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
    if (--settings_.batchDepth_ > 0 || !settings_.unsaved_) return;
    settings_.unsaved_ = false;
    settings_.save();
}

std::string Settings::toJson() const {
    // Replacement keeps a stray byte from an edited file from throwing here.
    return data_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Settings::save() const {
    // Before load() the store lives only in memory (tests, tools).
    if (path_.empty()) return true;
    std::string text = data_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const bool saved = Files::instance().writeStringToFile(text, path_);
    if (!saved)
        common::logWarning("settings") << path_ << ": settings not saved; the new value stays in memory for this run";
    if (saveListener_) saveListener_(saved);
    return saved;
}

} // namespace engine
