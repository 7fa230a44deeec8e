/*
 * Runs a fixed series of checks over a package directory and gathers the gaps as lines of text, so
 * that one run reports them together. The catalogue walk comes first: it yields the positions that
 * later checks loop over, and fills the sets of shown characters and pinyin letters that the font
 * check needs. Problems and most counts add up in members that are not cleared at the start, so an
 * object is meant for one run. Only the GIF check uses threads; the rest runs in sequence on the
 * caller's thread.
 */
#include "tools/quillora-content/PackageChecker.h"

#include "tools/quillora-content/FileDecoding.h"

#include "catalogue/Walk.h"
#include "gif/GIFMovieData.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/FlatPlist.h"
#include "tools/contentlib/Pinyin.h"
#include "tools/contentlib/TextFile.h"
#include "tools/contentlib/Utf8.h"
#include "tools/fonts/FontCharacters.h"

#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace content {
namespace {

// Bounds the catalogue walk and is also added to the books count as it stands, so that figure is
// not counted from the plist.
constexpr int kBooks = 12;

// Reads at most n bytes. A shorter file gives a shorter string, and one that cannot be opened
// gives an empty string because gcount is then 0; checkFonts relies on that to report a missing
// font.
std::string readPrefix(const fs::path& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// Compares two files with the cheapest test first: hard links to one file match at once, different
// sizes fail at once, and only then are the bytes read.
bool sameFileContents(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) {
        return true;
    }
    // A failed size query returns the largest value of its type, so two failures would compare
    // equal; testing ec afterwards catches that case.
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) {
        return false;
    }
    std::ifstream ia(a, std::ios::binary);
    std::ifstream ib(b, std::ios::binary);
    // This form of std::equal has no end for the second file, so it depends on the sizes having
    // been found equal above.
    return std::equal(std::istreambuf_iterator<char>(ia), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(ib));
}

// Calls fn once for each index below n and returns when the workers are done. They draw from a
// shared counter instead of taking fixed shares, so a few slow items do not leave other threads
// idle. fn runs concurrently and must guard what it shares; an exception that escapes it would end
// the program.
template <typename Fn>
void parallelFor(size_t n, unsigned threads, Fn fn) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    // A thread count of 0 still starts one worker, without which no index would be handled.
    for (unsigned t = 0; t < std::max(1u, threads); ++t) {
        pool.emplace_back([&] {
            // With n = 3 the workers share out 0, 1 and 2, and each one leaves when it draws 3 or
            // more.
            for (size_t i = next++; i < n; i = next++) {
                fn(i);
            }
        });
    }
    // The workers hold references to next, n and fn, so they must finish before this function
    // returns.
    for (auto& t : pool) {
        t.join();
    }
}

} // namespace

PackageChecker::PackageChecker(std::string dir, std::string requiredList, uint64_t maxBytes, unsigned threads)
    : dir_(std::move(dir)), requiredList_(std::move(requiredList)), maxBytes_(maxBytes), threads_(threads) {}

// Appends without a lock, so code that runs on several threads must hold its own mutex around the
// call, as checkGifs does.
void PackageChecker::problem(std::string message) {
    problems_.push_back(std::move(message));
}

bool PackageChecker::run() {
    const std::vector<Position> positions = checkCatalogue();
    // The set drops repeats, so a character that stands in several tables has its GIF and
    // dictionary row checked once. Recordings are checked per position instead.
    std::set<std::string> distinct;
    for (const auto& p : positions) {
        distinct.insert(p.character);
    }
    const std::vector<std::string> characters(distinct.begin(), distinct.end());
    counts_.distinctCharacters = characters.size();
    checkWriteTaught(positions);
    checkGifs(characters);
    checkRecordings(positions);
    checkDictionary(characters);
    checkRequiredFiles();
    checkTextTable();
    checkFonts();
    measureSize();
    return problems_.empty();
}

// Reports a lesson without a title and adds the title's characters to those the brush font must
// draw. Spaces are kept here, unlike in checkPosition, so a title with a space asks for that glyph
// too.
void PackageChecker::checkLesson(const FlatPlist& plist, const catalogue::TableLesson& lesson) {
    const std::string title = plist.text(lesson.nameKey());
    if (title.empty()) {
        problem("books.plist: " + lesson.nameKey() + " missing or empty");
    }
    for (const auto& ch : Utf8::characters(title)) {
        shownCharacters_.insert(ch);
    }
}

