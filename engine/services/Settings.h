#pragma once
// The persistent key-value settings store: settings.json in the writable
// directory, one JSON object from key to integer or text. Every change is
// written atomically; a corrupt file is kept aside as settings.json.bad-<time>.

#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>

namespace engine {

class Settings {
public:
    /// The process-wide instance (an engine singleton).
    static Settings& instance();

    /// Loads settings.json from the directory (ending in '/'); missing file = empty store.
    void load(const std::string& writableDir);
    /// From now on every key but `sharedKeys` belongs to one child: read from
    /// and written to settings.json in `profileDir`, while the shared keys
    /// stay in load()'s file. With load()'s own folder there is one file again.
    void useProfileFolder(const std::string& profileDir, std::set<std::string> sharedKeys);

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    /// Changes made while a Batch lives are saved once, together, when the
    /// outermost batch ends: values that belong together never reach the
    /// file one without the other.
    class Batch {
    public:
        explicit Batch(Settings& settings);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Settings& settings_;
    };

    /// The whole store as one JSON object (for `print settings`).
    std::string toJson() const;

    /// Told after every write of the file whether it succeeded (a failed
    /// write keeps the values in memory; the next write that succeeds
    /// stores them all).
    using SaveListener = std::function<void(bool saved)>;
    void setSaveListener(SaveListener listener) { saveListener_ = std::move(listener); }

private:
    bool save() const;
    /// Saves now, or at the end of the running batch.
    void changed();
    /// The store `key` lives in.
    nlohmann::json& storeOf(const std::string& key);
    const nlohmann::json& storeOf(const std::string& key) const;
    static nlohmann::json read(const std::string& path);
    static void keepAside(const std::string& path, const std::string& problem);
    static bool write(const std::string& path, const nlohmann::json& data);
    std::string path_;
    nlohmann::json data_ = nlohmann::json::object();
    /// The child's own file and keys; empty while the one file holds all.
    std::string profilePath_;
    nlohmann::json profileData_ = nlohmann::json::object();
    std::set<std::string> sharedKeys_;
    int batchDepth_ = 0;
    bool unsaved_ = false;
    SaveListener saveListener_;
};

} // namespace engine
