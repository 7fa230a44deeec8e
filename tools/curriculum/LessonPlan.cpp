/*
 * Turns the rows of a hand-written plan into books of lessons. A header row opens a book, and each
 * lesson row goes into the book opened last. Two sets that last for the whole parse remember which
 * characters have been taught to read and to write, so the checks reach across lessons and books.
 * The first bad row throws, so the caller gets a whole plan or none.
 */
#include "tools/curriculum/LessonPlan.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Utf8.h"

#include <algorithm>
#include <set>

namespace content {
namespace {

// Empty fields are kept: "人 | 天地 |" gives three, the last one empty, so a lesson with nothing to
// write still needs its second bar.
std::vector<std::string> splitBars(std::string_view line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at = line.find('|'); at != std::string_view::npos; at = line.find('|', start)) {
        out.emplace_back(TextFile::trim(line.substr(start, at - start)));
        start = at + 1;
    }
    out.emplace_back(TextFile::trim(line.substr(start)));
    return out;
}

// An empty list passes, so parse tests separately that there is something to recognise, while the
// write list may be empty.
bool allHan(const std::vector<std::string>& characters) {
    return std::all_of(characters.begin(), characters.end(), [](const std::string& ch) {
        std::vector<char32_t> cps;
        return Utf8::decode(ch, cps) && cps.size() == 1 && Utf8::isUnifiedIdeograph(cps[0]);
    });
}

} // namespace

LessonPlan LessonPlan::parse(const TextFile& file) {
    LessonPlan plan;
    plan.source_ = file.path();
    std::set<std::string> recognised;
    std::set<std::string> written;
    file.forEachRow([&](std::string_view text, size_t line) {
        if (text.front() == '[') {
            // Books are numbered from 1 without gaps: after two books only "[book 3]" is accepted.
            const std::string expected = "[book " + std::to_string(plan.books_.size() + 1) + "]";
            if (text != expected) {
                throw ContentError(file.path(), line, "expected " + expected);
            }
            plan.books_.emplace_back();
            return;
        }
        const auto fields = splitBars(text);
        if (plan.books_.empty() || fields.size() != 3 || fields[0].empty()) {
            throw ContentError(file.path(), line,
                               "expected \"title | characters to recognise | to write\" in a [book N]");
        }
        PlannedLesson lesson{fields[0], Utf8::characters(fields[1]), Utf8::characters(fields[2])};
        if (lesson.recognise.empty() || !allHan(lesson.recognise) || !allHan(lesson.write)) {
            throw ContentError(file.path(), line,
                               "a lesson's characters are Han characters, at least one to recognise");
        }
        // Runs before the write check, so a lesson may write characters it introduces itself.
        for (const auto& ch : lesson.recognise) {
            if (!recognised.insert(ch).second) {
                throw ContentError(file.path(), line, ch + " is taught a second time");
            }
            plan.characters_.push_back(ch);
            plan.planned_.insert(ch);
        }
        for (const auto& ch : lesson.write) {
            if (!recognised.count(ch)) {
                throw ContentError(file.path(), line, ch + " is written before it is recognised");
            }
            if (!written.insert(ch).second) {
                throw ContentError(file.path(), line, ch + " is written a second time");
            }
        }
        plan.books_.back().push_back(std::move(lesson));
    });
    return plan;
}

bool LessonPlan::plans(const std::string& character) const {
    return planned_.count(character) != 0;
}

} // namespace content
