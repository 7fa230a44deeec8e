/*
 * These tests drive the scheduler one simulated frame at a time and check in which frame, how
 * often and in what order callbacks run. Each test puts a scene in the director, registers lambdas
 * or node updates on it, and steps time with runFrames, where a frame is 25 ms. The callbacks
 * write to locals of the test through reference captures, so those locals must exist as long as
 * frames can run. The cases cover periodic, one-shot and per-frame calls, removal during a
 * callback, work posted from another thread and an overlong frame.
 */
#include "EngineTest.h"

#include "engine/scene/Scheduler.h"

#include <thread>
#include <vector>

using namespace engine;

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, IntervalsFireOnTheirFrameGridAt40Fps) {
    struct Case {
        int intervalMs;
    };
    // 200 ms: every 8th frame, 250 ms: every 10th; 60 ms does not divide the
    // 25 ms frame, so only a kept remainder gives frames 3, 5, 8, 10, 12, 15...
    const Case cases[] = {{200}, {250}, {60}, {25}, {100}, {1000}};
    for (const Case& c : cases) {
        auto scene = runNewScene();
        std::vector<int> fired;
        int frame = 0;
        // The lambda captures frame by reference, so it records the loop's value at the moment of
        // the call; the loop sets frame before it runs each one.
        scene->schedule([&](float) { fired.push_back(frame); }, c.intervalMs / 1000.0f, "tick");
        for (frame = 1; frame <= 200; ++frame) runFrames(1);
        std::vector<int> expected;
        // The k-th call is due in the first frame at or after k intervals, which is a division
        // rounded up. For 60 ms, k = 1 gives 84 / 25 = 3 and k = 2 gives 144 / 25 = 5.
        for (int k = 1; (c.intervalMs * k + 24) / 25 <= 200; ++k) expected.push_back((c.intervalMs * k + 24) / 25);
        EXPECT_EQ(fired, expected) << c.intervalMs << " ms";
        Director::instance().reset();
    }
}

TEST_F(SchedulerTest, UnscheduleByKeyAndReplaceBySameKey) {
    auto scene = runNewScene();
    int a = 0, b = 0, replaced = 0;
    scene->schedule([&](float) { ++a; }, 0, "a");
    scene->schedule([&](float) { ++b; }, 0, "b");
    // Scheduling under a key already in use replaces the earlier callback, here before it has run
    // even once, so b stays 0.
    scene->schedule([&](float) { ++replaced; }, 0, "b");
    runFrames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(replaced, 3);
    scene->unschedule("a");
    EXPECT_FALSE(scene->isScheduled("a"));
    EXPECT_TRUE(scene->isScheduled("b"));
    runFrames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(replaced, 5);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthers) {
    auto scene = runNewScene();
    int self = 0, other = 0;
    // "self" is registered first and runs first, so "other" is removed in the same pass that would
    // have reached it next. It must be skipped at once, not from the following frame on.
    scene->schedule(
        [&](float) {
            ++self;
            scene->unschedule("self");
            scene->unschedule("other");
        },
        0, "self");
    scene->schedule([&](float) { ++other; }, 0, "other");
    runFrames(3);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(SchedulerTest, OnceUpdateAndPausedTargets) {
    auto scene = runNewScene();
    int once = 0;
    // 0.1 s is four frames: three must not fire it, and ten more must fire it exactly once.
    scene->scheduleOnce([&](float) { ++once; }, 0.1f, "once");
    runFrames(3);
    EXPECT_EQ(once, 0);
    runFrames(10);
    EXPECT_EQ(once, 1);

    struct Counter : Node {
        int updates = 0;
        float total = 0;
        void update(float dt) override {
            ++updates;
            total += dt;
        }
    };
    auto counter = std::make_shared<Counter>();
    // The update is registered before the node has a parent. It stays dormant until the node joins
    // the running scene, and the frames spent waiting add nothing to updates or total.
    counter->scheduleUpdate();
    runFrames(4); // not in the running scene yet
    EXPECT_EQ(counter->updates, 0);
    scene->addChild(counter);
    runFrames(4);
    EXPECT_EQ(counter->updates, 4);
    EXPECT_FLOAT_EQ(counter->total, 0.1f);
    counter->removeFromParent(); // cleanup stops it
    runFrames(2);
    EXPECT_EQ(counter->updates, 4);
}

TEST_F(SchedulerTest, WorkPostedFromOtherThreadsRunsAtTheStartOfTheNextFrame) {
    auto scene = runNewScene();
    std::vector<int> order;
    const auto mainThread = std::this_thread::get_id();
    bool onMain = false;
    scene->schedule([&](float) { order.push_back(2); }, 0, "tick");
    std::thread worker([&] {
        Director::instance().getScheduler()->performFunctionInMainThread([&] {
            order.push_back(1);
            onMain = std::this_thread::get_id() == mainThread;
        });
    });
    // Joining first ensures the function is already posted when the frame runs. It also shows that
    // posting runs nothing on the worker, since order is still empty.
    worker.join();
    EXPECT_TRUE(order.empty());
    runFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(onMain);
}

TEST_F(SchedulerTest, NodeMayRemoveItselfFromItsOwnUpdate) {
    struct SelfRemover : Node {
        // Points to a local of the test, because the node itself is gone by the time the value is
        // checked.
        int* seenTag = nullptr;
        void update(float) override {
            removeFromParent();
            *seenTag = getTag(); // still alive until the update returns
        }
    };
    auto scene = runNewScene();
    int seen = 0;
    std::weak_ptr<Node> watch;
    {
        auto node = std::make_shared<SelfRemover>();
        node->seenTag = &seen;
        node->setTag(42);
        node->scheduleUpdate();
        scene->addChild(node);
        // After this block the test holds only the weak pointer, so the node lives through the
        // scene until it removes itself in its first update.
        watch = node;
    }
    runFrames(2);
    EXPECT_EQ(seen, 42);
    EXPECT_TRUE(watch.expired());
}

TEST_F(SchedulerTest, AStalledFrameDoesNotQueueUpMissedCalls) {
    auto scene = runNewScene();
    std::vector<int> fired;
    int frame = 0;
    scene->schedule([&](float) { fired.push_back(frame); }, 0.2f, "tick");
    runFrames(1);
    frame = 1;
    // The first frame left 0.025 s on the timer, so the stall brings it to 1.025 s: five
    // intervals, but one call. The remainder of 0.025 s is kept, and seven more frames fill it up
    // to 0.2 s, which is why the next call comes in frame 8.
    Director::instance().drawFrame(1.0f); // a one-second stall
    for (frame = 2; frame <= 17; ++frame) runFrames(1);
    EXPECT_EQ(fired, (std::vector<int>{1, 8, 16})) << "one call for the stall, then back on the grid";
}
