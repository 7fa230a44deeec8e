/*
 * Turns per-character stroke JSON into two maps, the stroke medians and the bounding box of the
 * radical's strokes, and chooses a radical's written form from such a box. loadFolder spreads the
 * files over threads, each filling its own RadicalBoxes through addJson, and merges these once all
 * threads have ended without an error. Lookups through find and mediansOf take no lock, so loading
 * has to be finished before other threads read. taughtForm is static and uses only its arguments
 * and the side form table.
 */
#include "tools/contentlib/RadicalBoxes.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/TextFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <climits>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace content {
namespace {

enum class Place { Anywhere, Left, Right, Top, Bottom };

struct SideForm {
    const char* number;
    Place place;
    const char* form;
    int leftLimit = 460; ///< a left radical ends before this x
};

// Side forms of the radicals that change shape with their place. The grid
// is 1024 wide with y up; a radical is "left" when it stays in the left
// half, and so on.
constexpr SideForm kSideForms[] = {
    // 亻 is narrow; the wider left 人 of 从 keeps its own form.
    {"9", Place::Left, "亻", 400},
    {"18", Place::Right, "刂"},
    {"61", Place::Left, "忄"},
    {"64", Place::Left, "扌", 520},
    {"66", Place::Anywhere, "攵"},
    {"85", Place::Left, "氵"},
    {"86", Place::Bottom, "灬"},
    {"87", Place::Top, "爫"},
    {"93", Place::Left, "牜", 520},
    {"94", Place::Left, "犭"},
    {"96", Place::Anywhere, "王"},
    {"113", Place::Left, "礻", 600},
    {"122", Place::Top, "罒"},
    {"125", Place::Top, "耂"},
    {"130", Place::Anywhere, "月"},
    {"140", Place::Anywhere, "艹"},
    {"145", Place::Left, "衤", 520},
    {"146", Place::Anywhere, "覀"},
    {"162", Place::Anywhere, "辶"},
    {"163", Place::Anywhere, "阝"},
    {"170", Place::Anywhere, "阝"},
    // Shapes the simplified script writes differently wherever they stand:
    // primary-school dictionaries print 户 青 黄 母 川, and merge 匸 into 匚
    // and 夊 into 夂.
    {"23", Place::Anywhere, "匚"},
    {"35", Place::Anywhere, "夂"},
    {"47", Place::Anywhere, "川"},
    {"63", Place::Anywhere, "户"},
    {"80", Place::Anywhere, "母"},
    {"174", Place::Anywhere, "青"},
    {"201", Place::Anywhere, "黄"},
};

// Tests the whole box against one limit, so a radical that reaches across the limit does not count
// as being on that side. With the default limit a box with maxX 300 is left, one with maxX 700 is
// not. Without a box only the Anywhere forms can match.
bool at(Place place, int leftLimit, const RadicalBox* box) {
    if (place == Place::Anywhere) {
        return true;
    }
    if (!box) {
        return false;
    }
    switch (place) {
    case Place::Left: return box->maxX < leftLimit;
    case Place::Right: return box->minX > 500;
    case Place::Top: return box->minY > 380;
    case Place::Bottom: return box->maxY < 330;
    default: return false;
    }
}

size_t lineOfByte(const std::string& text, size_t byte) {
    const size_t end = std::min(byte, text.size());
    return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(end), '\n'));
}

} // namespace

std::string RadicalBoxes::taughtForm(const std::string& number, const std::string& kangxi, const std::string& character,
                                     const RadicalBox* box) {
    // Comes before the table because Anywhere entries would otherwise replace the character's own
    // form too.
    if (character == kangxi) {
        return kangxi;
    }
    // Each radical number has one entry, so the order of the table does not affect the result. A
    // number whose place test fails falls through to the kangxi form.
    for (const auto& s : kSideForms) {
        if (number == s.number && at(s.place, s.leftLimit, box)) {
            return s.form;
        }
    }
    return kangxi;
}

