/*
 * Keeps a list of registered listeners and hands touch, mouse-wheel and key input to them one
 * after another. A dispatch works on a sorted snapshot from orderedListeners, checks each entry
 * again just before its callback, and ends early when a callback stops the event or takes the
 * input. A touch has state between calls: touches_ remembers who claimed it and whether it was
 * swallowed, so later phases go back to the claimants. While dispatching_ is above zero, removal
 * only marks listeners as unregistered; compact erases them once the outermost dispatch has
 * finished.
 */
#include "engine/events/EventDispatcher.h"

#include "common/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Node.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace engine {

namespace {

// Numbers nodes in the order they are drawn, so the highest number is the
// front-most node.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, size_t>& order, size_t& next) {
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on children being sorted by ascending local z-order, since the loop stops at the
    // first one that is not negative. With children at z -1, 0 and 2, the -1 child gets number 0,
    // the node itself 1, and the other two 2 and 3. Invisible nodes are numbered as well.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i].get(), order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i].get(), order, next);
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares Touch, and
// destroying the unique_ptr<Touch> inside touches_ needs the complete type.
EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node) {
    if (!listener || !node) {
        common::logWarning("engine") << "scene-graph listener without listener or node ignored";
        return;
    }
    registerListener(std::move(listener), node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(std::shared_ptr<EventListener> listener, int priority) {
    // Priority 0 is what scene-graph registrations store, so a fixed listener must use another
    // value.
    if (!listener || priority == 0) {
        common::logWarning("engine") << "fixed-priority listener needs a listener and a priority other than 0";
        return;
    }
    registerListener(std::move(listener), nullptr, priority);
}

void EventDispatcher::registerListener(std::shared_ptr<EventListener> listener, Node* node, int fixedPriority) {
    // A listener holds its own node and priority, so it can have just one registration at a time.
    // It must be removed before it can be added for another node or priority.
    if (listener->registered_) {
        common::logWarning("engine") << "listener registered twice; ignored";
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = fixedPriority;
    listeners_.push_back(std::move(listener));
}

// Marks the entry first and leaves the erasing to compact, so a callback may remove any listener,
// itself included. An unknown pointer changes nothing. The list may hold the last reference, so a
// caller without its own shared_ptr must not use the pointer afterwards.
void EventDispatcher::removeEventListener(EventListener* listener) {
    for (auto& l : listeners_) {
        if (l.get() == listener) {
            l->registered_ = false;
            l->node_ = nullptr;
        }
    }
    compact();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    for (auto& l : listeners_) {
        if (l->node_ == node) {
            l->registered_ = false;
            // Clearing the node pointer matters because the entry can outlive this call during a
            // dispatch, and the node may be gone by then.
            l->node_ = nullptr;
        }
    }
    compact();
}

// Claimed touches stay in touches_, but touchFollowUp skips their claimants once these are
// unregistered.
void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    compact();
}

void EventDispatcher::compact() {
    // Dispatches can nest when a callback sends further input, so this is a counter and not a
    // flag. Inner calls return here and the outermost one does the erasing.
    if (dispatching_ > 0) return;
    std::erase_if(listeners_, [](const auto& l) { return !l->registered_; });
}

bool EventDispatcher::inputBlocked() const {
    return !enabled_ || Director::instance().isTransitionRunning();
}

// Builds the delivery order from scratch for each call, so changes to the tree or to z-orders take
// effect with the next event. The returned shared_ptrs keep the listeners alive even if a callback
// drops them.
std::vector<std::shared_ptr<EventListener>> EventDispatcher::orderedListeners(int type) const {
    std::unordered_map<const Node*, size_t> order;
    size_t next = 0;
    const Scene* running = Director::instance().getRunningScene();
    if (running) numberInDrawOrder(running, order, next);

    struct Ranked {
        std::shared_ptr<EventListener> listener;
        int band;      // 0: fixed < 0, 1: scene graph, 2: fixed > 0
        long long key; // ascending within the band
    };
    std::vector<Ranked> ranked;
    for (const auto& l : listeners_) {
        if (!l->registered_ || !l->enabled_ || static_cast<int>(l->type_) != type) continue;
        if (l->node_) {
            auto it = order.find(l->node_);
            // A node outside the running scene has no number and its listener is left out. Without
            // a running scene, just the fixed-priority listeners remain.
            if (it == order.end() || !l->node_->isRunning()) continue;
            // Negating the draw number puts the front-most node first in an ascending sort:
            // numbers 3 and 7 become -3 and -7, and -7 comes first.
            ranked.push_back({l, 1, -static_cast<long long>(it->second)});
        } else {
            ranked.push_back({l, l->fixedPriority_ < 0 ? 0 : 2, l->fixedPriority_});
        }
    }
    // The sort must be stable, so that listeners on the same node or with the same priority keep
    // the order in which they were registered.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.band != b.band ? a.band < b.band : a.key < b.key;
    });
    std::vector<std::shared_ptr<EventListener>> result;
    result.reserve(ranked.size());
    for (auto& r : ranked) result.push_back(std::move(r.listener));
    return result;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 p) {
    dispatchTouch(Phase::BEGAN, id, p);
}
void EventDispatcher::dispatchTouchMoved(int id, Vec2 p) {
    dispatchTouch(Phase::MOVED, id, p);
}
void EventDispatcher::dispatchTouchEnded(int id, Vec2 p) {
    dispatchTouch(Phase::ENDED, id, p);
}
void EventDispatcher::dispatchTouchCancelled(int id, Vec2 p) {
    dispatchTouch(Phase::CANCELLED, id, p);
}