// Turns one table entry into a Position, reports each empty field, and feeds the font sets and
// position counts on the way. An entry with gaps is still returned, so later checks can meet empty
// strings in it.
PackageChecker::Position PackageChecker::checkPosition(const FlatPlist& plist, const catalogue::TablePosition& at) {
    using catalogue::Field;
    Position p;
    p.key = at.key();
    p.book = at.book;
    p.write = at.type == catalogue::kWriteTable;
    for (const Field field : {Field::Character, Field::Pinyin, Field::Radical, Field::Strokes, Field::Words}) {
        const std::string key = at.entryKey(field);
        if (plist.text(key).empty()) {
            problem("books.plist: " + key + " missing or empty");
        }
    }
    p.character = plist.text(at.entryKey(Field::Character));
    p.reading = plist.text(at.entryKey(Field::Pinyin));
    for (const std::string& shown : {p.character, plist.text(at.entryKey(Field::Words))}) {
        for (const auto& ch : Utf8::characters(shown)) {
            if (ch != " ") {
                shownCharacters_.insert(ch);
            }
        }
    }
    for (const auto& ch : Utf8::characters(p.reading)) {
        pinyinLetters_.insert(ch);
    }
    // An empty character has already been reported by the field loop, so only one of the wrong
    // length is named here.
    if (!p.character.empty() && Utf8::length(p.character) != 1) {
        problem("books.plist: " + at.entryKey(Field::Character) + " is not exactly one character: " + p.character);
    }
    p.recording = at.pronunciationPath();
    (p.write ? counts_.writePositions : counts_.recognisePositions)++;
    return p;
}

// Loads books.plist and collects a Position for each table entry through the walk's callbacks. If
// loading fails, that is recorded as one problem and the list stays empty, so the checks that loop
// over positions add no further lines.
std::vector<PackageChecker::Position> PackageChecker::checkCatalogue() {
    std::vector<Position> positions;
    const std::string path = dir_ + "/books.plist";
    std::unique_ptr<FlatPlist> plist;
    try {
        plist = std::make_unique<FlatPlist>(FlatPlist::load(path, "dict"));
    } catch (const std::exception& e) {
        problem(e.what());
        return positions;
    }
    counts_.books += kBooks;
    // The callbacks refer to positions and plist, which are declared before walk and therefore
    // outlive it.
    catalogue::Walk walk;
    walk.badCount = [&](const std::string& key) {
        problem("books.plist: " + key + " missing or not a positive integer");
    };
    walk.table = [&](int, int, long long lessons) { counts_.lessons += static_cast<size_t>(lessons); };
    walk.lesson = [&](const catalogue::TableLesson& lesson) { checkLesson(*plist, lesson); };
    walk.position = [&](const catalogue::TablePosition& at) { positions.push_back(checkPosition(*plist, at)); };
    catalogue::forEachPosition(*plist, catalogue::BookRange::upTo(kBooks), walk);
    return positions;
}

// Requires that a character to be written is also in a recognise table of the same or an earlier
// book. Recognise positions are gathered in a pass of their own, so the order of the tables within
// a book does not matter.
void PackageChecker::checkWriteTaught(const std::vector<Position>& positions) {
    std::map<std::string, int> firstRecognised;
    for (const auto& p : positions) {
        if (!p.write && !p.character.empty()) {
            // emplace keeps the first book met for a character, which is the earliest one as long
            // as the walk visits the books in ascending order.
            firstRecognised.emplace(p.character, p.book);
        }
    }
    for (const auto& p : positions) {
        if (!p.write || p.character.empty()) {
            continue;
        }
        const auto it = firstRecognised.find(p.character);
        // A character first recognised in book 3 may be written in book 3, but writing it in book
        // 2 is a problem because 3 > 2.
        if (it == firstRecognised.end() || it->second > p.book) {
            problem("books.plist: " + p.key + " writes " + p.character +
                    ", which no recognise table of this or an earlier book teaches");
        }
    }
}

// Counts the .gif files present, then decodes in parallel the one belonging to each distinct
// character. The two figures can differ, since the first includes files that no catalogue
// character uses.
void PackageChecker::checkGifs(const std::vector<std::string>& characters) {
    std::error_code ec;
    // Passing ec makes a missing directory an empty listing instead of an exception, so the count
    // stays 0 and each character is reported as missing below.
    for (const auto& entry : fs::directory_iterator(dir_ + "/bihua", ec)) {
        counts_.gifs += entry.path().extension() == ".gif";
    }
    // Guards the problem list against concurrent appends. The workers finish in varying order, so
    // the order of these lines can change from run to run.
    std::mutex mutex;
    std::atomic<size_t> decoded{0};
    parallelFor(characters.size(), threads_, [&](size_t i) {
        const std::string name = catalogue::Keys::strokeGifPath(characters[i]);
        GIFMovieData movie;
        std::string why;
        if (!fs::exists(dir_ + "/" + name)) {
            why = "missing";
        } else if (!movie.init((dir_ + "/" + name).c_str())) {
            why = "does not decode: " + movie.lastError();
        } else if (movie.imageCount() < 2) {
            why = "has " + std::to_string(movie.imageCount()) + " frame(s), not an animation";
        } else {
            // Seeks to just before the end to reach the last frame: a duration of 900 gives 899,
            // while a duration of 0 stays at 0 instead of going to -1.
            movie.setTime(movie.duration() > 0 ? movie.duration() - 1 : 0);
            if (!movie.bitmap()) {
                why = "its last frame cannot be composed";
            }
        }
        if (why.empty()) {
            ++decoded;
        } else {
            std::lock_guard<std::mutex> lock(mutex);
            problem(name + " (" + characters[i] + "): " + why);
        }
    });
    counts_.gifsDecoded = decoded;
}

