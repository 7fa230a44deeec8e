#include "tools/quillora-content/StrokeNameReview.h"

#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/FlatPlist.h"

#include <sstream>

namespace content {
namespace {

std::vector<std::string> split(const std::string& text, const std::string& by) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t at = std::min(text.find(by, start), text.size());
        out.push_back(text.substr(start, at - start));
        start = at + by.size();
    }
    return out;
}

/// The text after `label` up to the next paragraph, empty when there is none.
std::string line(const std::string& content, const std::string& label) {
    for (const auto& paragraph : split(content, "<br>")) {
        if (paragraph.rfind(label, 0) == 0) {
            return paragraph.substr(label.size());
        }
    }
    return {};
}

} // namespace

StrokeNameReview StrokeNameReview::fromPackage(const std::string& dir) {
    std::set<std::string> catalogue;
    const FlatPlist plist = FlatPlist::load(dir + "/books.plist", "dict");
    for (const auto& [key, value] : plist.entries()) {
        if (key.find("_cn_") != std::string::npos) {
            catalogue.insert(plist.text(key));
        }
    }
    const std::string path = dir + "/zidian_v3.db3";
    SqliteConnection db;
    db.open(path, SQLITE_OPEN_READONLY);
    SqliteStatement rows(db.get(), "SELECT Word, Content FROM WordDictionary");
    if (!rows.ok()) {
        throw ContentError(path, "cannot be read: " + db.errorMessage());
    }
    std::map<std::string, std::string> contents;
    while (rows.step() == SQLITE_ROW) {
        const auto* w = sqlite3_column_text(rows.get(), 0);
        const auto* c = sqlite3_column_text(rows.get(), 1);
        if (w && c) {
            contents.emplace(reinterpret_cast<const char*>(w), reinterpret_cast<const char*>(c));
        }
    }
    return StrokeNameReview(std::move(contents), std::move(catalogue));
}

bool StrokeNameReview::run(const std::string& checkedTable) {
    std::istringstream in(checkedTable);
    std::string row;
    while (std::getline(in, row)) {
        if (row.empty() || row[0] == '#') {
            continue;
        }
        std::istringstream fields(row);
        std::string character, structure, strokes;
        fields >> character >> structure >> strokes;
        if (strokes.empty()) {
            problems_.push_back("stroke-names-checked.txt: malformed row " + row);
            continue;
        }
        const auto wanted = split(strokes, "、");
        const auto it = contents_.find(character);
        const std::string content = it == contents_.end() ? std::string() : it->second;
        const auto shown = split(line(content, "笔顺："), "、");
        const std::string shownStructure = line(content, "结构：");
        // A different count misnames every stroke; else count the ones that differ.
        size_t differing = wanted.size();
        if (wanted.size() == shown.size()) {
            differing = 0;
            for (size_t i = 0; i < wanted.size(); ++i) {
                differing += wanted[i] != shown[i] ? 1 : 0;
            }
        }
        ++figures_.checkedCharacters;
        figures_.checkedStrokes += wanted.size();
        const bool structureWrong = structure != "-" && structure != shownStructure;
        if (differing > 0 || structureWrong) {
            ++figures_.charactersOtherwise;
            figures_.strokesOtherwise += differing;
            problems_.push_back(
                character + " is shown " + (shownStructure.empty() ? "without structure" : shownStructure) + ", " +
                line(content, "笔顺：") + "; the hand-checked table says " + structure + ", " + strokes);
        }
    }
    for (const auto& ch : catalogue_) {
        const auto it = contents_.find(ch);
        const std::string content = it == contents_.end() ? std::string() : it->second;
        if (line(content, "结构：").empty()) {
            ++figures_.withoutStructure;
            problems_.push_back(ch + " is shown without its structure");
        }
        if (line(content, "笔顺：").empty()) {
            ++figures_.withoutStrokeNames;
            problems_.push_back(ch + " is shown without stroke names");
        }
    }
    return problems_.empty();
}

} // namespace content
