#pragma once
// Which child the app runs as. At start-up it reads the data folder's list of
// children (writing it on the first start of a folder from before there were
// children); entering a child makes that child's records folder the writable
// directory, splits the child's learning settings from the shared ones and
// readies the records (the preparation the app sets: catalogue migration and
// the sheet sweep) before any scene reads them.

#include "common/Profiles.h"

#include <functional>
#include <optional>
#include <set>
#include <string>

class ProfileSession {
public:
    /// The one session of the app.
    static ProfileSession& instance();

    /// Runs on a child's records folder before the child's first scene.
    using Preparation = std::function<void(const std::string& recordsFolder)>;
    void setPreparation(Preparation preparation) { preparation_ = std::move(preparation); }

    /// Reads the children of `dataFolder`; a list that cannot be written is
    /// reported and the children kept in memory for this run. False (with
    /// `error`) only when the folder cannot be read at all.
    bool open(const std::string& dataFolder, std::string& error);
    /// Enters the child of that name, adding it with a free face when new;
    /// false with `error` when the name is refused or the list is full.
    bool enterByName(const std::string& name, std::string& error);
    /// Enters the child with that id; false with `error` when there is none
    /// or its records may not be opened. The first time in a run the child's
    /// folder is recovered, cleaned and prepared.
    bool enter(int id, std::string& error);
    /// Enters the only child when there is just one; true when it did.
    bool enterTheOnlyChild();

    /// Adds a child (a parent typed the name); nothing and `error` when refused.
    std::optional<common::Profiles::Profile> add(const std::string& name, const std::string& face, std::string& error);
    /// Renames a child or gives it another face.
    bool update(int id, const std::string& name, const std::string& face, std::string& error);
    /// The face a new child gets unless one is chosen: the first nobody has
    /// (the first of all before open()).
    std::string unusedFace() const;

    /// The children, in the picker's order (empty before open()).
    std::vector<common::Profiles::Profile> children() const;
    /// The child running now, or nothing before one is entered.
    std::optional<common::Profiles::Profile> current() const;
    /// The records folder of a child (for the parent's corner, the printouts).
    std::string recordsFolderOf(const common::Profiles::Profile& child) const;
    /// Forgets the list and the running child (tests, a second run).
    void reset();

private:
    /// Recovers and cleans a child's own folder; false with `error` when its
    /// records may not be opened.
    bool readyFolder(const std::string& folder, std::string& error) const;

    std::optional<common::Profiles> profiles_;
    std::optional<int> currentId_;
    /// The children entered in this run, whose folders are ready.
    std::set<int> readied_;
    Preparation preparation_;
};
