/*
 * Turns a folder of per-character stroke files into one median file and, on request, a second file
 * of stroke outlines in the same layout. Control runs from parsing the arguments, through loading
 * the writing orders and the catalogue's characters, to one pass over the folder that fills both
 * maps, and ends with the writes. Nothing is written unless the whole pass succeeded, so a bad
 * character file leaves existing output alone. Helpers log their own problems and return false or
 * nothing, which the entry point turns into an exit status.
 */
#include "tools/strokedata/MedianBuilder.h"

#include "common/Log.h"
#include "common/Utf8.h"
#include "strokes/MedianFile.h"
#include "tools/contentlib/FlatPlist.h"
#include "tools/preferred/PreferredList.h"
#include "tools/strokegif/StrokeCharacter.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: quillora-strokedata --data DIR [--out FILE] [--outlines FILE --catalogue FILE] [--reorders FILE]\n"
    "  --data DIR   folder of character files (<character>.json with strokes and medians)\n"
    "  --out FILE   median file to write (the package's strokes/medians.bin)\n"
    "  --outlines FILE  the strokes' outlines as polygons, in the median file's layout\n"
    "                   (the package's strokes/outlines.bin, for the printed sheets)\n"
    "  --catalogue FILE the books.plist whose characters get outlines (the sheets print no others)\n"
    "  --reorders FILE  writing orders of characters the data draws otherwise\n";

// An empty string means the option was not given; parse() refuses the combinations that make no
// sense.
struct Options {
    std::string dataDir, out, outlinesOut, cataloguePath, reordersFile;
};

// How far a printed outline may stray from the curve, in the data's 1024
// grid: a tenth of a millimetre in the largest printed cell.
constexpr double kOutlineTolerance = 3;

// Both maps are keyed by code point and so iterate in ascending order, whatever order the folder
// lists its files in. The keys of `outlines` are a subset of those of `medians`.
struct Collected {
    std::map<char32_t, strokes::CharacterMedians> medians;
    std::map<char32_t, strokes::CharacterMedians> outlines;
};

// One polygon per stroke, in writing order like the medians. The data draws
// every stroke as one closed shape; another shape is refused, not guessed at.
bool outlinesOf(const strokegif::StrokeCharacter& character, strokes::CharacterMedians& outlines, std::string& error) {
    // `outlines` must arrive empty, because its size numbers the stroke in the error: with two
    // polygons stored, a failure names stroke 3. After a failure it holds only the strokes before
    // the bad one.
    for (const strokegif::Stroke& stroke : character.strokes()) {
        const auto polygons = stroke.outline.flattened(kOutlineTolerance);
        // The count is tested first, so polygons[0] is not touched when there is no polygon. Fewer
        // than three points enclose no area.
        if (polygons.size() != 1 || polygons[0].size() < 3) {
            error = "stroke " + std::to_string(outlines.size() + 1) + " is not one closed outline";
            return false;
        }
        strokes::Polyline line;
        for (const strokegif::Point& p : polygons[0]) line.push_back({p.x, p.y});
        outlines.push_back(std::move(line));
    }
    return true;
}

// Same choice as the stroke-order renderer: BMP characters named by their file.
bool collect(const std::string& dataDir, const content::StrokeReorders& reorders, const std::set<char32_t>& outlined,
             Collected& characters) {
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        common::logError("quillora-strokedata") << dataDir << ": character data folder not found";
        return false;
    }
    // A bad file clears this flag but the loop goes on, so one run reports every bad file before
    // it fails.
    bool allRead = true;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir, ec)) {
        const fs::path& file = entry.path();
        std::u32string stem;
        // Decoding comes first because it fills `stem` for the tests after it. Names that are not
        // one BMP character, such as package.json, are passed over silently.
        if (file.extension() != ".json" || !common::Utf8::decode(file.stem().string(), stem) || stem.size() != 1 ||
            stem[0] > 0xFFFF)
            continue;
        std::string error;
        auto character = strokegif::StrokeCharacter::load(file.string(), error);
        if (!character) {
            // The loader's message already starts with the file name, unlike the two errors below,
            // which add it.
            common::logError("quillora-strokedata") << error;
            allRead = false;
            continue;
        }
        // Reordering has to come before the copies below, so that medians and outlines list the
        // strokes in the same order.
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
        characters.medians.emplace(stem[0], std::move(medians));
        // Without a catalogue the set is empty, so no character gets past this line and no outline
        // is computed.
        if (outlined.count(stem[0]) == 0) continue;
        strokes::CharacterMedians outlines;
        if (!outlinesOf(*character, outlines, error)) {
            common::logError("quillora-strokedata") << file.string() << ": " << error;
            allRead = false;
            continue;
        }
        characters.outlines.emplace(stem[0], std::move(outlines));
    }
    // If the folder cannot be opened the loop runs zero times. Testing this before the empty map
    // reports the real cause instead of "no character files".
    if (ec) {
        common::logError("quillora-strokedata") << dataDir << ": cannot list: " << ec.message();
        return false;
    }
    if (characters.medians.empty()) {
        common::logError("quillora-strokedata") << dataDir << ": no character files";
        return false;
    }
    return allRead;
}

