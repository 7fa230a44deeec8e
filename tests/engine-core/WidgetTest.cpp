/*
 * Sends touches to buttons and list views and checks who reacts, how lists scroll and what is
 * drawn. The fixture puts a layer in a running scene and gives it a touch listener of its own, so
 * a touch that no widget takes shows up as "layer" entries. Buttons, lists and that layer write to
 * the same log_, whose order shows how the events interleave. Touches go straight to the
 * dispatcher with world positions, and runFrames between them supplies the time from which a list
 * derives the finger's speed. The list tests mostly share the three-cell list of makeList, whose
 * measures explain the numbers they expect.
 */
#include "EngineTest.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layer.h"
#include "engine/ui/ListView.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using Type = Widget::TouchEventType;

std::string name(Type t) {
    switch (t) {
    case Type::BEGAN: return "began";
    case Type::MOVED: return "moved";
    case Type::ENDED: return "ended";
    case Type::CANCELED: return "canceled";
    }
    // Reached only by a value outside the four enumerators.
    return "?";
}

EventDispatcher& input() {
    return *Director::instance().getEventDispatcher();
}

class WidgetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runNewScene();
        layer_ = Layer::create();
        scene_->addChild(layer_);
        auto listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            log_.push_back("layer began");
            // Claiming the touch is what brings the matching "layer ended"; a refused touch would
            // not be followed up.
            return true;
        };
        listener->onTouchEnded = [this](Touch*, Event*) { log_.push_back("layer ended"); };
        input().addEventListenerWithSceneGraphPriority(listener, layer_.get());
    }

    std::shared_ptr<Button> addButton(Node* parent, Vec2 centre, Size size, const std::string& label) {
        auto button = Button::create("");
        // The size is set by hand because the button has no image to take it from.
        button->setContentSize(size);
        button->setPosition(centre);
        // The label is copied into the listener, since the argument may be a temporary that is
        // gone when a touch arrives.
        button->addTouchEventListener([this, label](Node*, Type t) { log_.push_back(label + " " + name(t)); });
        parent->addChild(button);
        return button;
    }

    void tap(Vec2 p) {
        input().dispatchTouchBegan(1, p);
        // The frame between press and release keeps the two from falling in the same instant.
        runFrames(1);
        input().dispatchTouchEnded(1, p);
        runFrames(1);
    }

    void drag(Vec2 from, Vec2 to, int steps) {
        input().dispatchTouchBegan(1, from);
        runFrames(1);
        for (int i = 1; i <= steps; ++i) {
            // The cast avoids an integer division, which would give 0 for all but the last step.
            // From x = 180 to 100 in 10 steps the finger moves 8 px a frame.
            input().dispatchTouchMoved(1, from + (to - from) * (static_cast<float>(i) / steps));
            runFrames(1);
        }
        input().dispatchTouchEnded(1, to);
        runFrames(1);
    }

    // A horizontal list filling the window: three 120 x 80 cells 10 apart,
    // each with a 100 x 60 button in its middle.
    std::shared_ptr<ListView> makeList(bool bounce) {
        // The cells start at x = 0, 130 and 260 and the content is 3 * 120 + 2 * 10 = 380 long. In
        // a view 200 wide the inner container can therefore move from 0 to -180, the limits used
        // throughout the tests.
        auto list = ListView::create();
        list->setDirection(ListView::Direction::HORIZONTAL);
        list->setContentSize(Size(200, 100));
        list->setItemsMargin(10);
        list->setBounceEnabled(bounce);
        list->addEventListener([this](Node* sender, ListView::EventType t) {
            auto* l = static_cast<ListView*>(sender);
            // Selection is logged with the item's index, so "start 1" means a press on cell 1 and
            // "end 1" a completed tap on it.
            log_.push_back(std::string(t == ListView::EventType::ON_SELECTED_ITEM_START ? "start " : "end ") +
                           std::to_string(l->getCurSelectedIndex()));
        });
        layer_->addChild(list);
        for (int i = 0; i < 3; ++i) {
            auto cell = Layout::create();
            cell->setContentSize(Size(120, 80));
            // The button covers x = 10 to 110 of its cell, which leaves a strip of 10 on either
            // side that belongs to the cell alone.
            addButton(cell.get(), Vec2(60, 40), Size(100, 60), "b" + std::to_string(i));
            list->pushBackCustomItem(cell);
        }
        return list;
    }

    std::shared_ptr<Scene> scene_;
    std::shared_ptr<Layer> layer_;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(WidgetTest, EnabledButtonSwallowsTouchesThatHitIt) {
    auto button = addButton(layer_.get(), Vec2(50, 50), Size(40, 20), "button");
    tap(Vec2(50, 50));
    EXPECT_EQ(log_, (Log{"button began", "button ended"}));

    log_.clear();
    tap(Vec2(150, 50));
    EXPECT_EQ(log_, (Log{"layer began", "layer ended"}));

    log_.clear();
    // A disabled button does not block what lies behind it: the touch goes through to the layer.
    // Hiding it, as below, has the same effect.
    button->setEnabled(false);
    tap(Vec2(50, 50));
    EXPECT_EQ(log_, (Log{"layer began", "layer ended"}));
    EXPECT_FALSE(button->isInspectEnabled());

    log_.clear();
    button->setEnabled(true);
    button->setVisible(false);
    tap(Vec2(50, 50));
    EXPECT_EQ(log_, (Log{"layer began", "layer ended"}));
}

