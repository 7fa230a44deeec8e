// The finger's side of the scrolling views: when a press becomes a drag,
// how far content follows past an end, and when a lift leaves a flick.

#include "engine/events/DragTracker.h"

#include <gtest/gtest.h>

namespace {

using engine::DragTracker;
using engine::Vec2;

TEST(DragTracker, APressBecomesADragOnlyAlongAScrollingAxis) {
    struct Case {
        const char* what;
        Vec2 to;
        bool alongX;
        bool alongY;
        bool drags;
    };
    const Case cases[] = {
        {"short of the threshold", {107.9f, 100}, true, true, false},
        {"at the threshold", {108, 100}, true, false, true},
        {"across a vertical view", {130, 100}, false, true, false},
        {"down a vertical view", {100, 92}, false, true, true},
        {"a view that does not scroll", {150, 150}, false, false, false},
    };
    for (const Case& c : cases) {
        DragTracker drag;
        drag.press({100, 100}, {0, 0});
        EXPECT_EQ(drag.startsDrag(c.to, c.alongX, c.alongY), c.drags) << c.what;
        EXPECT_EQ(drag.dragging(), c.drags) << c.what;
        // Only the move that crosses the threshold starts the drag.
        EXPECT_FALSE(drag.startsDrag(c.to, c.alongX, c.alongY)) << c.what;
    }
}

TEST(DragTracker, ContentFollowsTheFingerAndResistsPastAnEnd) {
    struct Case {
        const char* what;
        float position;
        float delta;
        bool bounce;
        float expected;
    };
    const Case cases[] = {
        {"within the range", -50, 20, true, -30},
        {"past the end with bounce", -10, 20, true, 0},
        {"further past with bounce", 5, 20, true, 15},
        {"past the end without bounce", -10, 20, false, 0},
        {"past the other end without bounce", -90, -20, false, -100},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DragTracker::dragStep(c.position, c.delta, -100, 0, c.bounce), c.expected) << c.what;
}

TEST(DragTracker, FollowsMovesAndLeavesAFlickOnlyWhenStillMoving) {
    DragTracker drag;
    drag.advance(1.0f);
    drag.press({0, 0}, {10, 10});
    ASSERT_TRUE(drag.startsDrag({20, 0}, true, false));
    drag.advance(0.05f);
    EXPECT_FLOAT_EQ(drag.follow({25, 10}).x, 15);
    EXPECT_FLOAT_EQ(drag.follow({30, 12}).x, 5);
    EXPECT_FALSE(drag.rested());
    drag.advance(0.2f);
    EXPECT_TRUE(drag.rested());
    EXPECT_TRUE(drag.release());
    EXPECT_FALSE(drag.touching());
    // A press that never moved far enough ends without a drag.
    drag.press({0, 0}, {0, 0});
    EXPECT_FALSE(drag.release());
}

} // namespace
