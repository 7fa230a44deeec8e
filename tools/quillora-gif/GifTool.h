#pragma once
// The quillora-gif command line: describe a GIF, or render it at chosen
// times exactly as the player would show it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GIFMovieData;

class GifTool {
public:
    /// Exit statuses.
    static constexpr int kOk = 0;
    static constexpr int kCannotLoad = 1;
    static constexpr int kUsageOrOutputError = 2;

    /// Runs the command line; returns the exit status.
    int run(const std::vector<std::string>& args);

private:
    struct RenderOptions {
        std::string file;
        std::string outDir;
        std::optional<std::vector<uint32_t>> times;
        bool png = false;
    };

    int info(const std::string& file);
    int render(const RenderOptions& options);
    bool load(const std::string& file, GIFMovieData* movie);
    static std::optional<RenderOptions> parseRender(const std::vector<std::string>& args);
    static std::optional<std::vector<uint32_t>> parseTimes(const std::string& list);
    static std::vector<uint32_t> frameEndTimes(const GIFMovieData& movie);
    bool writeStep(const RenderOptions& options, size_t step, GIFMovieData* movie);
    static bool writeText(const std::string& path, const std::string& text);
    static void usage();
};