// A recording must exist, decode, and hold the same bytes as the syllable file for the position's
// reading. The count rises only for positions that pass all three steps.
void PackageChecker::checkRecordings(const std::vector<Position>& positions) {
    for (const auto& p : positions) {
        const fs::path file = fs::path(dir_) / p.recording;
        if (!fs::exists(file)) {
            problem(p.recording + " (" + p.character + "): missing");
            continue;
        }
        if (const std::string why = FileDecoding::problem(file.string()); !why.empty()) {
            problem(p.recording + ": not an mp3 file: " + why);
            continue;
        }
        // The position must speak the catalogue's reading, not just any syllable.
        const std::string syllable = Pinyin::toNumbered(p.reading);
        const fs::path expected = fs::path(dir_) / "fayin/syllables" / (syllable + ".mp3");
        // The empty syllable is tested first, so a reading that gives none is not looked up as a
        // bare .mp3 name.
        if (syllable.empty() || !fs::exists(expected) || !sameFileContents(file, expected)) {
            problem(p.recording + " (" + p.character + " " + p.reading + "): not the recording of " +
                    (syllable.empty() ? "its reading" : "fayin/syllables/" + syllable + ".mp3"));
            continue;
        }
        ++counts_.recordings;
    }
}

// Looks up each distinct character and wants text in four columns of its row. A missing file or
// unreadable table ends the check with one line instead of one for each character.
void PackageChecker::checkDictionary(const std::vector<std::string>& characters) {
    const std::string path = dir_ + "/zidian_v3.db3";
    if (!fs::exists(path)) {
        problem("zidian_v3.db3: missing");
        return;
    }
    SqliteConnection db;
    db.open(path, SQLITE_OPEN_READONLY);
    SqliteStatement count(db.get(), "SELECT count(*) FROM WordDictionary");
    if (!count.ok()) {
        problem("zidian_v3.db3: no readable table WordDictionary: " + db.errorMessage());
        return;
    }
    if (count.step() == SQLITE_ROW) {
        counts_.dictionaryRows = static_cast<size_t>(count.columnInt(0));
    }
    SqliteStatement lookup(db.get(), "SELECT PinYin_2, BuShou, BiHua, Content FROM WordDictionary WHERE Word = ?");
    for (const auto& ch : characters) {
        // One prepared statement serves all the lookups, and SQLite refuses a new binding on a
        // stepped statement until it is reset.
        lookup.reset();
        // Only the first row returned for a word is examined.
        if (lookup.bind(1, ch).step() != SQLITE_ROW) {
            problem("zidian_v3.db3: no row for " + ch);
            continue;
        }
        for (int col = 0; col < 4; ++col) {
            const auto* text = sqlite3_column_text(lookup.get(), col);
            // sqlite3_column_text gives null for an SQL NULL, so a null column and an empty text
            // are reported alike.
            if (!text || !*text) {
                problem("zidian_v3.db3: row " + ch + " has an empty " + sqlite3_column_name(lookup.get(), col));
            }
        }
    }
}

void PackageChecker::checkRequiredFiles() {
    if (requiredList_.empty()) {
        return;
    }
    try {
        const TextFile list = TextFile::load(requiredList_);
        TextFile::forEachLine(list.text(), 1, [&](std::string_view line, size_t number) {
            // Only trailing blanks are cut. A # therefore marks a comment only in the first
            // column, and an indented path keeps its leading space.
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
                line.remove_suffix(1);
            }
            if (line.empty() || line.front() == '#') {
                return;
            }
            // Counts the entries listed, including those reported as missing or malformed below.
            ++counts_.requiredFiles;
            const std::string rel(line);
            // Refuses two dots anywhere, even within a name such as a..b.png, and a leading slash,
            // so the joined path stays under dir_. The line is not empty here, which front()
            // needs.
            if (rel.find("..") != std::string::npos || rel.front() == '/') {
                problem(requiredList_ + ":" + std::to_string(number) + ": not a package-relative path: " + rel);
            } else if (!fs::exists(dir_ + "/" + rel)) {
                problem(rel + ": missing (named at " + requiredList_ + ":" + std::to_string(number) + ")");
            } else if (const std::string why = FileDecoding::problem(dir_ + "/" + rel); !why.empty()) {
                problem(rel + ": " + why);
            }
        });
    } catch (const std::exception& e) {
        problem(e.what());
    }
}

