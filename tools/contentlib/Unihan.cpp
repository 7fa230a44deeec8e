/*
 * Parses tab-separated Unihan lines into one HanInfo per code point and merges the readings of
 * several fields into one ranked list. addFile checks the shape of a line and finds its entry,
 * then addField interprets the value by field name and skips names it does not know. Files may be
 * added one after another, since they share the same map; orderedReadings works on a finished
 * entry, so it belongs after the loading.
 */
#include "tools/contentlib/Unihan.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Pinyin.h"
#include "tools/contentlib/Utf8.h"

#include <algorithm>
#include <charconv>

namespace content {
namespace {

// Runs of spaces produce no empty parts, so callers may look at the first or last byte of a part
// without a test. The parts are views into s.
std::vector<std::string_view> splitSpaces(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start < s.size()) {
        const size_t end = std::min(s.find(' ', start), s.size());
        if (end > start) {
            parts.push_back(s.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

int parsePositive(std::string_view s, const std::string& file, size_t line, std::string_view field) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars reports both text without leading digits and a number too large for int through
    // ec; zero and negative numbers are caught by the second test.
    if (ec != std::errc() || value <= 0) {
        throw ContentError(file, line, std::string(field) + ": not a positive number: " + std::string(s));
    }
    (void)ptr;
    return value;
}

// "loc,loc:reading" or "loc:reading,reading" groups, space separated.
void addLocatedReadings(std::string_view value, std::vector<std::string>& out, const std::string& file, size_t line,
                        std::string_view field) {
    for (std::string_view group : splitSpaces(value)) {
        // The last colon separates locations from readings, and the locations are dropped:
        // "12,34:x,y" adds x and y. A group without a colon, or with nothing after it, is an
        // error.
        const size_t colon = group.rfind(':');
        if (colon == std::string_view::npos || colon + 1 >= group.size()) {
            throw ContentError(file, line, std::string(field) + ": no reading in " + std::string(group));
        }
        std::string_view readings = group.substr(colon + 1);
        size_t start = 0;
        while (start <= readings.size()) {
            const size_t end = std::min(readings.find(',', start), readings.size());
            if (end > start) {
                out.emplace_back(readings.substr(start, end - start));
            }
            start = end + 1;
        }
    }
}

void pushUnique(std::vector<std::string>& list, const std::string& reading) {
    // The first occurrence keeps its place, so the order of the calls decides the rank of a
    // reading.
    if (!reading.empty() && std::find(list.begin(), list.end(), reading) == list.end()) {
        list.push_back(reading);
    }
}

} // namespace

void Unihan::addFile(const TextFile& file) {
    TextFile::forEachLine(file.text(), 1, [&](std::string_view line, size_t number) {
        if (line.empty() || line.front() == '#') {
            return;
        }
        const size_t tab1 = line.find('\t');
        // A missing first tab makes tab2 npos as well. Later tabs stay part of the value.
        const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos || line.substr(0, 2) != "U+") {
            throw ContentError(file.path(), number, "expected U+XXXX<TAB>field<TAB>value");
        }
        const char32_t cp = Utf8::parseCodePoint(line.substr(0, tab1));
        if (cp == 0) {
            throw ContentError(file.path(), number, "bad code point " + std::string(line.substr(0, tab1)));
        }
        const std::string_view field = line.substr(tab1 + 1, tab2 - tab1 - 1);
        const std::string_view value = line.substr(tab2 + 1);
        if (value.empty()) {
            throw ContentError(file.path(), number, std::string(field) + ": empty value");
        }
        // The entry is created before the field name is looked at, so a code point that has only
        // unused fields still appears in all(), with default values.
        addField(entries_[cp], field, value, file.path(), number);
    });
}

// Lists grow with each matching line, whereas the definition, the radical and the numbers are
// overwritten, so the last line read wins for those.
void Unihan::addField(HanInfo& info, std::string_view field, std::string_view value, const std::string& file,
                      size_t line) {
    if (field == "kMandarin") {
        for (std::string_view r : splitSpaces(value)) {
            info.mandarin.emplace_back(r);
        }
    } else if (field == "kHanyuPinlu") {
        for (std::string_view item : splitSpaces(value)) {
            const size_t open = item.find('(');
            if (open == std::string_view::npos || item.back() != ')') {
                throw ContentError(file, line, "kHanyuPinlu: expected reading(count): " + std::string(item));
            }
            // For "hǎo(1234)" open is 4, as ǎ takes two bytes, and the size is 10, so 10 - 4 - 2 =
            // 4 digits are parsed.
            const int count = parsePositive(item.substr(open + 1, item.size() - open - 2), file, line, field);
            info.pinlu.emplace_back(std::string(item.substr(0, open)), count);
        }
    } else if (field == "kXHC1983" || field == "kTGHZ2013") {
        addLocatedReadings(value, info.modernReadings, file, line, field);
        // These readings go into both lists: modernReadings mixes two dictionaries,
        // standardReadings keeps this one apart.
        if (field == "kTGHZ2013") {
            addLocatedReadings(value, info.standardReadings, file, line, field);
        }
    } else if (field == "kHanyuPinyin") {
        addLocatedReadings(value, info.historicReadings, file, line, field);
    } else if (field == "kDefinition") {
        info.definition = std::string(value);
    } else if (field == "kRSUnicode") {
        info.radicalStroke = std::string(splitSpaces(value).front());
    } else if (field == "kTotalStrokes") {
        info.totalStrokes = parsePositive(splitSpaces(value).front(), file, line, field);
    } else if (field == "kTGH") {
        for (std::string_view item : splitSpaces(value)) {
            // Items with another prefix are passed over, which leaves standardIndex at 0.
            // "2013:57" sets it to 57.
            if (item.substr(0, 5) == "2013:") {
                info.standardIndex = parsePositive(item.substr(5), file, line, field);
            }
        }
    } else if (field == "kGradeLevel") {
        info.gradeLevel = parsePositive(value, file, line, field);
    } else if (field == "kTraditionalVariant") {
        for (std::string_view item : splitSpaces(value)) {
            const char32_t cp = Utf8::parseCodePoint(item);
            if (cp == 0) {
                throw ContentError(file, line, "kTraditionalVariant: bad code point " + std::string(item));
            }
            info.traditional.push_back(cp);
        }
    }
}

const HanInfo* Unihan::find(char32_t cp) const {
    const auto it = entries_.find(cp);
    // The pointer stays valid while more files are added, because map nodes do not move, but not
    // beyond the life of this object.
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> Unihan::orderedReadings(const HanInfo& info) {
    std::vector<std::string> out;
    if (!info.mandarin.empty()) {
        // Only the first kMandarin value takes the lead; further ones get in only if another
        // source lists them.
        pushUnique(out, info.mandarin.front());
    }
    // A copy is sorted because info is const and its file order is kept. Equal counts stay in file
    // order.
    auto pinlu = info.pinlu;
    std::stable_sort(pinlu.begin(), pinlu.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [reading, count] : pinlu) {
        // A neutral-tone entry is the weak form of a toned reading already listed.
        if (Pinyin::tone(Pinyin::toNumbered(reading)) == 5 && !out.empty()) {
            continue;
        }
        pushUnique(out, reading);
    }
    for (const auto& r : info.modernReadings) {
        pushUnique(out, r);
    }
    // One modern reading is enough to shut out the historic ones altogether.
    if (out.empty()) {
        for (const auto& r : info.historicReadings) {
            pushUnique(out, r);
        }
    }
    return out;
}

} // namespace content