void RadicalBoxes::addJson(const std::string& character, const std::string& json, const std::string& file) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(file, lineOfByte(json, e.byte), std::string("malformed JSON: ") + e.what());
    }
    const auto medians = doc.find("medians");
    // find returns end() for a document that is not an object, and the order of the tests keeps
    // medians from being dereferenced in that case.
    if (!doc.is_object() || medians == doc.end() || !medians->is_array()) {
        throw ContentError(file, 1, "no \"medians\" array");
    }
    ++characters_;
    // The reference is to the stored entry, so a second call for the same character appends its
    // strokes to the first ones.
    std::vector<StrokeMedian>& strokes = medians_[character];
    for (const auto& median : *medians) {
        StrokeMedian points;
        for (const auto& point : median) {
            if (point.is_array() && point.size() == 2 && point[0].is_number() && point[1].is_number()) {
                points.emplace_back(point[0].get<int>(), point[1].get<int>());
            }
        }
        // Pushed even when no point was usable, so that positions and count match the "medians"
        // array. StrokeNames::namesOf compares this count with its letters.
        strokes.push_back(std::move(points));
    }
    const auto radical = doc.find("radStrokes");
    // Radical strokes are optional: the character keeps its medians, and find returns null for it.
    if (radical == doc.end() || !radical->is_array() || radical->empty()) {
        return;
    }
    // Inverted limits, so the first point sets all four. If the radical's strokes hold no points,
    // minX stays above maxX and the check below stores no box.
    RadicalBox box{INT_MAX, INT_MIN, INT_MAX, INT_MIN};
    for (const auto& index : *radical) {
        // The index is checked before use: with 5 medians, 0 to 4 are accepted. A negative or
        // fractional number is not unsigned and throws as well.
        if (!index.is_number_unsigned() || index.get<size_t>() >= medians->size()) {
            throw ContentError(file, 1, "radStrokes names a stroke that is not there");
        }
        for (const auto& point : (*medians)[index.get<size_t>()]) {
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
                throw ContentError(file, 1, "a median point is not [x, y]");
            }
            const int x = point[0].get<int>();
            const int y = point[1].get<int>();
            box.minX = std::min(box.minX, x);
            box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y);
            box.maxY = std::max(box.maxY, y);
        }
    }
    if (box.minX <= box.maxX) {
        boxes_[character] = box;
    }
}

void RadicalBoxes::loadFolder(const std::string& dir, unsigned threads) {
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".json" && entry.path().filename() != "package.json") {
            paths.push_back(entry.path());
        }
    }
    // When the folder cannot be opened the iterator equals the end and the loop is skipped, so the
    // error shows up only here.
    if (ec) {
        throw ContentError(dir, "cannot list the folder: " + ec.message());
    }
    // A thread count of 0 still gets one worker. The vector must not grow after this, since each
    // thread holds a pointer to its element.
    std::vector<RadicalBoxes> parts(std::max(1u, threads));
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::string firstError;
    std::vector<std::thread> pool;
    for (auto& part : parts) {
        pool.emplace_back([&, p = &part] {
            // The shared counter hands each index to exactly one worker, so fast threads take more
            // files and no path is read twice.
            for (size_t i = next++; i < paths.size(); i = next++) {
                try {
                    const std::string file = paths[i].string();
                    p->addJson(paths[i].stem().string(), std::string(TextFile::load(file).text()), file);
                } catch (const std::exception& e) {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (firstError.empty()) {
                        firstError = e.what();
                    }
                }
            }
        });
    }
    for (auto& t : pool) {
        t.join();
    }
    // No lock is needed after the joins. Throwing before the merge leaves this object as it was.
    if (!firstError.empty()) {
        throw ContentError(dir, firstError);
    }
    for (auto& part : parts) {
        // merge keeps an entry that is already present, so a character loaded earlier is not
        // replaced.
        boxes_.merge(part.boxes_);
        medians_.merge(part.medians_);
        characters_ += part.characters_;
    }
}

const std::vector<StrokeMedian>* RadicalBoxes::mediansOf(const std::string& character) const {
    const auto it = medians_.find(character);
    return it == medians_.end() ? nullptr : &it->second;
}

const RadicalBox* RadicalBoxes::find(const std::string& character) const {
    const auto it = boxes_.find(character);
    return it == boxes_.end() ? nullptr : &it->second;
}

} // namespace content
