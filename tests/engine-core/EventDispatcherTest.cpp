/*
 * Sends keys and touches straight to the director's event dispatcher and checks which listeners
 * hear them and in what order. The listeners write their name and the event to one shared log, and
 * are registered either with a fixed priority or with a node, whose place in the running scene
 * then decides their turn. No frames are run, so the order has to be right as soon as the
 * listeners are added. Tests with several steps clear the log in between, so that a comparison
 * covers the events of one step.
 */
#include "EngineTest.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

EventDispatcher& input() {
    return *Director::instance().getEventDispatcher();
}

class EventDispatcherTest : public EngineTest {
protected:
    // The claim is what onTouchBegan returns: true asks for the moves and the end of that touch,
    // false declines them. Swallowing is set separately because it has an effect only together
    // with a claim. The name is captured by value, since the reference may be to a temporary
    // string that is gone when the event comes.
    std::shared_ptr<EventListenerTouchOneByOne> touchListener(const std::string& name, bool claim, bool swallow) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + " began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        return l;
    }

    // Logs releases and no presses. With stop set, the event ends at this listener, after it has
    // written its own entry.
    std::shared_ptr<EventListenerKeyboard> keyListener(const std::string& name, bool stop) {
        auto l = EventListenerKeyboard::create();
        l->onKeyReleased = [this, name, stop](KeyCode key, Event* e) {
            log.push_back(name + (key == KeyCode::BACK ? " back" : " key"));
            if (stop) e->stopPropagation();
        };
        return l;
    }

    // Sends a whole touch under one id, 3, which the all-at-once listener later logs at the end of
    // the touch.
    void touch(Vec2 p) {
        input().dispatchTouchBegan(3, p);
        input().dispatchTouchMoved(3, p + Vec2(1, 1));
        input().dispatchTouchEnded(3, p + Vec2(1, 1));
    }

    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundSceneGraphOrderFrontMostFirst) {
    auto scene = runNewScene();
    auto back = Node::create();
    auto front = Node::create();
    scene->addChild(front, 2);
    scene->addChild(back, 1);
    // The back listener is registered before the front one and the late one before the early one,
    // so the expected order can come only from the priorities: -5 first, then z 2 before z 1, then
    // 5.
    input().addEventListenerWithSceneGraphPriority(keyListener("back", false), back.get());
    input().addEventListenerWithSceneGraphPriority(keyListener("front", false), front.get());
    input().addEventListenerWithFixedPriority(keyListener("late", false), 5);
    input().addEventListenerWithFixedPriority(keyListener("early", false), -5);
    input().dispatchKeyReleased(KeyCode::BACK);
    EXPECT_EQ(log, (Log{"early back", "front back", "back back", "late back"}));

    log.clear();
    auto stopper = Node::create();
    scene->addChild(stopper, 3);
    // At z 3 the stopper comes before the front node but after the listener with priority -5,
    // which therefore still hears the key.
    input().addEventListenerWithSceneGraphPriority(keyListener("stopper", true), stopper.get());
    input().dispatchKeyReleased(KeyCode::ENTER);
    EXPECT_EQ(log, (Log{"early key", "stopper key"}));
}

TEST_F(EventDispatcherTest, PressAndReleaseReachTheirOwnCallbacksInTheSameOrder) {
    auto scene = runNewScene();
    auto node = Node::create();
    scene->addChild(node);
    auto both = EventListenerKeyboard::create();
    both->onKeyPressed = [this](KeyCode, Event*) { log.push_back("both pressed"); };
    both->onKeyReleased = [this](KeyCode, Event*) { log.push_back("both released"); };
    input().addEventListenerWithSceneGraphPriority(both, node.get());
    auto pressOnly = EventListenerKeyboard::create();
    // Stops the press only. The release is an event of its own, so the release-only listener
    // behind it, at priority 2, still gets it.
    pressOnly->onKeyPressed = [this](KeyCode key, Event* e) {
        log.push_back(key == KeyCode::BACKSPACE ? "press-only backspace" : "press-only key");
        e->stopPropagation();
    };
    input().addEventListenerWithFixedPriority(pressOnly, 1);
    input().addEventListenerWithFixedPriority(keyListener("release-only", false), 2);

    input().dispatchKeyPressed(KeyCode::BACKSPACE);
    input().dispatchKeyReleased(KeyCode::BACKSPACE);
    // The press stops at the press-only listener; the release skips it.
    EXPECT_EQ(log, (Log{"both pressed", "press-only backspace", "both released", "release-only key"}));

    log.clear();
    input().setEnabled(false);
    input().dispatchKeyPressed(KeyCode::ENTER);
    input().dispatchKeyReleased(KeyCode::ENTER);
    EXPECT_TRUE(log.empty()) << "no key reaches a paused dispatcher";
    // The dispatcher is reached through the director, which the tests share, so it is switched on
    // again before the test ends.
    input().setEnabled(true);
}

