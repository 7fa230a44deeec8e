#pragma once
// The children of one data folder and where each one's records live.
//
// The top data folder keeps what the children share: the dictionary copy,
// the window settings, the lock and the list of children (profiles.txt). The
// first child's records stay where they always were, in the top folder
// itself, so a folder written before there were profiles simply is the first
// child's, and nothing has to move to make it so. Every further child gets
// profiles/<id>/ with the same layout (user_record.db3, the sheets, their
// thumbnails, kept rows, settings.json with that child's learning settings):
// whatever takes "the records folder" works on any child's folder unchanged.
//
// The list is one line per child, "<id> TAB <face> TAB <name>", after a
// header line; it is only ever replaced whole (AtomicFile), so a kill leaves
// the old list or the new one. A list that cannot be read is kept aside and
// rebuilt from the folders present, unnamed: no child's records get lost.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class Profiles {
public:
    /// At most this many children per data folder.
    static constexpr size_t kMaxProfiles = 6;
    /// A name is 1 to this many characters.
    static constexpr long kMaxNameLength = 12;
    /// The list's file name in the top data folder.
    static constexpr std::string_view kListName = "profiles.txt";
    /// The folder holding the records of every child but the first.
    static constexpr std::string_view kFolderName = "profiles";
    /// The id of the child whose records are in the top folder.
    static constexpr int kFirstId = 1;

    struct Profile {
        int id = kFirstId;
        /// Typed by a parent; empty for a first child nobody named yet.
        std::string name;
        /// One of faces().
        std::string face;
    };

    /// The animal faces a child may have, in the order the picker offers them.
    static const std::vector<std::string>& faces();
    /// The settings that belong to the computer, not to a child (the consent
    /// answer, the window's place, the addresses): kept in the top folder's
    /// settings.json, whichever child is learning, and never taken from a
    /// child's backup over this computer's own.
    static const std::set<std::string>& sharedSettingKeys();
    /// Why `name` cannot be a child's name (empty when it can): trimmed, 1 to
    /// kMaxNameLength characters of well-formed UTF-8, no control characters.
    static std::string nameProblem(const std::string& name);
    /// `name` without leading and trailing white space.
    static std::string trimmed(const std::string& name);

    enum class Access {
        /// The app: the folder is made when missing, a bad list kept aside.
        ReadWrite,
        /// A tool that only reads: nothing on disk changes.
        ReadOnly,
    };
    /// The children a list's text names; nothing when it is not a list of
    /// ours (no header, a malformed line, a number twice, more than
    /// kMaxProfiles). A name or face that cannot be used reads as none.
    static std::optional<std::vector<Profile>> parseList(std::string_view text);
    /// The text of a list of `profiles`, as parseList() reads it.
    static std::string listText(const std::vector<Profile>& profiles);

    /// Reads the list of `dataFolder` (ending in '/'). No list yet: the one
    /// first child, unnamed. Nothing, with `error`, only when the folder
    /// cannot be made.
    static std::optional<Profiles> open(const std::string& dataFolder, std::string& error,
                                        Access access = Access::ReadWrite);

    /// Called after each step of a change that a kill could cut short
    /// ("folder", "list-temporary", "list"), so tests can stop there.
    using StepHook = std::function<void(std::string_view step)>;

    /// Writes the list when the folder has none yet: the first start of a
    /// folder written before there were profiles. Nothing is moved; true when
    /// the list is on disk.
    bool writeWhenMissing(std::string& error, const StepHook& afterStep = {});
    /// Adds a child (its folder first, then the list); nothing and `error`
    /// when the name is refused or taken, the list is full or a write fails,
    /// and then the list on disk is as it was.
    std::optional<Profile> add(const std::string& name, const std::string& face, std::string& error,
                               const StepHook& afterStep = {});
    /// Gives child `id` a new name and face; false with `error` as for add().
    bool update(int id, const std::string& name, const std::string& face, std::string& error);

    const std::vector<Profile>& all() const { return profiles_; }
    const Profile& first() const { return profiles_.front(); }
    /// The child of that id, or null.
    const Profile* findById(int id) const;
    /// The child of that name (compared trimmed), or null.
    const Profile* findByName(const std::string& name) const;
    /// Whether another child can be added.
    bool full() const { return profiles_.size() >= kMaxProfiles; }
    /// The face a new child gets unless one is chosen: the first nobody has.
    std::string unusedFace() const;
    /// The first child when it is the only one, nobody named it and its folder
    /// holds no records yet (a folder nobody has learnt in); else null. A child
    /// named on the command line becomes this one rather than a second child
    /// beside an empty one that every tool would then take by default.
    const Profile* blankFirst() const;

    /// The top data folder, ending in '/'.
    const std::string& dataFolder() const { return dataFolder_; }
    /// Where the child's records live, ending in '/': the top folder for the
    /// first child, profiles/<id>/ for the others.
    std::string folderOf(const Profile& profile) const;
    /// Writes this list as `folder`/profiles.txt (a family backup's copy);
    /// false with `error`.
    bool writeCopyTo(const std::string& folder, std::string& error) const;
    /// Makes the child's folder when it is missing; false with `error`.
    bool ensureFolder(const Profile& profile, std::string& error) const;

    /// The records folder a tool works on: the first child's without a name,
    /// else the named child's; nothing, with `error` listing the names there
    /// are, for an unknown name. The list itself is never written.
    static std::optional<std::string> recordsFolder(const std::string& dataFolder, const std::string* name,
                                                    std::string& error);

private:
    explicit Profiles(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}
    void rebuildFromFolders();
    bool writeList(const std::vector<Profile>& profiles, std::string& error, const StepHook& afterStep);
    std::string checkNew(const std::string& name, const std::string& face, int exceptId) const;
    int freeId() const;

    std::string dataFolder_;
    std::vector<Profile> profiles_;
    bool onDisk_ = false;
};

} // namespace common
