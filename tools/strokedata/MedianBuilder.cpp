#include "tools/strokedata/MedianBuilder.h"

#include "common/Log.h"
#include "common/Utf8.h"
#include "strokes/MedianFile.h"
#include "tools/strokegif/StrokeCharacter.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = "usage: quillora-strokedata --data DIR --out FILE [--reorders FILE]\n"
                               "  --data DIR   folder of character files (<character>.json with strokes and medians)\n"
                               "  --out FILE   median file to write (the package's strokes/medians.bin)\n"
                               "  --reorders FILE  writing orders of characters the data draws otherwise\n";

// Same choice as the stroke-order renderer: BMP characters named by their file.
bool collect(const std::string& dataDir, const content::StrokeReorders& reorders,
             std::map<char32_t, strokes::CharacterMedians>& characters) {
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        common::logError("quillora-strokedata") << dataDir << ": character data folder not found";
        return false;
    }
    bool allRead = true;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir, ec)) {
        const fs::path& file = entry.path();
        std::u32string stem;
        if (file.extension() != ".json" || !common::Utf8::decode(file.stem().string(), stem) || stem.size() != 1 ||
            stem[0] > 0xFFFF)
            continue;
        std::string error;
        auto character = strokegif::StrokeCharacter::load(file.string(), error);
        if (!character) {
            common::logError("quillora-strokedata") << error;
            allRead = false;
            continue;
        }
        try {
            character->applyOrder(reorders, file.stem().string());
        } catch (const content::ContentError& e) {
            common::logError("quillora-strokedata") << file.string() << ": " << e.what();
            allRead = false;
            continue;
        }
        strokes::CharacterMedians medians;
        for (const strokegif::Stroke& stroke : character->strokes()) {
            strokes::Polyline line;
            for (const strokegif::Point& p : stroke.median) line.push_back({p.x, p.y});
            medians.push_back(std::move(line));
        }
        characters.emplace(stem[0], std::move(medians));
    }
    if (ec) {
        common::logError("quillora-strokedata") << dataDir << ": cannot list: " << ec.message();
        return false;
    }
    if (characters.empty()) {
        common::logError("quillora-strokedata") << dataDir << ": no character files";
        return false;
    }
    return allRead;
}

} // namespace

int MedianBuilder::run(const std::vector<std::string>& arguments) {
    std::string dataDir;
    std::string out;
    std::string reordersFile;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const bool hasValue = i + 1 < arguments.size();
        if (arguments[i] == "--data" && hasValue)
            dataDir = arguments[++i];
        else if (arguments[i] == "--out" && hasValue)
            out = arguments[++i];
        else if (arguments[i] == "--reorders" && hasValue)
            reordersFile = arguments[++i];
        else {
            common::logError("quillora-strokedata") << "unexpected argument \"" << arguments[i] << "\"";
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (dataDir.empty() || out.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    content::StrokeReorders reorders;
    if (!reordersFile.empty()) {
        try {
            reorders = content::StrokeReorders::load(reordersFile);
        } catch (const content::ContentError& e) {
            common::logError("quillora-strokedata") << e.what();
            return 1;
        }
    }
    std::map<char32_t, strokes::CharacterMedians> characters;
    if (!collect(dataDir, reorders, characters)) return 1;
    std::error_code ec;
    const fs::path folder = fs::path(out).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    std::string error;
    if (!strokes::MedianFile::write(out, characters, error)) {
        common::logError("quillora-strokedata") << error;
        return 1;
    }
    std::printf("quillora-strokedata: %zu characters into %s\n", characters.size(), out.c_str());
    return 0;
}
