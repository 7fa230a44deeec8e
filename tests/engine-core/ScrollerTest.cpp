/*
 * Exercises the one-axis scrolling arithmetic by itself, with no scene, director or real clock.
 * Time comes in two ways: drags carry timestamps in seconds, while glides, springs and animations
 * advance by the length passed to step. A test sets the range first, then positions, drags,
 * animates or turns the wheel, and steps until moving() is false. The checks cover where the
 * content rests, how fast it leaves the finger and what step reports on the way.
 */
#include "engine/ui/Scroller.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 40;

// Steps until the content rests (at most 10 s); the steps taken.
int stepUntilResting(Scroller& scroller) {
    int steps = 0;
    // The cap keeps a scroller that never rests from hanging the test. It then returns 400, which
    // is above the limits its callers accept.
    while (scroller.moving() && steps < 400) {
        scroller.step(kFrame);
        ++steps;
    }
    return steps;
}

// A drag of `perFrame` units a frame over `frames` frames, then the finger lifts.
void flick(Scroller& scroller, float perFrame, int frames, bool flickOn = true) {
    double now = 0;
    scroller.beginDrag(now);
    // Each move is stamped one frame after the previous one, so the finger's speed is perFrame *
    // 40: 10 units a frame make 400 a second.
    for (int i = 0; i < frames; ++i) scroller.dragBy(perFrame, now += kFrame);
    scroller.endDrag(flickOn);
}

} // namespace

TEST(Scroller, AFlickGlidesOnInItsDirectionSlowsAndRestsInRange) {
    Scroller scroller;
    scroller.setRange(0, 1000);
    scroller.jumpTo(100);
    flick(scroller, 10, 6); // 400 units a second
    const float released = scroller.position();
    EXPECT_NEAR(scroller.velocity(), 400, 1);
    scroller.step(kFrame);
    const float firstStep = scroller.position() - released;
    const int steps = stepUntilResting(scroller);
    EXPECT_GT(scroller.position(), released + 100) << "it glides on";
    // 160 steps of 25 ms are four seconds.
    EXPECT_LT(steps, 160) << "and comes to rest within a few seconds";
    scroller.jumpTo(released);
    scroller.beginDrag(0);
    scroller.endDrag(false);
    EXPECT_FALSE(scroller.moving()) << "a lift without a flick leaves no glide";
    // At the full 400 units a second a step would cover 10 units; the bound of 5 leaves room for
    // slowing but rules out a glide that starts almost stopped.
    EXPECT_GT(firstStep, 5);
}

TEST(Scroller, PulledPastAnEndItSpringsBackExactlyWithBounceAndStopsThereWithout) {
    struct Case {
        bool bounce;
        float drag;
        float expectedEnd;
        // What the last step of the motion must report. Without bounce the content already stands
        // at the end when the finger lifts, so there is nothing to settle.
        Scroller::Step settled;
    };
    const Case cases[] = {
        {true, -400, 0, Scroller::Step::SettledAtLow},
        {true, 400, 500, Scroller::Step::SettledAtHigh},
        {false, -400, 0, Scroller::Step::Resting},
        {false, 400, 500, Scroller::Step::Resting},
    };
    for (const Case& c : cases) {
        Scroller scroller;
        scroller.setBounce(c.bounce);
        scroller.setRange(0, 500);
        scroller.jumpTo(250);
        scroller.beginDrag(0);
        // Four equal moves from 250: -400 in all would lead to -150 and +400 to 650, both 150 past
        // their end of the range 0 .. 500.
        for (int i = 1; i <= 4; ++i) scroller.dragBy(c.drag / 4, i * kFrame);
        if (c.bounce)
            EXPECT_TRUE(scroller.outOfRange()) << "held back past the end, not stopped";
        else
            EXPECT_EQ(scroller.position(), c.expectedEnd);
        scroller.endDrag(false);
        // Keeps its initial value when the loop below takes no step, which is also what the cases
        // without bounce expect.
        Scroller::Step last = Scroller::Step::Resting;
        for (int i = 0; i < 80 && scroller.moving(); ++i) last = scroller.step(kFrame);
        // Compared exactly, not nearly: the spring must land on the end itself and leave no small
        // remainder.
        EXPECT_EQ(scroller.position(), c.expectedEnd) << c.bounce << " " << c.drag;
        EXPECT_EQ(last, c.settled) << c.bounce << " " << c.drag;
        EXPECT_FALSE(scroller.moving());
    }
}

