#pragma once
// The engine services the app sets up at start, against a built package and
// over a scratch data folder that holds the dictionary copy, drawing into a
// software window: what the scene benchmarks run in. The folder goes with it.

#include "bench/support/SoftwareWindow.h"

#include "engine/services/Configuration.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace bench {

class HeadlessApp {
public:
    /// `scratchPattern` is the folder's path ending in "XXXXXX", as mkdtemp takes it.
    HeadlessApp(const std::string& packageDir, std::string scratchPattern, int width, int height) {
        if (!mkdtemp(scratchPattern.data())) std::perror(("mkdtemp " + scratchPattern).c_str());
        dataDir_ = scratchPattern;
        std::filesystem::copy_file(packageDir + "/zidian_v3.db3", dataDir_ + "/zidian_v3.db3");
        auto& files = engine::Files::instance();
        files.setPackageDirectory(packageDir);
        files.setWritablePath(dataDir_ + "/");
        engine::Settings::instance().load(files.getWritablePath());
        engine::Configuration::instance().loadConfigFile(files.fullPathForFilename("strings.plist"));
        window_.emplace(width, height);
    }
    ~HeadlessApp() {
        window_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    /// The scratch data folder, without a trailing '/'.
    const std::string& dataDir() const { return dataDir_; }

private:
    std::string dataDir_;
    std::optional<SoftwareWindow> window_;
};

} // namespace bench
