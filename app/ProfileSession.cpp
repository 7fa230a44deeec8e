#include "app/ProfileSession.h"

#include "common/Log.h"
#include "common/RestoreTransaction.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"

ProfileSession& ProfileSession::instance() {
    static ProfileSession session;
    return session;
}

bool ProfileSession::open(const std::string& dataFolder, std::string& error) {
    reset();
    profiles_ = common::Profiles::open(dataFolder, error);
    if (!profiles_) return false;
    // The first start of this version on an older folder: that folder is the
    // first child's from now on. Nothing moves, so a failure costs nothing.
    std::string writeError;
    if (!profiles_->writeWhenMissing(writeError))
        common::logWarning("profiles") << "the list of children is not saved: " << writeError;
    return true;
}

bool ProfileSession::enterByName(const std::string& name, std::string& error) {
    if (!profiles_) {
        error = "the children's list is not open";
        return false;
    }
    if (const auto* child = profiles_->findByName(name)) return enter(child->id, error);
    // A folder nobody has learnt in: the child named is its first child.
    if (const auto* blank = profiles_->blankFirst()) {
        const int id = blank->id;
        if (!profiles_->update(id, name, blank->face, error)) return false;
        common::logInfo("profiles") << "the first child is " << profiles_->findById(id)->name;
        return enter(id, error);
    }
    const auto added = add(name, unusedFace(), error);
    if (!added) return false;
    common::logInfo("profiles") << "added the child " << added->name;
    return enter(added->id, error);
}

bool ProfileSession::enter(int id, std::string& error) {
    const auto* child = profiles_ ? profiles_->findById(id) : nullptr;
    if (!child) {
        error = "no child with id " + std::to_string(id);
        return false;
    }
    if (!profiles_->ensureFolder(*child, error)) return false;
    const std::string folder = profiles_->folderOf(*child);
    // Once a run: while the app holds the top folder no restore can start on
    // a child's, and a sheet of this run may still be on its way to disk.
    const bool first = readied_.count(id) == 0;
    if (first && !readyFolder(folder, error)) return false;
    auto& files = engine::Files::instance();
    files.setRecordsFolder(folder);
    engine::Settings::instance().useProfileFolder(folder, common::Profiles::sharedSettingKeys());
    currentId_ = id;
    if (!first) return true;
    readied_.insert(id);
    if (preparation_) preparation_(files.getWritablePath());
    return true;
}

bool ProfileSession::readyFolder(const std::string& folder, std::string& error) const {
    auto& files = engine::Files::instance();
    // The top folder was seen to when the app started.
    if (folder == files.getSharedWritablePath()) return true;
    // A restore of the child's folder cut short, under the top folder's lock
    // the app holds, before anything of the child's is read.
    std::string report;
    const auto recovery = common::RestoreTransaction::recover(folder, report);
    if (!common::RestoreTransaction::mayOpen(recovery)) {
        error = report + "; the child's records are left as they are, so that nothing is lost";
        return false;
    }
    if (!report.empty()) common::logWarning("profiles") << report;
    // Before anything of this run writes there: what is there was cut off.
    files.removeStaleTemporariesIn(folder);
    return true;
}

bool ProfileSession::enterTheOnlyChild() {
    if (!profiles_ || profiles_->all().size() != 1) return false;
    std::string error;
    if (enter(profiles_->first().id, error)) return true;
    common::logWarning("profiles") << error;
    return false;
}

std::optional<common::Profiles::Profile> ProfileSession::add(const std::string& name, const std::string& face,
                                                             std::string& error) {
    if (!profiles_) {
        error = "the children's list is not open";
        return std::nullopt;
    }
    return profiles_->add(name, face, error);
}

bool ProfileSession::update(int id, const std::string& name, const std::string& face, std::string& error) {
    if (!profiles_) {
        error = "the children's list is not open";
        return false;
    }
    return profiles_->update(id, name, face, error);
}

std::string ProfileSession::unusedFace() const {
    return profiles_ ? profiles_->unusedFace() : common::Profiles::faces().front();
}

std::vector<common::Profiles::Profile> ProfileSession::children() const {
    return profiles_ ? profiles_->all() : std::vector<common::Profiles::Profile>{};
}

std::optional<common::Profiles::Profile> ProfileSession::current() const {
    if (!profiles_ || !currentId_) return std::nullopt;
    const auto* child = profiles_->findById(*currentId_);
    return child ? std::optional(*child) : std::nullopt;
}

std::string ProfileSession::recordsFolderOf(const common::Profiles::Profile& child) const {
    return profiles_ ? profiles_->folderOf(child) : std::string();
}

void ProfileSession::reset() {
    profiles_.reset();
    currentId_.reset();
    readied_.clear();
}