TEST_F(EventDispatcherTest, ClaimsSwallowingAndAllAtOnceListeners) {
    auto scene = runNewScene();
    auto behind = Node::create();
    auto middle = Node::create();
    auto front = Node::create();
    scene->addChild(behind, 0);
    scene->addChild(middle, 1);
    scene->addChild(front, 2);
    auto frontListener = touchListener("front", false, true); // looks, does not claim
    auto middleListener = touchListener("middle", true, false);
    auto behindListener = touchListener("behind", true, true);
    input().addEventListenerWithSceneGraphPriority(frontListener, front.get());
    input().addEventListenerWithSceneGraphPriority(middleListener, middle.get());
    input().addEventListenerWithSceneGraphPriority(behindListener, behind.get());
    auto all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [this](const std::vector<Touch*>& t, Event*) {
        log.push_back("all began " + std::to_string(t.size()));
    };
    all->onTouchesEnded = [this](const std::vector<Touch*>& t, Event*) {
        log.push_back("all ended " + std::to_string(t.at(0)->getID()));
    };
    input().addEventListenerWithFixedPriority(all, 1);

    // The front listener asks to swallow but returns false, so the touch goes on and no move or
    // end comes back to it. The middle one claims without swallowing, so the one behind it can
    // claim the same touch, and both get the rest.
    touch(Vec2(5, 5));
    EXPECT_EQ(log, (Log{"front began", "middle began", "behind began", "middle moved", "behind moved", "middle ended",
                        "behind ended"}))
        << "the swallowing claim keeps the touch from the all-at-once listener";

    log.clear();
    middleListener->setSwallowTouches(true);
    // The middle listener now swallows what it claims. The one behind it does not hear the start
    // any more and so gets no move or end either.
    touch(Vec2(5, 5));
    EXPECT_EQ(log, (Log{"front began", "middle began", "middle moved", "middle ended"}));

    log.clear();
    input().removeEventListener(middleListener.get());
    input().removeEventListener(behindListener.get());
    // Only the front listener is left in the scene and it claims nothing, so the touch reaches the
    // all-at-once listener at priority 1. The move leaves no entry because onTouchesMoved is not
    // set.
    touch(Vec2(5, 5));
    EXPECT_EQ(log, (Log{"front began", "all began 1", "all ended 3"}));
}

TEST_F(EventDispatcherTest, ListenersOfNodesOutsideTheRunningSceneStayQuietAndDieWithTheirNode) {
    auto scene = runNewScene();
    auto detached = Node::create();
    // Two ways of being outside the running scene: this node has no parent at all, the next one
    // hangs in a scene that is not being run.
    input().addEventListenerWithSceneGraphPriority(keyListener("detached", false), detached.get());
    auto otherScene = Scene::create();
    auto elsewhere = Node::create();
    otherScene->addChild(elsewhere);
    input().addEventListenerWithSceneGraphPriority(keyListener("elsewhere", false), elsewhere.get());
    auto listener = keyListener("attached", false);
    {
        auto attached = Node::create();
        scene->addChild(attached);
        input().addEventListenerWithSceneGraphPriority(listener, attached.get());
        input().dispatchKeyReleased(KeyCode::BACK);
        EXPECT_EQ(log, (Log{"attached back"}));
        // The scene lets go of the node here and the end of the block drops the test's reference,
        // so the node dies while the test still holds the listener. Its registration must end with
        // the node, which isRegistered shows.
        attached->removeFromParent();
    }
    EXPECT_FALSE(listener->isRegistered());
    log.clear();
    input().dispatchKeyReleased(KeyCode::BACK);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, ListenerRemovedDuringATouchGetsNothingMore) {
    auto scene = runNewScene();
    auto node = Node::create();
    scene->addChild(node);
    // The test keeps its own reference to the listener, so the silence after the removal comes
    // from the lost registration and not from the listener being gone.
    auto listener = touchListener("node", true, true);
    input().addEventListenerWithSceneGraphPriority(listener, node.get());
    // The listener claims this touch, which would otherwise bring it the move and the end. The
    // steps are sent one by one because touch() leaves no room to remove the node in between.
    input().dispatchTouchBegan(1, Vec2(1, 1));
    node->removeFromParent();
    node.reset(); // the node and its listener registration go away mid-touch
    input().dispatchTouchMoved(1, Vec2(2, 2));
    input().dispatchTouchEnded(1, Vec2(2, 2));
    EXPECT_EQ(log, (Log{"node began"}));
}