TEST_F(WidgetTest, TouchLeavingTheButtonEndsAsCanceled) {
    addButton(layer_.get(), Vec2(50, 50), Size(40, 20), "button");
    // The button spans x = 30 to 70 and y = 40 to 60, so (55, 52) is inside it and (120, 52) is
    // outside.
    input().dispatchTouchBegan(1, Vec2(50, 50));
    input().dispatchTouchMoved(1, Vec2(55, 52));
    input().dispatchTouchMoved(1, Vec2(120, 52));
    input().dispatchTouchEnded(1, Vec2(120, 52));
    // The button keeps the touch it took and is still told of moves outside its area. Only the
    // place of the lift decides between ended and canceled.
    EXPECT_EQ(log_, (Log{"button began", "button moved", "button moved", "button canceled"}));

    // Coming back inside before lifting is a press again.
    log_.clear();
    input().dispatchTouchBegan(1, Vec2(50, 50));
    input().dispatchTouchMoved(1, Vec2(120, 52));
    input().dispatchTouchMoved(1, Vec2(52, 50));
    input().dispatchTouchEnded(1, Vec2(52, 50));
    EXPECT_EQ(log_.back(), "button ended");
}

TEST_F(WidgetTest, FrontMostButtonWinsOverlaps) {
    addButton(layer_.get(), Vec2(50, 50), Size(40, 20), "back");
    auto front = addButton(layer_.get(), Vec2(60, 50), Size(40, 20), "front");
    // x = 55 lies in both buttons, 30 to 70 and 40 to 80. At equal z order the one added later is
    // in front.
    tap(Vec2(55, 50));
    EXPECT_EQ(log_, (Log{"front began", "front ended"}));
    log_.clear();
    // Changing the z order must also change who is asked first for a touch, not just the drawing
    // order.
    front->setLocalZOrder(-1);
    tap(Vec2(55, 50));
    EXPECT_EQ(log_, (Log{"back began", "back ended"}));
}

