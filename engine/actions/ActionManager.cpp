/*
 * Keeps one list of actions paired with their target nodes and steps the eligible ones in the
 * order they were added. Removal only flags an entry; compact() erases flagged entries, but not
 * while update() walks the list, so a step may add or remove actions. beginFrame() has to come
 * before update() in a frame, since entries stamped with the current frame number are skipped.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/ui/Node.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(std::shared_ptr<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    for (const Entry& e : entries_) {
        if (!e.removed && e.action == action) return; // already running
    }
    action->startWithTarget(target);
    // An action added while frame_ is 5 is passed over by update() until frame_ reaches 6.
    entries_.push_back(Entry{std::move(action), target, paused, false, frame_});
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : entries_) {
        if (!e.removed && e.action.get() == action) {
            // Flagged before stop() runs, so a removal made from inside stop() does not stop the
            // same action twice.
            e.removed = true;
            e.action->stop();
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (Entry& e : entries_) {
        if (!e.removed && e.target == target) {
            e.removed = true;
            e.action->stop();
        }
    }
    compact();
}

void ActionManager::dropAllActionsFromTarget(const Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target) e.removed = true;
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (Entry& e : entries_) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            e.removed = true;
            e.action->stop();
            break;
        }
    }
    compact();
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [target](const Entry& e) { return !e.removed && e.target == target; }));
}

void ActionManager::pauseTarget(const Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target) e.paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target) e.paused = false;
    }
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Entries appended by a step lie past this count and wait for a later update. The loop goes by
    // index because push_back may reallocate the vector and invalidate references.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].paused || entries_[i].addedInFrame >= frame_) continue;
        // Hold both alive: the step may remove the action or even the node.
        std::shared_ptr<Action> action = entries_[i].action;
        std::shared_ptr<Node> keepTarget = entries_[i].target->weak_from_this().lock();
        action->step(dt);
        // A step that removed its own action has already had stop() called on it, so it must not
        // be stopped again here.
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->stop();
        }
    }
    updating_ = false;
    compact();
}

bool ActionManager::hasRunningActions() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed && !e.paused; });
}

void ActionManager::compact() {
    if (updating_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

} // namespace engine