bool writeFile(const std::string& path, const std::map<char32_t, strokes::CharacterMedians>& characters) {
    std::error_code ec;
    // A bare file name such as medians.bin has an empty parent path, and then there is no folder
    // to create.
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    std::string error;
    if (strokes::MedianFile::write(path, characters, error)) return true;
    common::logError("quillora-strokedata") << error;
    return false;
}

std::optional<Options> parse(const std::vector<std::string>& arguments) {
    Options options;
    // The pointers lead into the local `options`, so storing a value through the map fills the
    // matching field. A repeated option keeps its last value.
    const std::map<std::string, std::string*> values = {{"--data", &options.dataDir},
                                                        {"--out", &options.out},
                                                        {"--outlines", &options.outlinesOut},
                                                        {"--catalogue", &options.cataloguePath},
                                                        {"--reorders", &options.reordersFile}};
    for (size_t i = 0; i < arguments.size(); ++i) {
        const auto found = values.find(arguments[i]);
        // A known option in last place has no value and is refused too: in `--data d --out`, i is
        // 2 and i + 1 equals the count of 3.
        if (found == values.end() || i + 1 >= arguments.size()) {
            common::logError("quillora-strokedata") << "unexpected argument \"" << arguments[i] << "\"";
            return std::nullopt;
        }
        *found->second = arguments[++i];
    }
    const bool outlines = !options.outlinesOut.empty();
    // Requires a data folder, at least one output, and outlines and catalogue either both given or
    // both absent. With outlines but no catalogue the last test compares true with true and
    // refuses; with both it compares true with false and passes.
    if (options.dataDir.empty() || (options.out.empty() && !outlines) || outlines == options.cataloguePath.empty())
        return std::nullopt;
    return options;
}

// The catalogue's characters, the ones a printed sheet draws stroke by stroke.
std::optional<std::set<char32_t>> catalogueCharacters(const std::string& cataloguePath) {
    std::set<char32_t> characters;
    // No catalogue is not an error: the result is an empty set, while an empty optional means that
    // loading failed.
    if (cataloguePath.empty()) return characters;
    try {
        const auto books = content::FlatPlist::load(cataloguePath, "dict");
        for (const std::string& text : content::PreferredList::catalogueCharacters(books, cataloguePath)) {
            std::u32string decoded;
            // Entries that do not decode to exactly one code point are left out and do not count
            // towards the outlines expected later.
            if (common::Utf8::decode(text, decoded) && decoded.size() == 1) characters.insert(decoded[0]);
        }
    } catch (const std::exception& e) {
        common::logError("quillora-strokedata") << e.what();
        return std::nullopt;
    }
    return characters;
}

} // namespace

int MedianBuilder::run(const std::vector<std::string>& arguments) {
    const std::optional<Options> options = parse(arguments);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    content::StrokeReorders reorders;
    if (!options->reordersFile.empty()) {
        try {
            reorders = content::StrokeReorders::load(options->reordersFile);
        } catch (const content::ContentError& e) {
            common::logError("quillora-strokedata") << e.what();
            return 1;
        }
    }
    const auto outlined = catalogueCharacters(options->cataloguePath);
    Collected characters;
    // The order of the tests matters: `outlined` is dereferenced only once it is known to hold a
    // set.
    if (!outlined || !collect(options->dataDir, reorders, *outlined, characters)) return 1;
    if (!options->out.empty()) {
        if (!writeFile(options->out, characters.medians)) return 1;
        std::printf("quillora-strokedata: %zu characters' medians into %s\n", characters.medians.size(),
                    options->out.c_str());
    }
    if (!options->outlinesOut.empty()) {
        // Outlines are collected only for characters in `outlined`, so equal sizes mean that none
        // is missing. With 500 wanted and 497 found, the message reports 3. The median file, if
        // asked for, has already been written by now.
        if (characters.outlines.size() != outlined->size()) {
            common::logError("quillora-strokedata")
                << options->cataloguePath << ": " << outlined->size() - characters.outlines.size()
                << " characters have no stroke data to outline";
            return 1;
        }
        if (!writeFile(options->outlinesOut, characters.outlines)) return 1;
        std::printf("quillora-strokedata: %zu characters' outlines into %s\n", characters.outlines.size(),
                    options->outlinesOut.c_str());
    }
    return 0;
}