TEST(Scroller, TheFlickTakesTheFingersSpeedOverItsLastTenthOfASecond) {
    Scroller scroller;
    scroller.setRange(0, 10000);
    double now = 0;
    scroller.beginDrag(now);
    // Ten frames at 2 units are 80 units a second, and they lie before the last tenth of a second,
    // which is four frames. An average over the whole drag would give 120 units in 15 frames, or
    // 320 a second, instead of 800.
    for (int i = 0; i < 10; ++i) scroller.dragBy(2, now += kFrame); // slow first
    for (int i = 0; i < 4; ++i) scroller.dragBy(20, now += kFrame); // then fast
    // Two moves in one frame count as one sample of that frame.
    scroller.dragBy(10, now += kFrame);
    // The time does not advance here, so the two moves of 10 together make 20 units in one frame,
    // again 800 a second. Taken as a sample of its own, this move would have no duration to divide
    // by.
    scroller.dragBy(10, now);
    scroller.endDrag(true);
    EXPECT_NEAR(scroller.velocity(), 800, 1);
}

TEST(Scroller, AnAnimatedScrollEasesToItsTargetAndSaysSoOnce) {
    Scroller scroller;
    scroller.setRange(0, 1000);
    scroller.animateTo(600, 0.5f);
    EXPECT_TRUE(scroller.animating());
    int ended = 0;
    float previous = 0;
    // The animation needs 20 steps for its 0.5 s; the other ten show that the end is not reported
    // again and that the position holds.
    for (int i = 0; i < 30; ++i) {
        if (scroller.step(kFrame) == Scroller::Step::AnimationEnded) ++ended;
        EXPECT_GE(scroller.position(), previous);
        previous = scroller.position();
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(scroller.position(), 600);
    EXPECT_FALSE(scroller.moving());
}

TEST(Scroller, WheelNotchesGlideByAPartOfTheViewAddUpAndStopAtTheEnds) {
    struct Case {
        const char* what;
        float start;
        std::vector<float> notches; // turned one after another, without waiting
        float expectedEnd;
        // The result of the last wheel call only. With two notches from 290 the first already aims
        // at the end, 300, so the second changes nothing and is refused.
        bool lastTaken;
    };
    // A view 100 long over positions 0 .. 300: a notch is 20.
    const Case cases[] = {
        {"one notch on", 100, {1}, 120, true},
        {"one notch back", 100, {-1}, 80, true},
        {"quick turns add up", 100, {1, 1, 1}, 160, true},
        {"a touchpad's fraction", 100, {0.25f}, 105, true},
        {"stops at the far end", 290, {1, 1}, 300, false},
        {"stops at the near end", 10, {-1}, 0, true},
        {"at an end it does nothing", 0, {-1}, 0, false},
    };
    for (const Case& c : cases) {
        Scroller scroller;
        scroller.setRange(0, 300);
        scroller.jumpTo(c.start);
        bool taken = false;
        // No step is taken between the notches, so each must add to the target of the one before,
        // not to the position, which has not moved yet: 100 + 3 * 20 = 160.
        for (float n : c.notches) taken = scroller.wheel(n, 100);
        EXPECT_EQ(taken, c.lastTaken) << c.what;
        const int steps = stepUntilResting(scroller);
        EXPECT_FLOAT_EQ(scroller.position(), c.expectedEnd) << c.what;
        EXPECT_LE(steps, 8) << c.what << ": a short glide, not a jump and not a crawl";
    }
}
