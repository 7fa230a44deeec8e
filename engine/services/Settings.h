#pragma once
// The persistent key-value settings store: settings.json in the writable
// directory, one JSON object from key to integer or text. Every change is
// written atomically; a corrupt file is kept aside as settings.json.bad-<time>.

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace engine {

class Settings {
public:
    /// The process-wide instance (an engine singleton).
    static Settings& instance();

    /// Loads settings.json from the directory (ending in '/'); missing file = empty store.
    void load(const std::string& writableDir);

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
    void keepAside(const std::string& problem) const;
    std::string path_;
    nlohmann::json data_ = nlohmann::json::object();
    int batchDepth_ = 0;
    bool unsaved_ = false;
    SaveListener saveListener_;
};

} // namespace engine