void EventDispatcher::dispatchTouch(Phase phase, int id, Vec2 windowPoint) {
    // A blocked phase is dropped and not queued. If an end is lost this way, the touch stays in
    // touches_ until its id is used again or cancelAllTouches runs.
    if (inputBlocked()) return;
    ++dispatching_;
    if (phase == Phase::BEGAN) {
        // A new touch with an id still in use: the old one never ended.
        if (touches_.count(id)) {
            ActiveTouch stale = std::move(touches_[id]);
            // Erased before the callbacks run, so that they find the id free.
            touches_.erase(id);
            touchFollowUp(Phase::CANCELLED, stale);
        }
        ActiveTouch& active = touches_[id];
        // World space is window pixels, y-up, so the point needs no mapping.
        active.touch = std::make_unique<Touch>(id, windowPoint);
        touchBegan(active);
    } else {
        // Moves and ends for an unknown id are ignored, for example when the touch began while
        // input was blocked.
        auto it = touches_.find(id);
        if (it != touches_.end()) {
            ActiveTouch& active = it->second;
            // A move is recorded even at an unchanged point, which makes the delta zero. An end at
            // the last point is not recorded, so the delta of the last move survives: after a move
            // from (10,10) to (15,10), an end at (15,10) still reports (5,0).
            if (phase == Phase::MOVED)
                active.touch->moveTo(windowPoint);
            else if (active.touch->getLocation() != windowPoint)
                active.touch->moveTo(windowPoint);
            if (phase == Phase::MOVED) {
                touchFollowUp(phase, active);
            } else {
                // The touch is taken out of the map first, so the callbacks see it as finished
                // while the local copy keeps the Touch alive for them.
                ActiveTouch finished = std::move(active);
                touches_.erase(it);
                touchFollowUp(phase, finished);
            }
        }
    }
    --dispatching_;
    compact();
}

// Offers a new touch to the one-by-one listeners in order. Several may claim it as long as none of
// the claimants swallows; the first swallowing claimant ends the round.
void EventDispatcher::touchBegan(ActiveTouch& active) {
    Touch* touch = active.touch.get();
    for (auto& base : orderedListeners(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE))) {
        auto listener = std::static_pointer_cast<EventListenerTouchOneByOne>(base);
        // The snapshot may be outdated by now, since an earlier callback can have removed or
        // disabled this listener.
        if (!listener->registered_ || !listener->enabled_ || !listener->onTouchBegan) continue;
        Event event;
        event.setCurrentTarget(listener->node_);
        std::shared_ptr<Node> keepNode = listener->node_ ? listener->node_->weak_from_this().lock() : nullptr;
        if (listener->onTouchBegan(touch, &event)) {
            active.claimedBy.push_back(listener);
            if (listener->isSwallowTouches()) {
                active.swallowed = true;
                break;
            }
        }
        // Stopping ends this round only. Without a swallowing claim, the all-at-once listeners
        // still get the touch.
        if (event.isStopped()) break;
    }
    if (!active.swallowed) dispatchAllAtOnce(Phase::BEGAN, touch);
}

