/*
 * Fills a folder with one audio file per catalogue position while storing each distinct syllable
 * once. positions() turns the catalogue into a list of file names, characters and syllables;
 * build() takes such a list, gathers the syllables in the store, lets the level callback rework
 * them, links the position files to the store and finally deletes what the list does not name.
 * Links need a finished store, and deleting last means that an earlier failure leaves files
 * outside the list in place.
 */
#include "tools/fayin/RecordingSet.h"

#include "catalogue/Walk.h"
#include "common/Mp3Probe.h"
#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/Pinyin.h"
#include "tools/contentlib/Utf8.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

namespace fs = std::filesystem;

namespace content {
namespace {

// Some recordings of the data set are error pages saved under an .mp3
// name; those count as missing.
bool isMp3(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // A file whose size cannot be read, such as a missing one, sets ec and counts as no recording,
    // without an exception.
    if (ec || size < 512) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, sizeof head);
    return common::Mp3Probe::startsLikeMp3(std::string_view(head, static_cast<size_t>(in.gcount())));
}

void linkOrCopy(const fs::path& from, const fs::path& to, RecordingReport& report) {
    std::error_code ec;
    // An existing name would make the link fail, so it goes first; removing it drops only that
    // name, not the store file it may be linked to.
    fs::remove(to, ec);
    fs::create_hard_link(from, to, ec);
    if (!ec) {
        return;
    }
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        throw ContentError(to.string(), "cannot link or copy the recording: " + ec.message());
    }
    ++report.copies;
}

} // namespace

std::vector<RecordingPosition> RecordingSet::positions(const FlatPlist& books, const std::string& source) {
    std::vector<RecordingPosition> out;
    catalogue::Walk walk;
    walk.position = [&](const catalogue::TablePosition& at) {
        RecordingPosition p;
        p.fileName = at.pronunciationFileName();
        p.character = books.text(at.entryKey(catalogue::Field::Character));
        const std::string reading = books.text(at.entryKey(catalogue::Field::Pinyin));
        p.syllable = Pinyin::toNumbered(reading);
        // Checked here because build() names store files by the syllable and hands the character
        // to synthesise.
        if (Utf8::length(p.character) != 1 || p.syllable.empty()) {
            throw ContentError(source,
                               "position " + at.key() + " has no character or no pinyin reading (\"" + reading + "\")");
        }
        out.push_back(std::move(p));
    };
    catalogue::forEachPosition(books, catalogue::BookRange::whilePresent(), walk);
    return out;
}

bool RecordingSet::isRecording(const std::string& path) {
    return isMp3(path);
}

RecordingReport
RecordingSet::build(const std::vector<RecordingPosition>& positions, const std::string& voiceDir,
                    const std::string& outDir,
                    const std::function<bool(const std::string&, const std::string&, const std::string&)>& synthesise,
                    const std::function<void(const std::string&, const std::vector<std::string>&)>& level) {
    RecordingReport report;
    std::vector<std::string> synthesised;
    const fs::path out(outDir);
    const fs::path store = out / "syllables";
    std::error_code ec;
    fs::create_directories(store, ec);
    if (ec) {
        throw ContentError(store.string(), "cannot create the folder: " + ec.message());
    }
    std::map<std::string, std::string> firstCharacter;
    for (const auto& p : positions) {
        // emplace keeps the first character seen for a syllable: with 绿 listed before 律, a missing
        // lv4 is synthesised from 绿.
        firstCharacter.emplace(p.syllable, p.character);
    }
    for (const auto& [syllable, character] : firstCharacter) {
        const fs::path target = store / (syllable + ".mp3");
        const fs::path recorded = fs::path(voiceDir) / (syllable + ".mp3");
        if (isMp3(recorded)) {
            // Copied rather than linked, so that level may rewrite the store without touching the
            // recordings in voiceDir.
            fs::copy_file(recorded, target, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                throw ContentError(target.string(), "cannot copy " + recorded.string() + ": " + ec.message());
            }
        } else {
            if (!synthesise(character, syllable, target.string()) || !fs::exists(target)) {
                throw ContentError(recorded.string(),
                                   "no recording of " + syllable + " (" + character + ") and synthesising one failed");
            }
            ++report.synthesised;
            synthesised.push_back(syllable);
        }
        ++report.syllables;
    }
    // Must come before the linking: a callback that replaces a file instead of writing into it
    // would leave earlier links on the old content, and copies would miss the change either way.
    if (level) {
        level(store.string(), synthesised);
    }
    std::set<std::string> wanted;
    for (const auto& p : positions) {
        linkOrCopy(store / (p.syllable + ".mp3"), out / p.fileName, report);
        wanted.insert(p.fileName);
        ++report.positions;
    }
    // Positions of an older catalogue would otherwise linger and be shipped.
    for (const auto& entry : fs::directory_iterator(out)) {
        const std::string name = entry.path().filename().string();
        // Hard links count as regular files; the syllables folder does not, and so survives.
        if (entry.is_regular_file() && !wanted.count(name)) {
            fs::remove(entry.path());
        }
    }
    for (const auto& entry : fs::directory_iterator(store)) {
        // Compared by name without extension, so ma1.mp3 stays as long as some position reads ma1.
        if (!firstCharacter.count(entry.path().stem().string())) {
            fs::remove(entry.path());
        }
    }
    return report;
}

} // namespace content
