/*
 * Keeps a tree of nodes in which a parent owns its children through shared pointers and a child
 * points back with a raw parent_. The addChild overloads lead to insertChild and removals end in
 * detachChild, so linking, ordering and the enter and exit hooks stay in two places. onEnter and
 * onExit flip running_ and resume or pause the node's timers and actions, which start paused on a
 * node that is not running. visit walks down the tree, passing on the combined transform and
 * opacity, while the conversion methods walk up through parent_.
 */
#include "engine/ui/Node.h"

#include "common/Log.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace engine {

namespace {

// Shares one key space with schedule(), so a caller's own timer on the same node must not use this
// string.
const std::string kUpdateKey = "__update";

Scheduler& scheduler() {
    return *Director::instance().getScheduler();
}

// A callback that removes its own node (removeFromParent in an update) must
// not have the node freed under it while it still runs.
Scheduler::Callback keepingAlive(Node* node, std::function<void(float)> callback) {
    std::weak_ptr<Node> weak = node->weak_from_this();
    // A node not owned by a shared_ptr, or still in its constructor, has nothing to lock, so its
    // callback runs unguarded.
    if (weak.expired()) return callback;
    return [weak = std::move(weak), callback = std::move(callback)](float dt) {
        // The lock holds a strong reference for the length of the call and skips the call once the
        // node is gone. Capturing a strong pointer instead would let the timer keep its own node
        // alive, and the destructor that unschedules it would not run.
        if (auto self = weak.lock()) callback(dt);
    };
}
ActionManager& actions() {
    return *Director::instance().getActionManager();
}

} // namespace

std::shared_ptr<Node> Node::create() {
    return initOrNull(std::make_shared<Node>());
}

Node::Node() = default;

Node::~Node() {
    // Children outlive nothing but their owner's storage: detach them so none
    // keeps a dangling parent pointer if someone else still holds it.
    for (auto& child : children_) child->parent_ = nullptr;
    // Timers, actions and listeners are registered under this raw address, so they must go before
    // the storage does. The Director's three services therefore have to outlive every node.
    Director& director = Director::instance();
    director.getScheduler()->unscheduleAllForTarget(this);
    director.getActionManager()->dropAllActionsFromTarget(this);
    director.getEventDispatcher()->removeEventListenersForTarget(this);
}

bool Node::init() {
    return true;
}

// Like the other transform setters, this counts a change even when the value stays the same, so
// setting a property every frame makes every frame look changed.
void Node::setPosition(Vec2 position) {
    noteChange();
    position_ = position;
}

void Node::setAnchorPoint(Vec2 anchor) {
    noteChange();
    anchor_ = anchor;
}

void Node::setContentSize(Size size) {
    noteChange();
    contentSize_ = size;
}