void EventDispatcher::touchFollowUp(Phase phase, ActiveTouch& active) {
    Touch* touch = active.touch.get();
    // Claimants are called in the order of their claims; priorities and draw order are not worked
    // out again during a touch.
    for (auto& listener : active.claimedBy) {
        if (!listener->registered_ || !listener->enabled_) continue;
        Event event;
        event.setCurrentTarget(listener->node_);
        std::shared_ptr<Node> keepNode = listener->node_ ? listener->node_->weak_from_this().lock() : nullptr;
        switch (phase) {
        case Phase::MOVED:
            if (listener->onTouchMoved) listener->onTouchMoved(touch, &event);
            break;
        case Phase::ENDED:
            if (listener->onTouchEnded) listener->onTouchEnded(touch, &event);
            break;
        case Phase::CANCELLED:
        case Phase::BEGAN:
            if (listener->onTouchCancelled) listener->onTouchCancelled(touch, &event);
            break;
        }
        if (event.isStopped()) break;
    }
    // The swallowed flag from the beginning of the touch holds for its whole life, so all-at-once
    // listeners get either all its phases or none on its account.
    if (!active.swallowed) dispatchAllAtOnce(phase, touch);
}

void EventDispatcher::dispatchAllAtOnce(Phase phase, Touch* touch) {
    // The callbacks take a list, but each call carries exactly one touch, so two moving fingers
    // arrive as two calls.
    const std::vector<Touch*> touches{touch};
    for (auto& base : orderedListeners(static_cast<int>(EventListener::Type::TOUCH_ALL_AT_ONCE))) {
        auto listener = std::static_pointer_cast<EventListenerTouchAllAtOnce>(base);
        if (!listener->registered_ || !listener->enabled_) continue;
        Event event;
        event.setCurrentTarget(listener->node_);
        std::shared_ptr<Node> keepNode = listener->node_ ? listener->node_->weak_from_this().lock() : nullptr;
        const auto& callback = phase == Phase::BEGAN   ? listener->onTouchesBegan
                               : phase == Phase::MOVED ? listener->onTouchesMoved
                               : phase == Phase::ENDED ? listener->onTouchesEnded
                                                       : listener->onTouchesCancelled;
        if (callback) callback(touches, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchMouseScroll(Vec2 windowPoint, Vec2 notches) {
    if (inputBlocked() || (notches.x == 0 && notches.y == 0)) return;
    ++dispatching_;
    for (auto& base : orderedListeners(static_cast<int>(EventListener::Type::MOUSE))) {
        auto listener = std::static_pointer_cast<EventListenerMouse>(base);
        if (!listener->registered_ || !listener->enabled_ || !listener->onScroll) continue;
        Event event;
        event.setCurrentTarget(listener->node_);
        std::shared_ptr<Node> keepNode = listener->node_ ? listener->node_->weak_from_this().lock() : nullptr;
        // Returning true and stopping the event have the same effect here: no listener further
        // back hears of this scroll.
        if (listener->onScroll(windowPoint, notches, &event) || event.isStopped()) break;
    }
    --dispatching_;
    compact();
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) {
    dispatchKey(&EventListenerKeyboard::onKeyPressed, key);
}

void EventDispatcher::dispatchKeyReleased(KeyCode key) {
    dispatchKey(&EventListenerKeyboard::onKeyReleased, key);
}

// The member pointer selects the press or the release callback, so both share one delivery loop.
void EventDispatcher::dispatchKey(KeyCallback EventListenerKeyboard::*callback, KeyCode key) {
    if (inputBlocked()) return;
    ++dispatching_;
    for (auto& base : orderedListeners(static_cast<int>(EventListener::Type::KEYBOARD))) {
        auto listener = std::static_pointer_cast<EventListenerKeyboard>(base);
        const KeyCallback& handler = (*listener).*callback;
        if (!listener->registered_ || !listener->enabled_ || !handler) continue;
        Event event;
        event.setCurrentTarget(listener->node_);
        // The handler may remove the node; it lives until the handler returns.
        std::shared_ptr<Node> keepNode = listener->node_ ? listener->node_->weak_from_this().lock() : nullptr;
        handler(key, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    compact();
}

// Does not ask inputBlocked, so claimants hear of the cancellation even while a transition runs or
// the dispatcher is disabled.
void EventDispatcher::cancelAllTouches() {
    ++dispatching_;
    // The callbacks run on a local map, so touches they begin go into touches_ and do not disturb
    // this loop. The clear is needed because a moved-from map has no guaranteed content.
    auto touches = std::move(touches_);
    touches_.clear();
    for (auto& [id, active] : touches) touchFollowUp(Phase::CANCELLED, active);
    --dispatching_;
    compact();
}

} // namespace engine
