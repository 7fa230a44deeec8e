/*
 * Steps actions frame by frame and checks in which frame they take effect and what value they
 * leave behind. The tests put a node into a scene from runNewScene, start actions with runAction
 * and advance time with runFrames. One frame is 0.025 s, so a duration divided by 0.025 gives the
 * frame to expect. Values in the middle of an action are compared with a tolerance, many end
 * values exactly. The suite name is an alias of the EngineTest fixture, which sets up the director
 * that draws these frames.
 */
#include "EngineTest.h"

#include "engine/actions/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Sprite.h"

#include <cmath>

using namespace engine;

using ActionTimingTest = EngineTest;

// The scale grows by the factor 1.2 over 0.05 s, which is two frames, and the reverse takes two
// more. Half-way up the factor is 1 + 0.2 / 2 = 1.1. The end is compared with EXPECT_EQ because
// multiplying by 1.2 and then by 1 / 1.2 would leave a small rounding error, and repeated pulses
// would add such errors up.
TEST_F(ActionTimingTest, PressPulseReturnsExactlyToTheStartScale) {
    auto scene = runNewScene();
    auto node = Node::create();
    scene->addChild(node);
    // Scales for which x * 1.2 * (1 / 1.2) is not x in single precision.
    const float startX = 0.6252f, startY = 0.6261f;
    node->setScale(startX, startY);
    auto up = ScaleBy::create(0.05f, 1.2f);
    node->runAction(Sequence::create(up, up->reverse()));

    runFrames(1);
    EXPECT_NEAR(node->getScaleX(), startX * 1.1f, 1e-5);
    runFrames(1);
    EXPECT_FLOAT_EQ(node->getScaleX(), startX * 1.2f);
    runFrames(2);
    EXPECT_EQ(node->getScaleX(), startX);
    EXPECT_EQ(node->getScaleY(), startY);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, SlowPulseForeverNeverDrifts) {
    auto scene = runNewScene();
    auto node = Node::create();
    scene->addChild(node);
    const float start = 0.531f; // x * 1.1 * (1 / 1.1) is not x here
    node->setScale(start);
    auto grow = ScaleBy::create(0.6f, 1.1f);
    node->runAction(RepeatForever::create(Sequence::create(grow, grow->reverse())));
    // 0.6 s is 24 frames up and 24 down. The scale is compared after every cycle, so a drift stops
    // the test in the cycle where it first shows.
    for (int cycle = 1; cycle <= 20; ++cycle) {
        runFrames(48); // 1.2 s: one grow and one shrink
        ASSERT_EQ(node->getScaleX(), start) << "after cycle " << cycle;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTimingTest, BlinkTogglesTheGivenTimesAndRestoresVisibility) {
    for (bool initiallyVisible : {true, false}) {
        auto scene = runNewScene();
        auto node = Node::create();
        node->setVisible(initiallyVisible);
        scene->addChild(node);
        node->runAction(Blink::create(1.0f, 2));
        int appearances = 0;
        bool wasVisible = initiallyVisible;
        bool everHidden = false;
        // Ends at frame 39, 0.975 s, so that the visibility restored at 1.0 s is checked apart
        // from the blinks.
        for (int frame = 1; frame < 40; ++frame) {
            runFrames(1);
            // An appearance is a change from hidden to visible between two frames, so a node that
            // starts hidden has to show up twice as well.
            if (node->isVisible() && !wasVisible) ++appearances;
            everHidden |= !node->isVisible();
            wasVisible = node->isVisible();
        }
        EXPECT_EQ(appearances, 2) << "visible at start: " << initiallyVisible;
        EXPECT_TRUE(everHidden);
        runFrames(1); // frame 40 = 1.0 s: over
        EXPECT_EQ(node->isVisible(), initiallyVisible);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        Director::instance().reset();
    }
}

TEST_F(ActionTimingTest, InstantActionsFireInTheFrameTheirTurnComes) {
    struct Case {
        float delay;
        int expectedFrame;
    };
    // 0.2 s is 8 frames; the others check that sums of 1/40 s frames do not
    // slip a frame late.
    const Case cases[] = {{0.2f, 8}, {0.05f, 2}, {1.0f, 40}, {0.3f, 12}, {0.0f, 1}, {0.26f, 11}};
    for (const Case& c : cases) {
        auto scene = runNewScene();
        auto node = Node::create();
        scene->addChild(node);
        int firedAt = -1;
        int frame = 0;
        node->runAction(Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] { firedAt = frame; })));
        // The loop variable already holds the number of the frame being drawn when the callback
        // copies it, and the loop ends once firedAt is set. A delay of 0.26 s lasts 10.4 frames
        // and so fires in frame 11; a delay of 0 still needs the first frame.
        for (frame = 1; frame <= 50 && firedAt < 0; ++frame) runFrames(1);
        EXPECT_EQ(firedAt, c.expectedFrame) << "delay " << c.delay;
        Director::instance().reset();
    }
}

