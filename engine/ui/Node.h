#pragma once
// The scene-graph node: a transform (position, anchor, size, scale, rotation),
// opacity and visibility cascading to children, z-ordered children owned by
// their parent, and hooks into the scheduler, the action manager and the
// event dispatcher that are released with the node.

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;
class Touch;

class Node : public std::enable_shared_from_this<Node> {
public:
    /// Tag of a node nobody tagged.
    static constexpr int INVALID_TAG = -1;

    /// A plain, empty node.
    static std::shared_ptr<Node> create();

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// Second-phase set-up run by the factories; false when the node is unusable.
    virtual bool init();

    // Transform ---------------------------------------------------------------
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    /// The point of the content (0..1 on each axis) placed at the position.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    /// Sets both scales.
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// The X scale (nodes scaled unevenly report their X scale).
    float getScale() const { return scaleX_; }
    /// Rotation in degrees, clockwise on screen.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Appearance --------------------------------------------------------------
    /// Own opacity 0..255; the drawn opacity is the product down the tree.
    virtual void setOpacity(uint8_t opacity) {
        opacity_ = opacity;
        noteChange();
    }
    uint8_t getOpacity() const { return opacity_; }
    /// Own opacity times every ancestor's (0..255).
    uint8_t getDisplayedOpacity() const;
    /// Tint multiplied into the node's own drawing (sprites, label text).
    virtual void setColor(Color3B color) {
        color_ = color;
        noteChange();
    }
    Color3B getColor() const { return color_; }
    virtual void setVisible(bool visible) {
        visible_ = visible;
        noteChange();
    }
    bool isVisible() const { return visible_; }
    /// True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    // Identity ----------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    /// Draw order among siblings: lower first, equal ones in insertion order.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // Tree --------------------------------------------------------------------
    virtual void addChild(std::shared_ptr<Node> child);
    virtual void addChild(std::shared_ptr<Node> child, int localZOrder);
    virtual void addChild(std::shared_ptr<Node> child, int localZOrder, int tag);
    virtual void addChild(std::shared_ptr<Node> child, int localZOrder, const std::string& name);
    /// Detaches a child; with `cleanup` its actions and schedules stop.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    /// Detaches this node from its parent (no-op without one).
    void removeFromParent();
    /// First child with the tag, or null.
    Node* getChildByTag(int tag) const;
    /// First child with the name, or null.
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    /// Children in draw order (z, then insertion).
    const std::vector<std::shared_ptr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    /// The scene at the root of this node's tree, or null when detached.
    Scene* getScene() const;
    /// True between onEnter and onExit (the node is in a running scene).
    bool isRunning() const { return running_; }

    // Actions and scheduling --------------------------------------------------
    /// Starts an action on this node; returns it (for stopAction).
    Action* runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    size_t getNumberOfRunningActions() const;
    /// Calls `callback(dt)` every `interval` seconds (0 = every frame) under `key`;
    /// replaces an earlier schedule with the same key.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    /// Calls `callback(dt)` once after `delay` seconds.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    /// Per-frame work when scheduleUpdate() was called.
    virtual void update(float dt);

    // Lifecycle ---------------------------------------------------------------
    /// The node became part of the running scene (children follow).
    virtual void onEnter();
    /// The transition that brought the scene in has finished.
    virtual void onEnterTransitionDidFinish();
    /// A transition taking the scene away has started.
    virtual void onExitTransitionDidStart();
    /// The node left the running scene.
    virtual void onExit();
    /// Stops actions and schedules of this node and its children.
    void cleanup();

    // Space conversion --------------------------------------------------------
    /// Local (content) space to parent space.
    AffineTransform getNodeToParentTransform() const;
    /// Local space to world space (window pixels, y-up).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    /// The touch location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    /// The content rectangle mapped into the parent's space (axis-aligned box).
    Rect getBoundingBox() const;
    /// The content rectangle in window pixels, origin bottom left.
    Rect getBoundingBoxInWorld() const;

    // Inspection --------------------------------------------------------------
    /// The dynamic type name without namespace, e.g. "Sprite".
    std::string getClassName() const;
    /// Texture file base name or cache key; empty when the node draws none.
    virtual std::string getInspectTexture() const { return {}; }
    /// The text a label shows; nothing for other nodes.
    virtual std::optional<std::string> getInspectText() const { return std::nullopt; }
    /// False for a disabled widget.
    virtual bool isInspectEnabled() const { return true; }

    // Rendering ---------------------------------------------------------------
    /// Counts changes to what nodes show (every setter of a drawn property
    /// notes one), so that a frame loop can leave out a frame that would
    /// look exactly like the last one. Main thread only.
    static uint64_t changeCount() { return changes_; }
    static void noteChange() { ++changes_; }

    /// Draws this node and its children; `parentOpacity` is 0..1.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity);
    /// Draws only this node's own content.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity);

protected:
    /// Sorts children when their order changed; called before walking them.
    void sortChildrenIfNeeded() const;
    /// Wraps a freshly built node: calls init() and returns null when it fails.
    template <class T>
    static std::shared_ptr<T> initOrNull(std::shared_ptr<T> node) {
        if (!node || !node->init()) return nullptr;
        return node;
    }

private:
    inline static uint64_t changes_ = 0;
    void insertChild(std::shared_ptr<Node> child, int localZOrder);
    void detachChild(size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    bool running_ = false;
    int tag_ = INVALID_TAG;
    std::string name_;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    uint64_t nextArrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<std::shared_ptr<Node>> children_;
    mutable bool childrenDirty_ = false;
};

} // namespace engine
