/*
 * Steps a running scene frame by frame and checks when actions and per-frame updates run, and what
 * happens when a callback changes the schedule in mid-frame. Time moves only through frames(); 0.5
 * seconds come due on the fifteenth frame, and callbacks note the frame they ran on in calls.
 * Several tests watch a shared token or a weak pointer to see when actions and nodes are really
 * let go. The later tests use a node that records its update() calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/actions/basic_actions.h"
#include "engine/actions/composite_actions.h"
#include "tests/support/running_scene.h"

namespace {

using namespace engine;

class SchedulerTest : public testsupport::RunningScene {
protected:
    void SetUp() override {
        // The base sets up the scene that addToScene() puts the node into, so it has to go first.
        RunningScene::SetUp();
        node = addToScene(Node::create());
    }

    // After `seconds`, runs `fn` on `target`.
    static Action* after(Node* target, double seconds, std::function<void()> fn) {
        // The pointer returned does not keep the action alive. It serves to stop the action while
        // it is pending and should not be used once the action has ended.
        return target->runAction(Sequence::create({Delay::create(seconds), CallFunc::create(std::move(fn))}));
    }

    Scheduler& scheduler() { return director().scheduler(); }

    // Owned by the scene; this is only a way to reach it.
    Node* node = nullptr;
    std::vector<long> calls;
};

TEST_F(SchedulerTest, HoldsActionsWhileTheNodeIsNotRunning) {
    auto detached = Node::create();
    detached->runAction(MoveBy::create(0.5, {10, 0}));
    frames(30);
    EXPECT_EQ(detached->position().x, 0);
    EXPECT_EQ(detached->runningActionCount(), 1u);

    scene().addChild(detached);
    // Fourteen frames are one short of the 0.5 seconds, so the move is nearly done but not
    // finished.
    frames(14);
    EXPECT_LT(detached->position().x, 10);
    detached->removeFromParent(false);  // kept, not cleaned up: paused mid-way
    const float paused = detached->position().x;
    frames(10);
    EXPECT_EQ(detached->position().x, paused);

    scene().addChild(detached);
    frames(1);
    // The fifteenth frame in the scene ends the move at exactly 10; the frames spent outside did
    // not count.
    EXPECT_EQ(detached->position().x, 10);
    EXPECT_EQ(detached->runningActionCount(), 0u);
}

TEST_F(SchedulerTest, ActionAddedDuringAFrameStartsOnTheNext) {
    // The outer callback runs on frame 15 and adds an action that is due at once, yet 16 is the
    // frame recorded.
    after(node, 0.5, [this] { node->runAction(CallFunc::create([this] { calls.push_back(frame()); })); });
    frames(20);
    EXPECT_EQ(calls, std::vector<long>{16});
}

TEST_F(SchedulerTest, ActionStoppedDuringAFrameIsSkippedAtOnce) {
    Action* later = nullptr;
    // later is still null here. The lambda holds a reference to it and so sees the value assigned
    // on the next line, long before frame 15.
    after(node, 0.5, [&] { node->stopAction(later); });
    // Both are due on frame 15, and this one was added second, so the other stops it just before
    // its turn.
    later = after(node, 0.5, [this] { calls.push_back(frame()); });
    frames(20);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(SchedulerTest, StoppingAllActionsInACallbackEndsTheRestOfItsSequence) {
    // The test keeps its own share of this sequence, so target() can still be asked after the node
    // has let go of it.
    auto other = Sequence::create({Delay::create(1), CallFunc::create([this] { calls.push_back(frame()); })});
    node->runAction(other);
    // The second callback needs no time and would run in the same frame as the first; stopping
    // everything must cut off even that, and the move after it.
    node->runAction(Sequence::create(
        {Delay::create(0.5), CallFunc::create([this] { node->stopAllActions(); }),
         CallFunc::create([this] { calls.push_back(frame()); }), MoveBy::create(0.5, {10, 0})}));
    frames(60);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(node->position().x, 0);
    EXPECT_EQ(node->runningActionCount(), 0u);
    EXPECT_EQ(other->target(), nullptr);
}

TEST_F(SchedulerTest, CallbackMayRemoveTheNodeItRunsOn) {
    auto owned = Node::create();
    std::weak_ptr<Node> watch = owned;
    // The scene now holds the only share, so removing the node can free it, and watch tells when
    // that has happened.
    Node* doomed = addToScene(std::move(owned));
    // Scene code reads the node on after removing it; it must live to the end of the step.
    const auto removeAndLook = [doomed] {
        doomed->removeFromParent();
        doomed->setVisible(false);
    };
    doomed->runAction(Sequence::create({Delay::create(0.5), CallFunc::create(removeAndLook),
                                        CallFunc::create([this] { calls.push_back(frame()); })}));
    // A second action on the same node, which would go on forever if removal ended only the one
    // that is running.
    doomed->runAction(RepeatForever::create(MoveBy::create(0.1, {1, 0})));
    after(node, 0.5, [this] { calls.push_back(frame()); });  // a later entry still runs
    frames(20);
    EXPECT_TRUE(watch.expired());
    // A single 15 comes from the entry on node; a second one would be the rest of the removed
    // node's sequence.
    EXPECT_EQ(calls, std::vector<long>{15});
}

TEST_F(SchedulerTest, CallbackMayRemoveANodeWhoseActionsComeLater) {
    Node* victim = addToScene(Node::create());
    after(node, 0.5, [victim] { victim->removeFromParent(); });
    // Due on the same frame as the removal but later in the order, so the scheduler reaches it
    // when its node is already gone.
    after(victim, 0.5, [this] { calls.push_back(frame()); });
    frames(20);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(scene().children().size(), 1u);
}

TEST_F(SchedulerTest, CountsLiveActionsPerNode) {
    Node* second = addToScene(Node::create());
    Action* forever = node->runAction(RepeatForever::create(Delay::create(1)));
    node->runAction(Delay::create(0.5));
    node->runAction(Delay::create(1));
    second->runAction(Delay::create(1));
    EXPECT_EQ(node->runningActionCount(), 3u);
    // After 15 frames the 0.5 second delay is over; the 1 second delay has 15 more to go and the
    // endless one remains.
    frames(15);  // the short one has finished
    EXPECT_EQ(node->runningActionCount(), 2u);
    node->stopAction(forever);
    EXPECT_EQ(node->runningActionCount(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->runningActionCount(), 0u);
    EXPECT_EQ(second->runningActionCount(), 1u);
}

TEST_F(SchedulerTest, StoppingWhatIsNotThereChangesNothing) {
    node->runAction(Delay::create(1));
    // This action was not run on any node, and the node added below has none of its own.
    auto stranger = Delay::create(1);
    node->stopAction(stranger.get());
    addToScene(Node::create())->stopAllActions();
    EXPECT_EQ(node->runningActionCount(), 1u);
}

TEST_F(SchedulerTest, RemovedActionsLetGoOfWhatTheyHoldAtOnce) {
    auto token = std::make_shared<int>(0);
    Action* pending = after(node, 1, [token] {});
    after(node, 0.1, [token] {});
    frames(3);
    // The token starts with three holders: the test and two callbacks. The 0.1 second action ends
    // on frame 3 and gives up its share, and stopping the other leaves only the test's.
    EXPECT_EQ(token.use_count(), 2);  // the finished one is gone
    node->stopAction(pending);
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(SchedulerTest, ClearDropsEverything) {
    auto token = std::make_shared<int>(0);
    after(node, 0.5, [this, token] { calls.push_back(frame()); });
    scheduler().clear();
    // Checked before another frame runs, so clear() itself must let go of the callback.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(node->runningActionCount(), 0u);
    frames(30);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SchedulerTest, DestroyedNodeTakesItsActionsAlong) {
    auto token = std::make_shared<int>(0);
    Node* gone = addToScene(Node::create());
    after(gone, 1, [token] {});
    gone->removeFromParent();
    EXPECT_EQ(token.use_count(), 1);
    // Runs past frame 30, when the removed action would have come due, to show that nothing still
    // steps it.
    frames(40);
}

// --- per-frame updates

class Ticker : public Node {
public:
    // Hides Node::create(), which would give a plain node that records nothing.
    static std::shared_ptr<Ticker> create() { return std::make_shared<Ticker>(); }
    void update(double dt) override {
        // Recorded before onTick, because the callback may take the node out of the scene.
        ticks.push_back(dt);
        if (onTick) onTick();
    }
    std::vector<double> ticks;
    std::function<void()> onTick;
};

TEST_F(SchedulerTest, UpdatesScheduledNodesOnceAFrameWhileTheyRun) {
    auto ticker = Ticker::create();
    ticker->scheduleUpdate();
    // Scheduling twice must count as once: three frames give three ticks below, not six, and one
    // unscheduleUpdate() ends them.
    ticker->scheduleUpdate();
    frames(2);
    EXPECT_TRUE(ticker->ticks.empty());
    scene().addChild(ticker);
    frames(3);
    EXPECT_EQ(ticker->ticks, (std::vector<double>{kFrame, kFrame, kFrame}));
    ticker->unscheduleUpdate();
    frames(3);
    EXPECT_EQ(ticker->ticks.size(), 3u);
}

TEST_F(SchedulerTest, NodeMayStopItsUpdateOrRemoveItselfDuringIt) {
    Ticker* quitter = addToScene(Ticker::create());
    quitter->onTick = [quitter] { quitter->unscheduleUpdate(); };
    quitter->scheduleUpdate();
    auto doomedOwner = Ticker::create();
    std::weak_ptr<Node> watch = doomedOwner;
    Ticker* doomed = addToScene(std::move(doomedOwner));
    doomed->onTick = [doomed] {
        // The node is used once more after its removal, so it must live until its update returns;
        // by the end of the test it must be gone.
        doomed->removeFromParent();
        doomed->setVisible(false);
    };
    doomed->scheduleUpdate();
    frames(3);
    EXPECT_EQ(quitter->ticks.size(), 1u);
    EXPECT_TRUE(watch.expired());
}

TEST_F(SchedulerTest, UpdateScheduledDuringAFrameStartsOnTheNext) {
    Ticker* late = addToScene(Ticker::create());
    Ticker* early = addToScene(Ticker::create());
    // late stands first in the scene but is not scheduled until early's first tick. It is
    // scheduled again on the second frame and still ticks only once.
    early->onTick = [late] { late->scheduleUpdate(); };
    early->scheduleUpdate();
    frames(1);
    EXPECT_TRUE(late->ticks.empty());
    frames(1);
    EXPECT_EQ(late->ticks.size(), 1u);
}

}  // namespace