TEST_F(WidgetTest, ListTapSelectsButDragScrolls) {
    auto list = makeList(false);
    tap(Vec2(60, 50));
    // The list hears both press and release before the button inside it does, and both react to
    // the same tap.
    EXPECT_EQ(log_, (Log{"start 0", "b0 began", "end 0", "b0 ended"}));

    log_.clear();
    tap(Vec2(5, 50)); // inside cell 0 but beside its button
    EXPECT_EQ(log_, (Log{"start 0", "end 0"}));

    log_.clear();
    drag(Vec2(180, 50), Vec2(100, 50), 10); // starts on cell 1
    EXPECT_EQ(log_.front(), "start 1");
    // Once the drag turns into scrolling the list takes the touch over: the button is canceled
    // exactly once, and neither the button nor the item counts as tapped.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "b1 canceled"), 1);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "b1 ended"), 0);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "end 1"), 0);
    // The finger went 80 to the left, so the content has moved at least that far; a fling may add
    // to it. The small tolerance allows for float rounding.
    EXPECT_LE(list->getInnerContainerPosition().x, -80 + 1e-3);
    // Two seconds, enough for a fling to run out or to reach the end at -180.
    runFrames(80);
    EXPECT_GE(list->getInnerContainerPosition().x, -180 - 1e-3) << "never past the end without bounce";
}

TEST_F(WidgetTest, ListFlingsOnlyWhenReleasedWhileMoving) {
    auto list = makeList(false);
    // 10 px a frame for four frames, lifted while moving: the content carries on.
    input().dispatchTouchBegan(1, Vec2(150, 50));
    runFrames(1);
    for (int i = 1; i <= 4; ++i) {
        input().dispatchTouchMoved(1, Vec2(150.0f - 10 * i, 50));
        runFrames(1);
    }
    input().dispatchTouchEnded(1, Vec2(110, 50));
    const float released = list->getInnerContainerPosition().x;
    runFrames(10);
    const float coasted = list->getInnerContainerPosition().x;
    EXPECT_LT(coasted, released - 20) << "the fling keeps the finger's direction";
    runFrames(80);
    const float rest = list->getInnerContainerPosition().x;
    EXPECT_LE(rest, coasted);
    EXPECT_GE(rest, -180 - 1e-3) << "and stops at the end at the latest";
    runFrames(10);
    // Compared exactly: a list at rest must not creep on by tiny amounts.
    EXPECT_EQ(list->getInnerContainerPosition().x, rest) << "it comes to rest";

    // The same drag, but the finger rests before lifting: no fling.
    list->jumpToLeft();
    input().dispatchTouchBegan(1, Vec2(150, 50));
    runFrames(1);
    for (int i = 1; i <= 4; ++i) {
        input().dispatchTouchMoved(1, Vec2(150.0f - 10 * i, 50));
        runFrames(1);
    }
    // The finger stays down without moving for 0.2 s, so its recent speed has dropped to nothing
    // by the time it lifts.
    runFrames(8);
    input().dispatchTouchEnded(1, Vec2(110, 50));
    const float held = list->getInnerContainerPosition().x;
    runFrames(20);
    EXPECT_EQ(list->getInnerContainerPosition().x, held);
}

TEST_F(WidgetTest, ListFlingFollowsTheFingerSpeedHoweverManyMovesAFrameBrings) {
    // A mouse reports several moves per frame; the fling must not depend on that.
    const auto coastAfterDrag = [this](int movesPerFrame) {
        auto list = makeList(false);
        list->setContentSize(Size(100, 100)); // room to coast: 280 px of scrolling
        input().dispatchTouchBegan(1, Vec2(90, 50));
        runFrames(1);
        float x = 90;
        for (int frame = 0; frame < 4; ++frame) {
            for (int m = 0; m < movesPerFrame; ++m) {
                // The distance per frame stays 6 px however it is divided: one move of 6 or three
                // of 2. A speed taken from single moves, not from frames, would differ between the
                // two runs.
                x -= 6.0f / static_cast<float>(movesPerFrame);
                input().dispatchTouchMoved(1, Vec2(x, 50));
            }
            runFrames(1);
        }
        input().dispatchTouchEnded(1, Vec2(x, 50));
        const float released = list->getInnerContainerPosition().x;
        runFrames(100);
        const float coasted = released - list->getInnerContainerPosition().x;
        // Takes the list away so that the second run starts with a layer of its own and no earlier
        // list lies under the finger.
        layer_->removeChild(list.get(), true);
        return coasted;
    };
    const float single = coastAfterDrag(1);
    const float triple = coastAfterDrag(3);
    // Makes sure that there is a fling at all; two lists that did not move would agree just as
    // well.
    EXPECT_GT(single, 10);
    EXPECT_NEAR(triple, single, single * 0.1f);
}

