/*
 * Keeps the children of a data folder in memory and in a small text file, and maps each child to
 * the folder of its records. Objects come from open(), which loads the list, starts with one
 * unnamed child when there is no list, or rebuilds it from the numbered folders when the text
 * cannot be used. add() and update() check their input, change a copy of profiles_ and pass it to
 * writeList(), which replaces the file first and the memory second. onDisk_ tells
 * writeWhenMissing() whether a usable list has been read or written.
 */
#include "common/Profiles.h"

#include "common/AtomicFile.h"
#include "common/FolderPath.h"
#include "common/Log.h"
#include "common/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace common {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "quillora-profiles 1";
// Far above six short lines: a bigger file is not a list of ours.
constexpr std::uintmax_t kMaxListBytes = 64 * 1024;
// Folder numbers looked at when the list has to be rebuilt.
constexpr int kHighestId = 999;

std::optional<int> parseId(const std::string& text) {
    // At most three plain digits get through, so std::stoi can neither throw nor overflow. Signs
    // and spaces are refused here, 0 by the range check below.
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int id = std::stoi(text);
    if (id < Profiles::kFirstId || id > kHighestId) return std::nullopt;
    return id;
}

// Gives one field more than there are tabs, empty ones included, so the line of an unnamed child
// still has three fields.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

bool isKnownFace(const std::string& face) {
    const auto& faces = Profiles::faces();
    return std::find(faces.begin(), faces.end(), face) != faces.end();
}

bool makeFolder(const std::string& path, std::string& error) {
    // EEXIST also covers a file or a link of that name, so lstat has the last word. It does not
    // follow links: a link to a folder is refused too.
    if (::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
        error = path + ": is not a folder";
        return false;
    }
    error = path + ": cannot make the folder: " + std::strerror(errno);
    return false;
}

} // namespace

const std::set<std::string>& Profiles::sharedSettingKeys() {
    static const std::set<std::string> keys = {
        // The consent dialogs' answer and count: a parent agreed for the computer.
        "appUseTime_new", "host_consent", "window_x",     "window_y",         "window_width",
        "window_height",  "web_base_url", "feedback_url", "feedback_timeout",
    };
    return keys;
}

const std::vector<std::string>& Profiles::faces() {
    // The order matters beyond the picker: front() is the face of an unnamed first child and of a
    // listed child with an unknown face, and unusedFace() searches from the start.
    static const std::vector<std::string> all = {"panda", "tiger",  "rabbit", "cat",  "dog",   "fox",
                                                 "bear",  "monkey", "pig",    "frog", "chick", "mouse"};
    return all;
}

std::string Profiles::trimmed(const std::string& name) {
    // ASCII white space and the ideographic space a Chinese keyboard types.
    static const std::string_view spaces[] = {" ", "\t", "\n", "\r", "\xE3\x80\x80"};
    std::string_view text = name;
    // Repeats until a whole pass cuts nothing, because the kinds of space can be mixed. With
    // space, ideographic space, space before a name, the first pass removes two of them, the
    // second the last one, and the third ends the loop.
    for (bool cut = true; cut;) {
        cut = false;
        for (std::string_view space : spaces) {
            while (text.substr(0, space.size()) == space) text.remove_prefix(space.size()), cut = true;
            while (text.size() >= space.size() && text.substr(text.size() - space.size()) == space)
                text.remove_suffix(space.size()), cut = true;
        }
    }
    return std::string(text);
}

std::string Profiles::nameProblem(const std::string& name) {
    const std::string text = trimmed(name);
    if (text.empty()) return "the name is empty";
    std::u32string codePoints;
    if (!Utf8::decode(text, codePoints)) return "the name is not well-formed UTF-8";
    // Counts code points, not bytes: twelve Chinese characters of three bytes each still fit.
    if (static_cast<long>(codePoints.size()) > kMaxNameLength)
        return "the name is longer than " + std::to_string(kMaxNameLength) + " characters";
    // Trimming removed tabs and line breaks at the ends only. One inside the name would split its
    // line in the list into further fields or lines, and parseList() would then refuse the whole
    // list.
    for (char32_t c : codePoints)
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029)
            return "the name holds a control character";
    return {};
}

