/*
 * Checks the geometry and tree rules of nodes: how position, rotation, scale and anchor combine
 * through parents, how children are ordered and found, and how opacity and visibility pass down.
 * Most tests build small trees outside a scene and query them directly, with no frame run. The
 * last one puts a button under a turned and stretched parent and sends touches through the event
 * dispatcher, so hit testing has to agree with the same transforms. World y grows upwards and
 * positive rotation is clockwise.
 */
#include "EngineTest.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layer.h"
#include "engine/ui/Sprite.h"

#include <cmath>

using namespace engine;

namespace {

// Adds nothing to Layer; it gives the class name test a type of its own inside an unnamed
// namespace.
class ProbeLayer : public Layer {};

// The tolerance takes up the float rounding of rotations, and `what` names the table row that
// failed.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

} // namespace

using NodeTransformTest = EngineTest;

TEST_F(NodeTransformTest, WorldPointsComposeThroughParents) {
    struct Case {
        const char* name;
        Vec2 parentPos;
        float parentRotation;
        Vec2 parentScale;
        Vec2 childPos;
        Vec2 childAnchor;
        Size childSize;
        Vec2 localPoint;
        Vec2 expectedWorld;
    };
    // In "scale then turn" the child's (10, 0) doubles to (20, 0), turns clockwise to (0, -20) and
    // ends at (100, 30). In the last row the point (20, 10) lies (10, 5) from the anchor; half a
    // turn makes that (-10, -5), hence (90, 45).
    const Case cases[] = {
        {"translation only", {100, 50}, 0, {1, 1}, {10, 5}, {0, 0}, {4, 2}, {0, 0}, {110, 55}},
        {"clockwise quarter turn", {100, 50}, 90, {1, 1}, {10, 0}, {0, 0}, {4, 2}, {0, 0}, {100, 40}},
        {"scale then turn", {100, 50}, 90, {2, 2}, {10, 0}, {0, 0}, {4, 2}, {0, 0}, {100, 30}},
        {"uneven scale", {0, 0}, 0, {2, 3}, {10, 10}, {0, 0}, {4, 2}, {1, 1}, {22, 33}},
        {"anchor in the middle", {0, 0}, 0, {1, 1}, {50, 50}, {0.5f, 0.5f}, {20, 10}, {0, 0}, {40, 45}},
        {"half turn with anchor", {100, 50}, 180, {1, 1}, {0, 0}, {0.5f, 0.5f}, {20, 10}, {20, 10}, {90, 45}},
    };
    for (const Case& c : cases) {
        auto parent = Node::create();
        parent->setPosition(c.parentPos);
        parent->setRotation(c.parentRotation);
        parent->setScale(c.parentScale.x, c.parentScale.y);
        auto child = Node::create();
        child->setPosition(c.childPos);
        child->setAnchorPoint(c.childAnchor);
        child->setContentSize(c.childSize);
        parent->addChild(child);
        const Vec2 world = child->convertToWorldSpace(c.localPoint);
        expectNear(world, c.expectedWorld, c.name);
        // Going back must give the starting point, which checks the inverse against the same row.
        expectNear(child->convertToNodeSpace(world), c.localPoint, c.name);
    }
}

TEST_F(NodeTransformTest, BoundingBoxesFollowRotationAndScale) {
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setRotation(90);
    parent->setScale(2);
    auto sprite = Sprite::createWithTexture(Texture::createWithSurface(
        SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32)), "k"));
    ASSERT_TRUE(sprite);
    parent->addChild(sprite);

    // This box is in the parent's space, so the parent's turn and scale do not show. The sprite
    // sits at the origin with its anchor in the middle, hence -10 and -5.
    const Rect local = sprite->getBoundingBox();
    EXPECT_FLOAT_EQ(local.origin.x, -10);
    EXPECT_FLOAT_EQ(local.origin.y, -5);

    // Turned a quarter and doubled: 20 x 10 becomes 20 wide and 40 high around (100, 50).
    const Rect world = sprite->getBoundingBoxInWorld();
    // The scale makes the box 40 x 20 and the turn swaps its sides, so the corner lies 10 left of
    // and 20 below the centre.
    EXPECT_NEAR(world.origin.x, 90, 1e-3);
    EXPECT_NEAR(world.origin.y, 30, 1e-3);
    EXPECT_NEAR(world.size.width, 20, 1e-3);
    EXPECT_NEAR(world.size.height, 40, 1e-3);
}