TEST_F(WidgetTest, TouchOnAFlingingListStopsItWithoutTappingTheItem) {
    auto list = makeList(false);
    input().dispatchTouchBegan(1, Vec2(150, 50));
    runFrames(1);
    for (int i = 1; i <= 4; ++i) {
        input().dispatchTouchMoved(1, Vec2(150.0f - 10 * i, 50));
        runFrames(1);
    }
    input().dispatchTouchEnded(1, Vec2(110, 50));
    // Only two frames, so that the list is still moving when the tap comes.
    runFrames(2);
    log_.clear();
    // Still coasting: the tap lands on item 1's button and only stops the list.
    const Vec2 onItem1 = list->getItem(1)->getBoundingBoxInWorld().origin + Vec2(60, 40);
    tap(onItem1);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "end 1"), 0) << ::testing::PrintToString(log_);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "b1 ended"), 0);
    const float stopped = list->getInnerContainerPosition().x;
    runFrames(10);
    EXPECT_EQ(list->getInnerContainerPosition().x, stopped);
    // At rest, the next tap is an ordinary tap.
    log_.clear();
    // The same point can be used again because the first tap stopped the list there.
    tap(onItem1);
    EXPECT_EQ(log_, (Log{"start 1", "b1 began", "end 1", "b1 ended"}));
}

TEST_F(WidgetTest, ListJumpsItemsToAnchorsWithinTheScrollRange) {
    auto list = makeList(false);
    struct Case {
        long index;
        Vec2 ratio;
        Vec2 anchor;
        float innerX;
    };
    const Case cases[] = {
        {1, {0.5f, 0.5f}, {0.5f, 0.5f}, -90},  // centre 190 to view centre 100
        {2, {0.5f, 0.5f}, {0.5f, 0.5f}, -180}, // would be -220: clamped to the end
        {0, {0.5f, 0.5f}, {0.5f, 0.5f}, 0},    // would be +40: clamped to the start
        {1, {0, 0}, {0, 0}, -130},             // left edges meet
        {7, {0.5f, 0.5f}, {0.5f, 0.5f}, -130}, // out of range: stays
    };
    // All rows act on one list in turn, so the order matters: the row with index 7 expects the
    // -130 that the row before it left behind.
    for (const Case& c : cases) {
        list->jumpToItem(c.index, c.ratio, c.anchor);
        EXPECT_NEAR(list->getInnerContainerPosition().x, c.innerX, 1e-3) << "item " << c.index;
    }
}

TEST_F(WidgetTest, ClippedItemsCannotBeTapped) {
    makeList(false);
    // Item 2's button is centred at x = 320 while the view ends at 200, so the touch must pass the
    // list by and reach the layer.
    tap(Vec2(320, 50)); // where item 2's button lies, outside the view
    EXPECT_EQ(log_, (Log{"layer began", "layer ended"}));
}

TEST_F(WidgetTest, BounceLetsTheListOverscrollAndSpringBack) {
    auto list = makeList(true);
    input().dispatchTouchBegan(1, Vec2(60, 50));
    runFrames(1);
    for (int i = 1; i <= 5; ++i) {
        input().dispatchTouchMoved(1, Vec2(60.0f + 10 * i, 50));
        runFrames(1);
    }
    // The finger pulls 50 to the right from the very start of the list, where only bounce allows
    // any movement. How much of it the content follows is left open.
    EXPECT_GT(list->getInnerContainerPosition().x, 5) << "pulled past the start";
    input().dispatchTouchEnded(1, Vec2(110, 50));
    runFrames(40);
    // One second later the list must be back exactly at 0, not just close to it.
    EXPECT_EQ(list->getInnerContainerPosition().x, 0);
}