TEST_F(ActionTimingTest, IntervalActionsEndExactlyOnTheirTargets) {
    auto scene = runNewScene();
    auto node = Node::create();
    scene->addChild(node);
    node->setPosition(3, 4);
    node->setRotation(10);
    node->runAction(MoveTo::create(0.3f, Vec2(101.5f, -7.25f)));
    node->runAction(RotateBy::create(0.35f, 33.3f));
    node->runAction(FadeOut::create(0.45f));
    auto jumper = Node::create();
    scene->addChild(jumper);
    jumper->runAction(JumpTo::create(0.5f, Vec2(40, 20), 30, 3));
    bool jumpedAbove = false;
    // The actions of 0.3, 0.35, 0.45 and 0.5 s need 12, 14, 18 and 20 frames. The loop lasts as
    // long as the longest, so the shorter ones must also keep their end values in the frames after
    // they finish.
    for (int i = 0; i < 20; ++i) {
        runFrames(1);
        // The straight way from (0, 0) to (40, 20) does not rise above 20, so a height over 25
        // proves that the jump has an arc.
        jumpedAbove |= jumper->getPositionY() > 25;
    }
    EXPECT_EQ(node->getPosition(), Vec2(101.5f, -7.25f));
    EXPECT_FLOAT_EQ(node->getRotation(), 43.3f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(jumper->getPosition(), Vec2(40, 20));
    EXPECT_TRUE(jumpedAbove);
}

TEST_F(ActionTimingTest, RotationForeverKeepsItsPace) {
    auto scene = runNewScene();
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(RepeatForever::create(RotateBy::create(2.0f, 180)));
    runFrames(40);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);
    // 180 degrees in 2 s is 90 per second. After 160 frames, 4 s in all, two rounds add up to 360:
    // a new round goes on from the last angle, and the angle is not wrapped back to 0.
    runFrames(120);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
}

TEST_F(ActionTimingTest, ActionsWaitForTheirNodeToEnterTheRunningScene) {
    auto scene = runNewScene();
    auto node = Node::create();
    node->runAction(MoveTo::create(0.1f, Vec2(10, 0)));
    // 0.25 s pass here, more than the whole move of 0.1 s, so time spent outside the scene must
    // not count. Once the node is added, two frames make half the way and four the whole.
    runFrames(10);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    scene->addChild(node);
    runFrames(2);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4);
    runFrames(2);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
}

TEST_F(ActionTimingTest, ActionStartedInsideAFrameBeginsWithTheNextFrame) {
    auto scene = runNewScene();
    auto node = Node::create();
    scene->addChild(node);
    // With interval 0 the callback runs in the next frame, and the unschedule below keeps it from
    // starting a second move. One frame covers 0.025 / 0.1 of the way, a quarter of 100, so a move
    // that counted its starting frame would already stand at 25 after the first frame.
    node->schedule([&](float) { node->runAction(MoveTo::create(0.1f, Vec2(100, 0))); }, 0, "start");
    runFrames(1);
    node->unschedule("start");
    EXPECT_EQ(node->getPositionX(), 0);
    runFrames(1);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-4);
}

TEST_F(ActionTimingTest, RemoveSelfFreesTheNodeAtTheEndOfASequence) {
    auto scene = runNewScene();
    std::weak_ptr<Node> watch;
    {
        auto node = Node::create();
        watch = node;
        scene->addChild(node);
        node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    }
    // The block above has dropped the test's own reference, so the scene keeps the node alive.
    // After three frames, 0.075 s, the delay still runs; the fourth completes it, and the last
    // reference must go in that same frame.
    runFrames(3);
    EXPECT_FALSE(watch.expired());
    runFrames(1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTimingTest, AnimateShowsEachFrameOnTimeAndRestoresWhenAsked) {
    TextureCache& cache = *Director::instance().getTextureCache();
    auto first = cache.addImage(solidImage(2, 2, Color4B(1, 0, 0, 255)), "star1.png");
    auto second = cache.addImage(solidImage(2, 2, Color4B(2, 0, 0, 255)), "star2.png");
    auto third = cache.addImage(solidImage(2, 2, Color4B(3, 0, 0, 255)), "star3.png");
    auto original = cache.addImage(solidImage(2, 2, Color4B(9, 0, 0, 255)), "original.png");
    for (bool restore : {false, true}) {
        auto scene = runNewScene();
        auto sprite = Sprite::createWithTexture(original);
        scene->addChild(sprite);
        auto animation = Animation::create();
        for (const auto& t : {first, second, third}) animation->addSpriteFrameWithTexture(t);
        animation->setDelayPerUnit(0.1f);
        animation->setRestoreOriginalFrame(restore);
        sprite->runAction(Animate::create(animation));
        std::vector<std::shared_ptr<Texture>> shown;
        for (int frame = 1; frame <= 12; ++frame) {
            runFrames(1);
            // shown[i] is the texture after frame i + 1, so index 3 is the fourth frame. Three
            // units of 0.1 s end at index 11, where the original comes back or the last picture
            // stays.
            shown.push_back(sprite->getTexture());
        }
        EXPECT_EQ(shown[0], first);
        EXPECT_EQ(shown[2], first);  // 0.075 s
        EXPECT_EQ(shown[3], second); // 0.1 s
        EXPECT_EQ(shown[7], third);  // 0.2 s
        EXPECT_EQ(shown[11], restore ? original : third);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
        Director::instance().reset();
    }
}