TEST_F(NodeTransformTest, ChildrenAreOrderedByZThenInsertion) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    // a and c share z 1, so their order of insertion decides between them.
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    std::vector<Node*> order;
    for (const auto& n : parent->getChildren()) order.push_back(n.get());
    EXPECT_EQ(order, (std::vector<Node*>{b.get(), d.get(), a.get(), c.get()}));

    // A new z on a child already in the tree must move it in the list at once: 5 puts b behind the
    // others.
    b->setLocalZOrder(5);
    EXPECT_EQ(parent->getChildren().back().get(), b.get());
}

TEST_F(NodeTransformTest, TreeQueriesAndCascades) {
    auto parent = Node::create();
    auto child = Node::create();
    // The arguments after the child are its z order, 0, and its tag, 7.
    parent->addChild(child, 0, 7);
    child->setName("leaf");
    EXPECT_EQ(parent->getChildByTag(7), child.get());
    EXPECT_EQ(parent->getChildByName("leaf"), child.get());
    EXPECT_EQ(parent->getChildByTag(8), nullptr);

    parent->setOpacity(128);
    child->setOpacity(128);
    // 128 * 128 / 255 is about 64.25, shown as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setVisible(false);
    // isVisible() tells the node's own flag, while isVisibleInTree() also takes its parents into
    // account.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());

    // A node that already has a parent is not adopted twice.
    auto other = Node::create();
    other->addChild(child);
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(other->getChildrenCount(), 0u);

    child->removeFromParent();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTransformTest, ClassNamesDropTheNamespace) {
    EXPECT_EQ(Sprite::create()->getClassName(), "Sprite");
    EXPECT_EQ(std::make_shared<ProbeLayer>()->getClassName(), "ProbeLayer");
    // Held as a Node on purpose: the name must come from the object's real type, not from the
    // pointer's.
    std::shared_ptr<Node> asNode = Button::create("");
    EXPECT_EQ(asNode->getClassName(), "Button");
}

TEST_F(NodeTransformTest, TouchesHitButtonsInsideTurnedAndScaledParents) {
    auto scene = runNewScene();
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setRotation(90);
    // Uneven scale makes a mix-up of the axes show. The 20 x 10 button becomes 40 long and, once
    // turned, covers x 95 to 105 and y 30 to 70.
    parent->setScale(2, 1);
    scene->addChild(parent);
    auto button = Button::create("");
    button->setContentSize(Size(20, 10)); // centred on the parent's origin
    int began = 0;
    button->addTouchEventListener([&](Node*, Widget::TouchEventType t) {
        if (t == Widget::TouchEventType::BEGAN) ++began;
    });
    parent->addChild(button);

    // Local x runs down the window (doubled), local y runs left.
    struct Probe {
        Vec2 window;
        bool hit;
    };
    // The probes lie just inside and outside those edges: 31 and 69 hit along y, 104 hits across,
    // 94 and 106 miss.
    const Probe probes[] = {
        {{100, 50}, true},  {{100, 31}, true},  {{100, 69}, true},  {{104, 50}, true},
        {{106, 50}, false}, {{100, 21}, false}, {{100, 79}, false}, {{94, 50}, false},
    };
    for (const Probe& p : probes) {
        began = 0;
        Director::instance().getEventDispatcher()->dispatchTouchBegan(1, p.window);
        // Ends the touch so that the next probe can begin again with the same id.
        Director::instance().getEventDispatcher()->dispatchTouchEnded(1, p.window);
        EXPECT_EQ(began, p.hit ? 1 : 0) << p.window.x << "," << p.window.y;
    }
}