TEST_F(WidgetTest, VerticalListStartsAtTheTop) {
    // No direction is set here, so this also fixes vertical as the default.
    auto list = ListView::create();
    list->setContentSize(Size(100, 100));
    list->setItemsMargin(5);
    layer_->addChild(list);
    for (int i = 0; i < 4; ++i) {
        auto cell = Layout::create();
        cell->setContentSize(Size(50, 40));
        list->pushBackCustomItem(cell);
    }
    // With y pointing up, the first item's upper edge meets the top of the view at 100. The next
    // one follows 40 + 5 lower, at 55.
    EXPECT_NEAR(list->getItem(0)->getBoundingBoxInWorld().getMaxY(), 100, 1e-3);
    EXPECT_NEAR(list->getItem(1)->getBoundingBoxInWorld().getMaxY(), 55, 1e-3);
    list->jumpToBottom();
    // The content is 4 * 40 + 3 * 5 = 175 high in a view of 100, so jumping to the bottom really
    // moves it, and the last item's lower edge comes to the view's lower edge.
    EXPECT_NEAR(list->getItem(3)->getBoundingBoxInWorld().getMinY(), 0, 1e-3);
}

TEST_F(WidgetTest, ScaledListFollowsTheFinger) {
    auto list = makeList(false);
    list->setScale(0.5f); // 100 x 50 on screen, items 60 wide on screen
    const float before = list->getItem(1)->getBoundingBoxInWorld().getMinX();
    input().dispatchTouchBegan(1, Vec2(80, 20));
    for (int i = 1; i <= 4; ++i) {
        input().dispatchTouchMoved(1, Vec2(80.0f - 10 * i, 20));
        runFrames(1);
    }
    // The finger moved 40 on screen and the item must do the same. At half scale that is 80 in the
    // list's own units, so the touch has to be converted before it is applied.
    EXPECT_NEAR(list->getItem(1)->getBoundingBoxInWorld().getMinX(), before - 40, 1e-3);
    // Ends the touch without a release, so it counts neither as a tap nor as a fling.
    input().dispatchTouchCancelled(1, Vec2(40, 20));
}

TEST_F(WidgetTest, ButtonShowsItsStateImages) {
    auto& cache = *Director::instance().getTextureCache();
    // With the images in the cache under these names, the button finds them without any files.
    cache.addImage(solidImage(20, 20, Color4B(255, 0, 0, 255)), "btn_n.png");
    cache.addImage(solidImage(20, 20, Color4B(0, 255, 0, 255)), "btn_p.png");
    cache.addImage(solidImage(20, 20, Color4B(0, 0, 255, 255)), "btn_d.png");
    auto button = Button::create("btn_n.png", "btn_p.png", "btn_d.png");
    button->setPosition(50, 50);
    layer_->addChild(button);
    const auto shown = [this] {
        // A frame has to be drawn before the pixel is read, or it would still show the previous
        // state.
        runFrames(1);
        const Color4B c = pixelAt(50, 50);
        // Each image is plain red, green or blue, so one strong channel at the button's centre
        // tells which image is shown; '?' means none of them.
        return c.r > 200 ? 'n' : c.g > 200 ? 'p' : c.b > 200 ? 'd' : '?';
    };
    EXPECT_EQ(shown(), 'n');
    input().dispatchTouchBegan(1, Vec2(50, 50));
    EXPECT_EQ(shown(), 'p');
    // The button is 20 wide around x = 50, so 90 is well outside it.
    input().dispatchTouchMoved(1, Vec2(90, 50)); // slid off: no longer pressed
    EXPECT_EQ(shown(), 'n');
    input().dispatchTouchEnded(1, Vec2(90, 50));
    button->setEnabled(false);
    EXPECT_EQ(shown(), 'd');
    // The reported name stays that of the normal image even while the disabled one is drawn, so a
    // button can be identified in any state.
    EXPECT_EQ(button->getInspectTexture(), "btn_n.png");
    EXPECT_FALSE(button->isInspectEnabled());
}