void PackageChecker::checkTextTable() {
    // The loader takes the texts only from this exact form; anything else
    // shows every label of the app empty (the consent dialog included).
    const std::string path = dir_ + "/strings.plist";
    try {
        // A wrong format is noted and the keys are still checked, whereas an exception from either
        // load ends this check.
        if (FlatPlist::load(path, "metadata").integer("format", 0) != 1) {
            problem("strings.plist: metadata format is not 1");
        }
        const FlatPlist texts = FlatPlist::load(path, "data");
        // Without a prior setTextKeys call the set is empty and no text is asked for.
        for (const auto& key : textKeys_) {
            if (texts.text(key).empty()) problem("strings.plist: text " + key + " missing or empty");
        }
    } catch (const std::exception& e) {
        problem(e.what());
    }
}

// Reports the characters a font lacks in one line, and turns a font that cannot be parsed into a
// problem as well.
void PackageChecker::checkFontCovers(const std::string& name, const std::set<std::string>& characters,
                                     const std::string& what) {
    try {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        const std::string data(std::istreambuf_iterator<char>(in), {});
        const FontCharacters font(data, name);
        std::string missing;
        size_t count = 0;
        for (const auto& ch : characters) {
            std::vector<char32_t> cps;
            // Entries that do not decode to exactly one code point are passed over, since has() is
            // asked about a single one.
            if (Utf8::decode(ch, cps) && cps.size() == 1 && !font.has(cps[0])) {
                // The count goes on after the list stops: 35 gaps give the number 35 followed by
                // the first 20 in the set's byte order.
                if (++count <= 20) {
                    missing += ch;
                }
            }
        }
        if (count > 0) {
            problem(name + ": no glyph for " + std::to_string(count) + " character(s) of the " + what + ": " + missing);
        }
    } catch (const std::exception& e) {
        problem(e.what());
    }
}

// The flag picks the set of characters: true for the catalogue's text, false for the letters of
// the readings. Both sets must be filled by checkCatalogue beforehand, as an empty set asks
// nothing of the font.
void PackageChecker::checkFonts() {
    const std::pair<const char*, bool> fonts[] = {{"fonts/kt.ttf", true}, {"fonts/huawenyuanti.ttf", false}};
    for (const auto& [name, brush] : fonts) {
        // An empty file also counts as missing. The comparison below gives the length 4 explicitly
        // because that signature begins with a zero byte and would otherwise become an empty
        // string.
        const std::string head = readPrefix(dir_ + "/" + name, 4);
        if (head.empty()) {
            problem(std::string(name) + ": missing");
        } else if (head != std::string("\0\1\0\0", 4) && head != "true" && head != "OTTO") {
            problem(std::string(name) + ": not a single TrueType/OpenType font");
        } else if (brush) {
            checkFontCovers(name, shownCharacters_, "catalogue's characters, words and titles");
        } else {
            checkFontCovers(name, pinyinLetters_, "catalogue's pinyin");
        }
    }
}

// Sums the files in two ways: apparentBytes takes each path, bytes takes each inode once. Two hard
// links to a 5 MB file add 10 MB to the first and 5 MB to the second, and only the second is held
// against the budget.
void PackageChecker::measureSize() {
    std::set<std::pair<dev_t, ino_t>> seen;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        struct stat st {};
        // is_regular_file follows a symbolic link but lstat does not, so a link to a file adds the
        // size of the link itself.
        if (!it->is_regular_file() || ::lstat(it->path().c_str(), &st) != 0) {
            continue;
        }
        counts_.apparentBytes += static_cast<uint64_t>(st.st_size);
        // The device belongs to the key because inode numbers are unique only within one file
        // system.
        if (seen.insert({st.st_dev, st.st_ino}).second) {
            counts_.bytes += static_cast<uint64_t>(st.st_size);
        }
    }
    // The comparison is in bytes while the message rounds down to whole MB, so a package one byte
    // over 100 MB prints 100 for both figures.
    if (counts_.bytes > maxBytes_) {
        problem("package: " + std::to_string(counts_.bytes / (1024 * 1024)) + " MB exceeds the budget of " +
                std::to_string(maxBytes_ / (1024 * 1024)) + " MB");
    }
}

} // namespace content