std::optional<Profiles> Profiles::open(const std::string& dataFolder, std::string& error, Access access) {
    Profiles profiles(withSlash(dataFolder));
    std::error_code ec;
    // Read-only access skips this and leaves ec clear, so the check below speaks of a failed
    // creation and nothing else.
    if (access == Access::ReadWrite) fs::create_directories(profiles.dataFolder_, ec);
    if (ec) {
        error = profiles.dataFolder_ + ": cannot make the data folder: " + ec.message();
        return std::nullopt;
    }
    const std::string listPath = profiles.dataFolder_ + std::string(kListName);
    const auto status = fs::symlink_status(listPath, ec);
    // A missing list is no problem to report. onDisk_ stays false, which lets writeWhenMissing()
    // create the file later. The status does not follow links, so a dangling link counts as a bad
    // list, not as a missing one.
    if (status.type() == fs::file_type::not_found) {
        profiles.profiles_.push_back({kFirstId, "", faces().front()});
        return profiles;
    }
    std::string problem;
    if (status.type() != fs::file_type::regular) {
        problem = "not a regular file";
    } else if (fs::file_size(listPath, ec) > kMaxListBytes || ec) {
        problem = "too large or unreadable";
    } else {
        std::ifstream in(listPath, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // An empty file ends up as a problem as well, since parseList() finds no header line in
        // it.
        auto list = in ? parseList(text.str()) : std::nullopt;
        if (list)
            profiles.profiles_ = std::move(*list);
        else
            problem = "not a list of children";
    }
    if (problem.empty()) {
        profiles.onDisk_ = true;
        return profiles;
    }
    if (access == Access::ReadOnly) {
        logWarning("profiles") << listPath << ": " << problem << "; the children are found from their folders";
        profiles.rebuildFromFolders();
        return profiles;
    }
    // Time-stamped and never over an earlier copy: it may be the only record
    // of the names a parent typed.
    const std::string base = listPath + ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    // Tries the plain time stamp, then -1, -2 and so on, until a name is free. A dangling link
    // counts as taken because its own status is asked.
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(listPath, aside, ec);
    logWarning("profiles") << listPath << ": " << problem << "; "
                           << (ec ? "could not keep it aside (" + ec.message() + ")" : "kept aside as " + aside)
                           << ", the children are found again from their folders";
    // The rebuilt list exists in memory alone and onDisk_ is still false, so the next
    // writeWhenMissing() or successful change puts a list on disk.
    profiles.rebuildFromFolders();
    return profiles;
}

std::optional<std::vector<Profiles::Profile>> Profiles::parseList(std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string line;
    // Trimming drops a trailing carriage return, so a list saved with CRLF line ends still has a
    // valid header. The fields below are trimmed for the same reason.
    if (!std::getline(lines, line) || trimmed(line) != kHeader) return std::nullopt;
    std::vector<Profile> list;
    std::set<int> ids;
    std::set<std::string> names;
    while (std::getline(lines, line)) {
        if (trimmed(line).empty()) continue;
        // Splits the untrimmed line on purpose: the closing tab of "2 TAB cat TAB" would be
        // trimmed away, leaving two fields, and an unnamed child would make the list invalid.
        const auto fields = splitTabs(line);
        const auto id = fields.size() == 3 ? parseId(fields[0]) : std::nullopt;
        // One bad line refuses the whole list, which sends open() to the folders. The size is
        // tested before the push, so a seventh child is refused here.
        if (!id || !ids.insert(*id).second || list.size() >= kMaxProfiles) return std::nullopt;
        // A name or face this version would not write, or a name a child
        // before has, is shown as unnamed or with the first face rather
        // than losing the child.
        const std::string face = trimmed(fields[1]);
        Profile profile{*id, trimmed(fields[2]), isKnownFace(face) ? face : faces().front()};
        // Empty names skip both tests, so several children may be unnamed at once. Of two children
        // with the same name, the earlier line keeps it.
        if (!profile.name.empty() && (!nameProblem(profile.name).empty() || !names.insert(profile.name).second))
            profile.name.clear();
        list.push_back(std::move(profile));
    }
    // The first child's records are the top folder's: always in the list.
    if (!ids.count(kFirstId)) {
        // Six children without number 1 leave no room for the first child, so such a list is
        // refused rather than shortened.
        if (list.size() >= kMaxProfiles) return std::nullopt;
        list.insert(list.begin(), {kFirstId, "", faces().front()});
    }
    return list;
}

void Profiles::rebuildFromFolders() {
    profiles_.assign(1, {kFirstId, "", faces().front()});
    std::error_code ec;
    std::vector<int> found;
    // When the folder cannot be opened or does not exist, the loop body does not run and the first
    // child stands alone.
    for (fs::directory_iterator it(dataFolder_ + std::string(kFolderName), ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto id = parseId(it->path().filename().string());
        // Number 1 is passed over because that child's records are in the top folder. Links are
        // not followed and so do not count as folders.
        if (id && *id != kFirstId && it->symlink_status(ec).type() == fs::file_type::directory) found.push_back(*id);
    }
    // Directory order is unspecified. Sorting gives the lowest numbers the places in the list and
    // makes the faces repeatable: with folders 12 and 3, child 3 becomes the tiger and child 12
    // the rabbit, after the first child's panda.
    std::sort(found.begin(), found.end());
    for (int id : found) {
        if (full()) {
            logWarning("profiles") << dataFolder_ << kFolderName << "/" << id
                                   << ": more children than the list holds; left as it is";
            continue;
        }
        profiles_.push_back({id, "", unusedFace()});
    }
}

std::string Profiles::listText(const std::vector<Profile>& profiles) {
    std::string text = std::string(kHeader) + "\n";
    for (const Profile& profile : profiles)
        text += std::to_string(profile.id) + "\t" + profile.face + "\t" + profile.name + "\n";
    return text;
}

// Memory changes only after the commit, so a failed write leaves profiles_ as it was. The argument
// may be profiles_ itself, as from writeWhenMissing(); assigning a vector to itself is harmless.
bool Profiles::writeList(const std::vector<Profile>& profiles, std::string& error, const StepHook& afterStep) {
    AtomicFile file(dataFolder_ + std::string(kListName));
    const std::string text = listText(profiles);
    if (!file.isOpen() || !file.write(text.data(), text.size())) {
        error = file.error();
        return false;
    }
    if (afterStep) afterStep("list-temporary");
    if (!file.commit()) {
        error = file.error();
        return false;
    }
    // A warning does not undo the commit: it is logged and the change counts as written.
    if (!file.warning().empty()) logWarning("profiles") << file.warning();
    profiles_ = profiles;
    onDisk_ = true;
    if (afterStep) afterStep("list");
    return true;
}

bool Profiles::writeCopyTo(const std::string& folder, std::string& error) const {
    return AtomicFile::writeWhole(withSlash(folder) + std::string(kListName), listText(profiles_), error);
}

bool Profiles::writeWhenMissing(std::string& error, const StepHook& afterStep) {
    return onDisk_ || writeList(profiles_, error, afterStep);
}

// exceptId lets update() keep a child's own name while its face changes. add() passes 0, which no
// child has, so there any equal name is a clash.
std::string Profiles::checkNew(const std::string& name, const std::string& face, int exceptId) const {
    if (std::string problem = nameProblem(name); !problem.empty()) return problem;
    if (!isKnownFace(face)) return "unknown face '" + face + "'";
    const Profile* same = findByName(name);
    if (same && same->id != exceptId) return "there is already a child called " + trimmed(name);
    return {};
}

int Profiles::freeId() const {
    // Never a number whose folder holds anything: a child's records may be
    // there from a list that was lost.
    for (int id = kFirstId + 1; id <= kHighestId; ++id) {
        if (findById(id)) continue;
        std::error_code ec;
        const std::string folder = dataFolder_ + std::string(kFolderName) + "/" + std::to_string(id);
        const auto status = fs::symlink_status(folder, ec);
        // A missing folder is free, and so is an empty one. A file or link with that number
        // matches neither test and is passed over, as is a folder that cannot be read.
        if (status.type() == fs::file_type::not_found) return id;
        if (status.type() == fs::file_type::directory && fs::is_empty(folder, ec) && !ec) return id;
    }
    return -1;
}

std::optional<Profiles::Profile> Profiles::add(const std::string& name, const std::string& face, std::string& error,
                                               const StepHook& afterStep) {
    if (full()) {
        error = "there are already " + std::to_string(kMaxProfiles) + " children";
        return std::nullopt;
    }
    // All checks come before the first write, so a refused name leaves no folder behind.
    if (error = checkNew(name, face, 0); !error.empty()) return std::nullopt;
    const int id = freeId();
    if (id < 0) {
        error = "no free folder number for another child";
        return std::nullopt;
    }
    const Profile profile{id, trimmed(name), face};
    // The folder first: a kill before the list names it leaves an empty
    // folder, which the next add takes again.
    if (!ensureFolder(profile, error)) return std::nullopt;
    if (afterStep) afterStep("folder");
    std::vector<Profile> next = profiles_;
    next.push_back(profile);
    if (!writeList(next, error, afterStep)) return std::nullopt;
    return profile;
}

bool Profiles::update(int id, const std::string& name, const std::string& face, std::string& error) {
    const Profile* current = findById(id);
    if (!current) {
        error = "no child with id " + std::to_string(id);
        return false;
    }
    if (error = checkNew(name, face, id); !error.empty()) return false;
    std::vector<Profile> next = profiles_;
    for (Profile& profile : next)
        if (profile.id == id) profile = {id, trimmed(name), face};
    return writeList(next, error, {});
}

// The result points into profiles_, which writeList() assigns anew, so do not keep it across add()
// or update().
const Profiles::Profile* Profiles::findById(int id) const {
    for (const Profile& profile : profiles_)
        if (profile.id == id) return &profile;
    return nullptr;
}

const Profiles::Profile* Profiles::findByName(const std::string& name) const {
    const std::string wanted = trimmed(name);
    // Without this, an empty name would match the first unnamed child.
    if (wanted.empty()) return nullptr;
    for (const Profile& profile : profiles_)
        if (profile.name == wanted) return &profile;
    return nullptr;
}

const Profiles::Profile* Profiles::blankFirst() const {
    if (profiles_.size() != 1 || !first().name.empty()) return nullptr;
    // The records database is the first thing a child's learning writes;
    // anything but its plain absence counts as records being there.
    struct stat info {};
    const std::string records = folderOf(first()) + "user_record.db3";
    if (::lstat(records.c_str(), &info) == 0 || errno != ENOENT) return nullptr;
    return &first();
}

std::string Profiles::unusedFace() const {
    for (const std::string& face : faces()) {
        const bool taken =
            std::any_of(profiles_.begin(), profiles_.end(), [&](const Profile& p) { return p.face == face; });
        if (!taken) return face;
    }
    // Not reached with twelve faces and at most six children; it matters if kMaxProfiles grows
    // beyond the faces.
    return faces().front();
}

// With data folder /data/, child 1 gets /data/ and child 3 gets /data/profiles/3/.
std::string Profiles::folderOf(const Profile& profile) const {
    if (profile.id == kFirstId) return dataFolder_;
    return dataFolder_ + std::string(kFolderName) + "/" + std::to_string(profile.id) + "/";
}

bool Profiles::ensureFolder(const Profile& profile, std::string& error) const {
    if (profile.id == kFirstId) return true;
    std::string folder = folderOf(profile);
    // With the trailing slash, lstat in makeFolder() would follow a link and take its target for
    // the folder.
    folder.pop_back();
    // mkdir makes one level at a time, so the parent has to come first.
    return makeFolder(dataFolder_ + std::string(kFolderName), error) && makeFolder(folder, error);
}

std::optional<std::string> Profiles::recordsFolder(const std::string& dataFolder, const std::string* name,
                                                   std::string& error) {
    auto profiles = open(dataFolder, error, Access::ReadOnly);
    if (!profiles) return std::nullopt;
    // A null name means the first child. An empty string is looked up like any other name, finds
    // nobody and ends in the error below.
    if (!name) return profiles->folderOf(profiles->first());
    if (const Profile* found = profiles->findByName(*name)) return profiles->folderOf(*found);
    std::string names;
    for (const Profile& profile : profiles->all())
        if (!profile.name.empty()) names += (names.empty() ? "" : ", ") + profile.name;
    error = "no child called " + trimmed(*name) + " in " + profiles->dataFolder() +
            (names.empty() ? " (no child has a name yet)" : " (there are: " + names + ")");
    return std::nullopt;
}

} // namespace common