void Node::setScale(float scaleX, float scaleY) {
    noteChange();
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setScaleX(float scaleX) {
    noteChange();
    scaleX_ = scaleX;
}

void Node::setScaleY(float scaleY) {
    noteChange();
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees) {
    noteChange();
    rotation_ = degrees;
}

uint8_t Node::getDisplayedOpacity() const {
    float opacity = opacity_ / 255.0f;
    // Multiplies as floats and rounds once at the end: 130 under a parent of 100 gives 50.98,
    // returned as 51, where plain truncation would give 50. Visibility plays no part.
    for (const Node* p = parent_; p; p = p->parent_) opacity *= p->opacity_ / 255.0f;
    return static_cast<uint8_t>(opacity * 255.0f + 0.5f);
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    // Only marks the parent's list; the sort waits until the list is next walked in order.
    // orderOfArrival_ stays as it was, so among equal z values the node keeps its place by
    // insertion.
    if (parent_) parent_->childrenDirty_ = true;
    noteChange();
}

void Node::addChild(std::shared_ptr<Node> child) {
    // The pointer is copied, not moved, because the order in which arguments are evaluated is open
    // and a move could empty child before its z order is read.
    if (child) addChild(child, child->localZOrder_);
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder) {
    insertChild(std::move(child), localZOrder);
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder, int tag) {
    if (!child) return;
    // Set before the insertion so that the child's onEnter, which may run inside insertChild,
    // already sees the tag.
    child->tag_ = tag;
    insertChild(std::move(child), localZOrder);
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    insertChild(std::move(child), localZOrder);
}

void Node::insertChild(std::shared_ptr<Node> child, int localZOrder) {
    if (!child) {
        common::logWarning("engine") << "addChild with a null node ignored";
        return;
    }
    // A node has one parent at a time; to move it, remove it from the old parent first.
    if (child->parent_ || child.get() == this) {
        common::logWarning("engine") << "addChild of a node that already has a parent ignored ("
                                     << child->getClassName() << ")";
        return;
    }
    // The child has no parent here, so it can only close a cycle by being the root above this
    // node. With A holding B, B.addChild(A) passes the check above and is caught here; otherwise
    // the walks along parent_ would not end.
    for (const Node* p = parent_; p; p = p->parent_) {
        if (p == child.get()) {
            common::logWarning("engine") << "addChild would make a cycle; ignored";
            return;
        }
    }
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    // The counter only grows, also after removals, so a later child sorts behind earlier ones of
    // the same z.
    child->orderOfArrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    noteChange();
    // Runs last, when the child is fully linked, because its hooks may use the parent or change
    // the tree. A child added to a running node gets both enter hooks at once; otherwise they come
    // when this node enters.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::detachChild(size_t index, bool doCleanup) {
    // This reference keeps the child alive through its hooks, the erase and the final write to
    // parent_, even if the list held the last one.
    std::shared_ptr<Node> keep = children_[index];
    if (keep->running_) {
        keep->onExitTransitionDidStart();
        keep->onExit();
    }
    // Without cleanup, a child that was running keeps its timers and actions paused by onExit, and
    // adding it to a running parent resumes them.
    if (doCleanup) keep->cleanup();
    // onExit may have changed the list; find the child again before erasing.
    auto it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
    keep->parent_ = nullptr;
    noteChange();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

// Works from the back so that no remaining child has to shift, and tests the list anew each round,
// since exit hooks may change it.
void Node::removeAllChildren() {
    while (!children_.empty()) detachChild(children_.size() - 1, true);
}

void Node::removeFromParent() {
    // The parent may hold the last reference, so this node can be destroyed by the time the call
    // returns; touch no member after it.
    if (parent_) parent_->removeChild(this, true);
}

Node* Node::getChildByTag(int tag) const {
    // Searches direct children only, in the list's present order, which may not be sorted yet.
    // With duplicate tags, the one found can change after a sort.
    for (const auto& c : children_) {
        if (c->tag_ == tag) return c.get();
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

// Returns the live list, so adding or removing children while iterating over it invalidates the
// iterators; copy it first, as the walks here do.
const std::vector<std::shared_ptr<Node>>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // Children arriving as 0, 1, 2 with z 1, 0, 1 end up in the order 1, 0, 2.
    std::stable_sort(children_.begin(), children_.end(), [](const auto& l, const auto& r) {
        if (l->localZOrder_ != r->localZOrder_) return l->localZOrder_ < r->localZOrder_;
        return l->orderOfArrival_ < r->orderOfArrival_;
    });
    childrenDirty_ = false;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

Action* Node::runAction(std::shared_ptr<Action> action) {
    if (!action) return nullptr;
    // Taken before the move below empties the shared pointer; the caller gets a handle, not
    // ownership.
    Action* raw = action.get();
    actions().addAction(std::move(action), this, !running_);
    return raw;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler().schedule(keepingAlive(this, std::move(callback)), this, interval, Scheduler::REPEAT_FOREVER, 0,
                         !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Zero repeats after the first call make it fire once.
    scheduler().schedule(keepingAlive(this, std::move(callback)), this, 0, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::scheduleUpdate() {
    scheduler().schedule(keepingAlive(this, [this](float dt) { update(dt); }), this, 0, !running_, kUpdateKey);
}

void Node::unscheduleUpdate() {
    scheduler().unschedule(kUpdateKey, this);
}

// Also ends the scheduleUpdate timer, which is registered under the same target.
void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

void Node::update(float) {}

void Node::onEnter() {
    // Set before the children enter, so a child added by a hook during the walk is entered by
    // insertChild. It is not in the copy below, so it does not enter twice. Overrides must call
    // this version, or the node stays paused and its children never enter.
    running_ = true;
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
    sortChildrenIfNeeded();
    const auto children = children_;
    for (const auto& child : children) {
        // The copy keeps each child alive, and this test passes over those that an earlier
        // sibling's hook has removed.
        if (child->parent_ == this) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    const auto children = children_;
    for (const auto& child : children) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    const auto children = children_;
    for (const auto& child : children) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

// Mirrors onEnter in reverse: children leave first, while this node still counts as running.
// Timers and actions are paused, not dropped, so the node can enter again.
void Node::onExit() {
    const auto children = children_;
    for (const auto& child : children) {
        if (child->parent_ == this) child->onExit();
    }
    running_ = false;
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const auto children = children_;
    for (const auto& child : children) child->cleanup();
}

AffineTransform Node::getNodeToParentTransform() const {
    // Factors apply from right to left: anchor shift, scale, rotation, position. With size 100x50,
    // anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), the local origin goes to
    // (-50, -25), then (-100, -50), then (100, 50).
    return AffineTransform::translation(position_.x, position_.y) * AffineTransform::rotationClockwise(rotation_) *
           AffineTransform::scaling(scaleX_, scaleY_) *
           AffineTransform::translation(-anchor_.x * contentSize_.width, -anchor_.y * contentSize_.height);
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so it acts after the levels below it. Nothing is
    // cached; the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getBoundingBoxInWorld() const {
    return getNodeToWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

std::string Node::getClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(mangled);
    const size_t colon = name.rfind("::");
    // For "engine::Sprite" the last "::" is at 6, so the name starts at 8: "Sprite".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    // Skips the whole subtree, so children of a hidden node are not drawn whatever their own flag
    // says.
    if (!visible_) return;
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    const float opacity = parentOpacity * (opacity_ / 255.0f);
    sortChildrenIfNeeded();
    // A copy: drawing code of a child may not change the list, but a label
    // re-layout or a custom node might add children while we walk.
    const auto children = children_;
    size_t i = 0;
    // The index carries over to the second loop. With z values -1, 0 and 2, the first child is
    // drawn behind this node's own content and the other two over it, which relies on the sort
    // above.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) children[i]->visit(renderer, world, opacity);
    draw(renderer, world, opacity);
    for (; i < children.size(); ++i) children[i]->visit(renderer, world, opacity);
}

void Node::draw(Renderer&, const AffineTransform&, float) {}

} // namespace engine
