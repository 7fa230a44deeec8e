#include "EngineTest.h"

#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layer.h"
#include "engine/ui/ScrollView.h"

#include <cmath>

using namespace engine;

namespace {

EventDispatcher& input() {
    return *Director::instance().getEventDispatcher();
}

// A 100 x 80 view at (50, 10) over a 100 x 300 container, top showing.
class ScrollViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runNewScene();
        layer_ = Layer::create();
        scene_->addChild(layer_);
        auto container = Node::create();
        container->setContentSize(Size(100, 300));
        view_ = ScrollView::create(Size(100, 80), container);
        view_->setPosition(Vec2(50, 10));
        layer_->addChild(view_);
        view_->setContentOffset(top());
        runFrames(1);
    }

    // The lowest offset, view height less content height: 80 - 300 = -220 lines up the top edges.
    static Vec2 top() { return Vec2(0, 80 - 300); }

    // Down, `steps` moves of `dy` each, one frame apart, then (after `holdFrames`) up.
    void drag(Vec2 from, float dy, int steps, int holdFrames = 0) {
        // One frame per move gives the gesture a speed of dy per frame. With holdFrames at 0 the
        // finger lifts while still fast; a longer hold lets that speed die away first.
        input().dispatchTouchBegan(1, from);
        runFrames(1);
        Vec2 p = from;
        for (int i = 0; i < steps; ++i) {
            p.y += dy;
            input().dispatchTouchMoved(1, p);
            runFrames(1);
        }
        runFrames(holdFrames);
        input().dispatchTouchEnded(1, p);
    }

    std::shared_ptr<Scene> scene_;
    std::shared_ptr<Layer> layer_;
    std::shared_ptr<ScrollView> view_;
};

} // namespace

TEST_F(ScrollViewTest, ContentFollowsTheFingerAlongItsAxisOnly) {
    // The first move only passes the drag threshold; the next four move the content.
    input().dispatchTouchBegan(1, Vec2(100, 30));
    runFrames(1);
    // Five diagonal moves of 10 px, the first spent on the threshold, leave 40 px of travel. The
    // sideways part must be ignored, so x stays 0.
    for (int i = 1; i <= 5; ++i) {
        input().dispatchTouchMoved(1, Vec2(100 + 10 * i, 30 + 10 * i));
        runFrames(1);
    }
    EXPECT_FLOAT_EQ(view_->getContentOffset().x, 0);
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, top().y + 40);
    runFrames(10); // a finger at rest holds the content
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, top().y + 40);
    input().dispatchTouchEnded(1, Vec2(150, 80));
}

TEST_F(ScrollViewTest, FlickGlidesAndSlowsToRestWithinTheRange) {
    drag(Vec2(100, 20), 10, 4);
    const float released = view_->getContentOffset().y;
    // Two windows of equal length are compared, so a smaller second distance means a lower speed.
    runFrames(4);
    const float glide1 = view_->getContentOffset().y - released;
    runFrames(4);
    const float glide2 = view_->getContentOffset().y - released - glide1;
    EXPECT_GT(glide1, 0) << "the content keeps moving after the finger lifts";
    EXPECT_LT(glide2, glide1) << "and slows down";
    runFrames(200);
    EXPECT_FALSE(view_->isMoving());
    EXPECT_LE(view_->getContentOffset().y, 0);
}

TEST_F(ScrollViewTest, FingerThatStopsBeforeLiftingLeavesNoGlide) {
    // Eight frames of rest are 200 ms, long enough for the earlier moves not to count as a flick.
    drag(Vec2(100, 20), 10, 4, 8);
    const float released = view_->getContentOffset().y;
    runFrames(10);
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, released);
}

TEST_F(ScrollViewTest, BounceOverscrollsAndSpringsBackExactlyToTheEnd) {
    // Pulling the top further down: half the finger's travel, then back to the top.
    drag(Vec2(100, 80), -10, 5, 8);
    EXPECT_LT(view_->getContentOffset().y, top().y);
    EXPECT_GT(view_->getContentOffset().y, top().y - 40);
    runFrames(40);
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, top().y);
    EXPECT_FALSE(view_->isMoving());
}

TEST_F(ScrollViewTest, WithoutBounceTheContentStopsAtItsEnds) {
    view_->setBounceable(false);
    drag(Vec2(100, 80), -10, 5);
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, top().y);
    // An offset set by code is limited too: 500 is cut to 0, the other end of the range.
    view_->setContentOffset(Vec2(0, 500));
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, 0);
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewDoesNotScroll) {
    // With 50 px of content in an 80 px view, 80 - 50 = 30 would lie above the upper limit of 0,
    // so there is no range to scroll in.
    view_->getContainer()->setContentSize(Size(100, 50));
    view_->setContentOffset(Vec2(0, 0));
    drag(Vec2(100, 20), 10, 5);
    runFrames(60);
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, 0);
}

TEST_F(ScrollViewTest, TapOnAButtonInsideIsATapButADragFromItIsNot) {
    int clicks = 0;
    auto button = Button::create("");
    button->setContentSize(Size(60, 30));
    button->setPosition(Vec2(50, 280)); // near the container's top: inside the view at first
    button->addClickEventListener([&](Node*) { ++clicks; });
    view_->getContainer()->addChild(button);
    // Taken while the top shows. The tap does not scroll, so the same point still hits the button
    // when the drag starts.
    const Vec2 onButton = button->convertToWorldSpace(Vec2(30, 15));
    input().dispatchTouchBegan(1, onButton);
    runFrames(1);
    input().dispatchTouchEnded(1, onButton);
    runFrames(1);
    EXPECT_EQ(clicks, 1);
    // Six moves of 5 px carry the finger beyond a tap, so the button loses its click and the
    // content scrolls instead.
    drag(onButton, 5, 6);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(view_->getContentOffset().y, top().y);
}

TEST_F(ScrollViewTest, TheWheelOverTheViewScrollsItAsADragWouldAndNothingElse) {
    // Towards the user: the text moves up, a fifth of the view (16) a notch.
    input().dispatchMouseScroll(Vec2(100, 50), Vec2(0, -2));
    runFrames(20);
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, top().y + 32);
    input().dispatchMouseScroll(Vec2(100, 50), Vec2(0, 1));
    runFrames(20);
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, top().y + 16);
    // Away from the user at the top: it stays there, without bouncing past it.
    input().dispatchMouseScroll(Vec2(100, 50), Vec2(0, 5));
    runFrames(20);
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, top().y);
    // Beside the view, or sideways on a view that scrolls up and down only: nothing.
    input().dispatchMouseScroll(Vec2(20, 50), Vec2(0, -2));
    input().dispatchMouseScroll(Vec2(100, 50), Vec2(3, 0));
    runFrames(20);
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, top().y);
    EXPECT_FLOAT_EQ(view_->getContentOffset().x, 0);
}
