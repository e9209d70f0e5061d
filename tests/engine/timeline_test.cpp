/*
 * Plays timelines read from scene files on node trees and checks the properties they set. The
 * fixture loads a tree, puts it in the running scene and runs a timeline on it; the tests then
 * give playback orders and advance the game with frames(). The timeline moves by its own frame
 * rate over the game's, so one game frame can be several timeline frames or a part of one. Log and
 * trace lines are counted to check what is reported, which is why the trace is cleared at set
 * points.
 */
#include "engine/editor/timeline.h"

#include "engine/editor/scene_file.h"
#include "engine/scene/sprite.h"
#include "tests/support/running_scene.h"

namespace {

using engine::Node;
using engine::Vec2;

constexpr const char* kFile = "scenes/anim.csb";

// anim.csb at 60 frames a second, run on its own tree in a 30 fps game:
// "move" (0..60) takes "box" from (0, 0) to (120, 60), so at frame f it
// stands at (2f, f).
class TimelineTest : public testsupport::RunningScene {
protected:
    std::string resourceRoot() const override { return POCKET_TEST_DATA_DIR; }

    void SetUp() override {
        // The base fixture comes first, as the scene added to below is its own.
        RunningScene::SetUp();
        auto loaded = engine::loadSceneFile(kFile);
        ASSERT_NE(loaded, nullptr);
        loaded->setName("AnimRoot");
        root_ = addToScene(loaded);
        box_ = root_->childByName("box");
        timeline_ = engine::Timeline::createFromFile(kFile);
        ASSERT_NE(timeline_, nullptr);
        root_->runAction(timeline_);
        // Last, so that lines written while loading and starting don't count in the tests.
        clearTrace();
    }

    std::size_t logLines() const { return traceWith({"\"ev\":\"log\""}).size(); }
    // The closing quote is part of the search text, so an event whose name merely begins the same
    // isn't counted.
    std::size_t linesOf(const char* event) const {
        return traceWith({std::string("\"ev\":\"") + event + "\""}).size();
    }

    // Plain pointers into the tree, which don't keep it alive; a test that removes the tree must
    // stop using them.
    Node* root_ = nullptr;
    Node* box_ = nullptr;
    std::shared_ptr<engine::Timeline> timeline_;
};

// At 30 game frames a second each step is 60 / 30 = 2 timeline frames, so 15 steps reach frame 30.
// A loop shows its last frame before it wraps: step 30 stands at 60, and step 31 at 2, not 0.
// Without a loop the timeline stays at 60 and stops playing.
TEST_F(TimelineTest, PlaysOnExactFramesAndStopsOrWrapsAtTheEnd) {
    struct Case {
        double gameFps;
        bool loop;
        int gameFrames;
        int frame;
        bool playing;
    };
    const Case cases[] = {
        {30, false, 1, 2, true},    {30, false, 15, 30, true},  {30, false, 29, 58, true},
        {30, false, 30, 60, false}, {30, false, 31, 60, false}, {30, true, 30, 60, true},
        {30, true, 31, 2, true},    {30, true, 60, 60, true},   {30, true, 61, 2, true},
        {60, false, 59, 59, true},  {60, false, 60, 60, false}, {60, true, 61, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.gameFps << " fps, loop " << c.loop << ", " << c.gameFrames << " frames");
        director().setAnimationInterval(1 / c.gameFps);
        // play() starts again from the first frame, so the cases don't depend on where the one
        // before ended.
        timeline_->play("move", c.loop);
        frames(c.gameFrames);
        EXPECT_EQ(timeline_->currentFrame(), c.frame);
        EXPECT_EQ(timeline_->isPlaying(), c.playing);
        EXPECT_EQ(box_->position(), (Vec2{2.0f * c.frame, 1.0f * c.frame}));
    }
}

// 24 frames a second in a 30 fps game: 0.8 of a frame a step, whose sum
// falls just short of whole frames.
TEST_F(TimelineTest, ReachesWholeFramesDespiteRounding) {
    struct Case {
        int gameFrames;
        int frame;
        bool playing;
    };
    // 5 x 0.8 = 4 and 10 x 0.8 = 8 must count as whole frames even when the sum is a hair less,
    // while 9 x 0.8 = 7.2 gives 7. The last case also shows that the end is reached on time and
    // not a step late.
    const Case cases[] = {{5, 4, true}, {9, 7, true}, {10, 8, false}};
    auto loaded = engine::loadSceneFile("scenes/slow.csb");
    ASSERT_NE(loaded, nullptr);
    Node* box = loaded->childByName("box");
    auto timeline = engine::Timeline::createFromFile("scenes/slow.csb");
    addToScene(loaded)->runAction(timeline);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameFrames);
        timeline->play("step", false);
        frames(c.gameFrames);
        EXPECT_EQ(timeline->currentFrame(), c.frame);
        EXPECT_EQ(timeline->isPlaying(), c.playing);
        // Frame 7 is really 7.2, between two whole frames, so the position is checked just at 4
        // and 8, where x is 40 and 80.
        if (c.frame % 4 == 0) {
            EXPECT_EQ(box->position().x, 10.0f * c.frame);
        }
    }
}

// Numbers run evenly between keys, and whole-number properties are rounded to the nearest: at
// frame 39 opacity is 255 x 39 / 60 = 165.75, so 166. Visibility and picture can't be blended and
// keep the last key's value, which is why frame 39 still shows frame_a and frame 40 shows frame_b.
// Past the last key, as at frame 90, the final values stay.
TEST_F(TimelineTest, InterpolatesNumbersAndHoldsFlagsAndPictures) {
    struct Case {
        int frame;
        Vec2 position;
        int opacity;
        bool visible;
        float rotation;
        float scaleX, scaleY;
        engine::Color3 color;
        const char* picture;
    };
    const Case cases[] = {
        {0, {0, 0}, 0, true, 0, 1, 1, {255, 255, 255}, "scenes/frame_a.png"},
        {30, {60, 30}, 128, false, 45, 1.5f, 2, {155, 205, 255}, "scenes/frame_a.png"},
        {39, {78, 39}, 166, false, 58.5f, 1.65f, 2.3f, {125, 190, 255}, "scenes/frame_a.png"},
        {40, {80, 40}, 170, false, 60, 1.6666667f, 2.3333333f, {122, 188, 255}, "scenes/frame_b.png"},
        {45, {90, 45}, 191, true, 67.5f, 1.75f, 2.5f, {105, 180, 255}, "scenes/frame_b.png"},
        {60, {120, 60}, 255, true, 90, 2, 3, {55, 155, 255}, "scenes/frame_b.png"},
        {90, {120, 60}, 255, true, 90, 2, 3, {55, 155, 255}, "scenes/frame_b.png"},
    };
    const auto* face = dynamic_cast<engine::Sprite*>(root_->childByName("face"));
    ASSERT_NE(face, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        timeline_->gotoFrameAndPause(c.frame);
        frames(2);  // paused: the frame stays
        EXPECT_EQ(timeline_->currentFrame(), c.frame);
        EXPECT_FLOAT_EQ(box_->position().x, c.position.x);
        EXPECT_FLOAT_EQ(box_->position().y, c.position.y);
        EXPECT_EQ(box_->opacity(), c.opacity);
        EXPECT_EQ(box_->isVisible(), c.visible);
        EXPECT_FLOAT_EQ(box_->rotation(), c.rotation);
        EXPECT_FLOAT_EQ(box_->scaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(box_->scaleY(), c.scaleY);
        EXPECT_EQ(box_->color(), c.color);
        EXPECT_EQ(face->pictureFile(), c.picture);
    }
}

// 15 steps of 2 end at frame 90, so "late" begins at frame 60. Tracks belong to the whole timeline
// and not to one animation: box shows its final "move" values although "late" is what plays.
TEST_F(TimelineTest, PlayingALaterAnimationReachesDeeperNodesByPath) {
    Node* leaf = root_->childByName("group")->childByName("leaf");
    timeline_->play("late", false);
    EXPECT_EQ(timeline_->currentAnimation(), "late");
    EXPECT_EQ(leaf->position(), (Vec2{0, 0}));
    frames(15);
    EXPECT_EQ(timeline_->currentFrame(), 90);
    EXPECT_FLOAT_EQ(leaf->position().x, 30);
    EXPECT_EQ(box_->position(), (Vec2{120, 60}));
}

TEST_F(TimelineTest, PlayAndPauseAreTraced) {
    timeline_->play("move", true);
    timeline_->gotoFrameAndPause(40);
    const auto anim = traceWith({"\"ev\":\"anim\""});
    ASSERT_EQ(anim.size(), 1u);
    // The search text starts after the time and runs to the closing brace, so it fixes the order
    // of the fields and that none follow. The node is reported by the name given in SetUp.
    EXPECT_NE(
        anim[0].find(R"("ev":"anim","file":"scenes/anim.csb","node":"AnimRoot","name":"move","loop":true})"),
        std::string::npos);
    const auto pause = traceWith({"\"ev\":\"pause\""});
    ASSERT_EQ(pause.size(), 1u);
    EXPECT_NE(pause[0].find(R"("ev":"pause","file":"scenes/anim.csb","node":"AnimRoot","frame":40})"),
              std::string::npos);
}

TEST_F(TimelineTest, StopHoldsTheFrameAndResumeGoesOn) {
    timeline_->play("move", false);
    frames(10);
    timeline_->stopPlayback();
    frames(5);
    EXPECT_EQ(timeline_->currentFrame(), 20);
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_EQ(box_->position(), (Vec2{40, 20}));
    timeline_->resume();
    frames(5);
    // The five held frames don't count: 20 + 5 x 2 = 30, where 40 would mean that time had run on
    // during the stop.
    EXPECT_EQ(timeline_->currentFrame(), 30);
}

TEST_F(TimelineTest, AMissingAnimationChangesNothing) {
    timeline_->play("move", false);
    frames(5);
    clearTrace();
    // The failed call must leave the running animation alone: it stood at frame 10, and one more
    // step brings it to 12.
    timeline_->play("nope", true);
    EXPECT_EQ(logLines(), 1u);
    EXPECT_EQ(linesOf("anim"), 0u);
    EXPECT_FALSE(timeline_->hasAnimation("nope"));
    EXPECT_EQ(timeline_->currentAnimation(), "move");
    frames(1);
    EXPECT_EQ(timeline_->currentFrame(), 12);
    EXPECT_TRUE(timeline_->isPlaying());
}

// A second timeline runs on the same tree, and the fixture's own is never told to play here. The
// missing node is logged once, and the remaining tracks still work.
TEST_F(TimelineTest, ATrackWhoseNodeIsMissingIsIgnored) {
    auto other = engine::Timeline::createFromFile(kFile);
    root_->runAction(other);
    frames(1);
    EXPECT_EQ(traceWith({"\"ev\":\"log\"", "ghost"}).size(), 1u);
    other->play("move", false);
    frames(30);
    EXPECT_EQ(box_->position(), (Vec2{120, 60}));
}

TEST_F(TimelineTest, ATimelineWhoseNodeIsGoneOnlyRecordsWhatItIsTold) {
    root_->removeFromParent();
    // Cleared because the nodes may no longer exist once their tree has left the scene.
    root_ = box_ = nullptr;
    frames(1);
    timeline_->play("move", false);
    EXPECT_TRUE(timeline_->isPlaying());
    frames(3);
    // It counts as playing, but with no node to run on no step reaches it, so the frame stays at
    // the start.
    EXPECT_EQ(timeline_->currentFrame(), 0);
    timeline_->gotoFrameAndPause(10);
    EXPECT_EQ(timeline_->currentFrame(), 10);
    EXPECT_EQ(linesOf("anim") + linesOf("pause"), 0u);
}

TEST_F(TimelineTest, AnAnimatedChildThatIsRemovedIsSkipped) {
    timeline_->play("move", false);
    frames(2);
    // Removed at frame 4, well before the picture change at frame 40, so the timeline meets a
    // track whose node has gone while it plays.
    root_->childByName("face")->removeFromParent();
    frames(28);
    EXPECT_EQ(box_->position(), (Vec2{120, 60}));
}

TEST_F(TimelineTest, WhatItIsToldBeforeItRunsShowsOnceItRuns) {
    auto loaded = engine::loadSceneFile(kFile);
    Node* other = addToScene(loaded);
    auto timeline = engine::Timeline::createFromFile(kFile);
    timeline->gotoFrameAndPause(30);
    // With no node yet there is nothing to report, so the order is kept without a trace line.
    EXPECT_EQ(linesOf("pause"), 0u);
    other->runAction(timeline);
    frames(1);
    EXPECT_EQ(other->childByName("box")->position(), (Vec2{60, 30}));
}

TEST_F(TimelineTest, EachTimelineIsNewAndSharesTheParsedFile) {
    const auto a = engine::Timeline::createFromFile(kFile);
    const auto b = engine::Timeline::createFromFile(kFile);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Compares addresses: both read one parsed copy, while each has its own playback state.
    EXPECT_EQ(&a->data(), &b->data());
    EXPECT_EQ(a->data().file, kFile);
    EXPECT_DOUBLE_EQ(a->data().frameRate, 60);
    EXPECT_EQ(a->data().length, 120);
}

TEST_F(TimelineTest, FilesWithoutAUsableTimeline) {
    EXPECT_EQ(engine::Timeline::createFromFile("scenes/nowhere.csb"), nullptr);
    EXPECT_EQ(engine::Timeline::createFromFile("scenes/not_json.csb"), nullptr);
    // One line for each file that fails, the absent one and the one that can't be parsed.
    EXPECT_EQ(logLines(), 2u);

    clearTrace();
    // A readable file without animations still gives a timeline, so callers get an object whose
    // play() logs and does nothing more.
    const auto none = engine::Timeline::createFromFile("scenes/hand.csb");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->data().animations.empty());
    EXPECT_DOUBLE_EQ(none->data().frameRate, 60);
    none->play("anything", false);
    EXPECT_EQ(logLines(), 1u);
}

TEST_F(TimelineTest, BrokenPartsOfATimelineAreLeftOutEveryTime) {
    // Loaded twice, so that a second load reports the broken parts again and gives the same
    // result.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        clearTrace();
        const auto timeline = engine::Timeline::createFromFile("scenes/bad_timeline.csb");
        ASSERT_NE(timeline, nullptr);
        // the frame rate, three animations, two tracks
        EXPECT_EQ(logLines(), 6u);
        EXPECT_DOUBLE_EQ(timeline->data().frameRate, 60);
        EXPECT_TRUE(timeline->hasAnimation("ok"));
        EXPECT_FALSE(timeline->hasAnimation("backwards"));
        EXPECT_EQ(timeline->data().tracks.size(), 1u);
    }
}

TEST_F(TimelineTest, ANestedFilesTimelineAnimatesTheNodeThatHoldsItsTree) {
    auto main = engine::loadSceneFile("scenes/main.csb");
    ASSERT_NE(main, nullptr);
    Node* girl = main->childByName("Girl");
    addToScene(main);
    auto hero = engine::Timeline::createFromFile("scenes/hero.csb");
    // The timeline runs on the node that holds the nested tree, and its paths are looked up from
    // there: "arm" is a child of Girl.
    girl->runAction(hero);
    hero->play("wave", false);
    EXPECT_NE(traceWith({"\"ev\":\"anim\"", "\"node\":\"Girl\"", "\"name\":\"wave\""}).size(), 0u);
    frames(15);
    EXPECT_FLOAT_EQ(girl->childByName("arm")->rotation(), 30);
    frames(15);
    EXPECT_FLOAT_EQ(girl->childByName("arm")->rotation(), 60);
    EXPECT_FALSE(hero->isPlaying());
}

}  // namespace
