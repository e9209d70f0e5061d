/*
 * Drives a director without a window, frame by frame, and checks its scene changes, fades,
 * touches, clock, address opening and screen captures. Scenes log their lifecycle callbacks into
 * one list, and the trace supplies the times. Many tests turn on when a request takes effect: a
 * replacement or a capture is only noted when asked for and carried out on a later frame, so tests
 * look both before and after stepping. CaptureTest builds on the same fixture and reads the
 * written PNG files back.
 */
#include "engine/director/director.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/basic_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/scene/layer.h"
#include "tests/support/headless_engine.h"

namespace {

using Calls = std::vector<std::string>;

// Writes each lifecycle callback it gets into a shared log, as "<name>:<callback>".
class RecordingScene : public engine::Scene {
public:
    RecordingScene(std::string name, Calls& calls) : name_(std::move(name)), calls_(calls) {}
    void onEnter() override {
        // The base class runs first in each override, so an entry in the log means that the
        // scene's own work for that callback is done.
        Scene::onEnter();
        calls_.push_back(name_ + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        calls_.push_back(name_ + ":entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        calls_.push_back(name_ + ":exitStart");
    }
    void onExit() override {
        Scene::onExit();
        calls_.push_back(name_ + ":exit");
    }

private:
    std::string name_;
    // A reference to the test's list, which must outlive each scene that writes to it.
    Calls& calls_;
};

class DirectorTest : public testsupport::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        setUpView();
    }
    void setUpView() {
        auto view = engine::View::create("thisGame", {1280, 720});
        view->setDesignResolution({960, 640}, engine::ResolutionPolicy::ExactFit);
        director().setView(view);
        // The expected counts and times below rest on this interval: 0.5 s is 15 frames.
        director().setAnimationInterval(1.0 / 30);
    }

    // A scene holding one layer named like the scene, as the game's screens do.
    std::shared_ptr<RecordingScene> scene(const std::string& name) {
        auto made = std::make_shared<RecordingScene>(name, calls);
        auto layer = engine::Layer::create();
        layer->setName(name);
        made->addChild(layer);
        return made;
    }
    static engine::Node* layerOf(const std::shared_ptr<RecordingScene>& s) {
        // The layer stays owned by its scene, so the pointer must not be used once the scene is
        // gone. Take it before handing the scene over.
        return s->children().front().get();
    }

    // Runs `a`, then asks for `b` and lets the fade start.
    void startFade(std::shared_ptr<RecordingScene> a, std::shared_ptr<RecordingScene> b) {
        director().runWithScene(std::move(a));
        director().replaceScene(std::move(b), 0.5);
        // The replacement begins on the frame after the request, so without this step no fade
        // would be under way.
        director().advanceFrames(1);
        // Drops the entries made so far, so that a test sees only what follows the start of the
        // fade.
        calls.clear();
    }

    Calls calls;
};

TEST_F(DirectorTest, FirstSceneEntersAndFinishesItsTransitionAtOnce) {
    director().runWithScene(scene("Policy"));
    // Both callbacks are there before any frame has been stepped: with no old scene there is
    // nothing to fade from.
    EXPECT_EQ(calls, (Calls{"Policy:enter", "Policy:entered"}));
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(traceWith({R"("ev":"scene")"}),
              std::vector<std::string>{R"({"t":0.000,"ev":"scene","name":"Policy"})"});
    EXPECT_EQ(traceWith({R"("ev":"entered")"}),
              std::vector<std::string>{R"({"t":0.000,"ev":"entered","name":"Policy"})"});
}

TEST_F(DirectorTest, ReplacingEntersTheNewSceneThenFadesThenExitsTheOld) {
    director().runWithScene(scene("Old"));
    auto incoming = scene("New");
    // A weak pointer, so that the test does not itself keep the old scene alive and can see the
    // director let go of it.
    std::weak_ptr<RecordingScene> outgoing =
        std::static_pointer_cast<RecordingScene>(director().runningScene()->shared_from_this());
    calls.clear();

    director().replaceScene(incoming, 0.5);
    EXPECT_TRUE(calls.empty()) << "a replacement waits for the next frame";
    director().advanceFrames(1);
    EXPECT_EQ(calls, (Calls{"New:enter"}));
    EXPECT_TRUE(director().isInTransition());
    // The old scene stays the running one until the fade ends, although the new one has already
    // entered.
    EXPECT_EQ(director().runningScene(), outgoing.lock().get());

    // One frame has been stepped already, so this makes 14 of the fade's 15. The next one ends it.
    director().advanceFrames(13);
    EXPECT_EQ(calls, (Calls{"New:enter"}));
    director().advanceFrames(1);
    // The old scene has left completely before the new one is told that its transition is over.
    EXPECT_EQ(calls, (Calls{"New:enter", "Old:exitStart", "Old:exit", "New:entered"}));
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().runningScene(), incoming.get());
    EXPECT_TRUE(outgoing.expired()) << "the old scene is released when it exits";
    EXPECT_EQ(traceWith({R"("name":"New")"}),
              (std::vector<std::string>{R"({"t":0.000,"ev":"scene","name":"New"})",
                                        R"({"t":0.500,"ev":"entered","name":"New"})"}));
}

TEST_F(DirectorTest, ReplacementAskedForInAnActionStartsOnTheNextFrameAtTheTimeAsked) {
    auto first = scene("Policy");
    layerOf(first)->runAction(engine::Sequence::create(
        {engine::Delay::create(0.4),
         engine::CallFunc::create([this] { director().replaceScene(scene("Splash")); })}));
    director().runWithScene(first);
    // Gives up the test's own reference and leaves the scene to the director.
    first.reset();

    // 12 frames, the last of which runs the callback. The new scene enters on frame 13, yet its
    // trace line carries 0.400, the time of the request, and the fade is counted from there to
    // 0.900.
    director().advanceSeconds(0.4);
    EXPECT_EQ(calls, (Calls{"Policy:enter", "Policy:entered"}));
    director().advanceFrames(1);
    EXPECT_EQ(calls.back(), "Splash:enter");
    EXPECT_EQ(traceWith({R"("ev":"scene","name":"Splash")"}),
              std::vector<std::string>{R"({"t":0.400,"ev":"scene","name":"Splash"})"});
    director().advanceSeconds(0.5);
    EXPECT_EQ(traceWith({R"("ev":"entered","name":"Splash")"}),
              std::vector<std::string>{R"({"t":0.900,"ev":"entered","name":"Splash"})"});
}

TEST_F(DirectorTest, SecondRequestBeforeTheNextFrameReplacesThePendingOne) {
    director().runWithScene(scene("A"));
    auto skipped = scene("B");
    std::weak_ptr<RecordingScene> skippedAlive = skipped;
    // Moved in, so the test keeps no reference. The expired weak pointer at the end then shows
    // that the director dropped the scene, which never got a callback.
    director().replaceScene(std::move(skipped));
    director().replaceScene(scene("C"));
    director().advanceSeconds(1);
    EXPECT_EQ(calls, (Calls{"A:enter", "A:entered", "C:enter", "A:exitStart", "A:exit", "C:entered"}));
    EXPECT_TRUE(skippedAlive.expired());
}

TEST_F(DirectorTest, RequestDuringAFadeWaitsForItsEnd) {
    startFade(scene("A"), scene("B"));
    director().replaceScene(scene("C"));
    // Long enough for the rest of the first fade and the whole of the second. C may enter only
    // after A has left and B has finished its transition.
    director().advanceSeconds(1.5);
    EXPECT_EQ(calls,
              (Calls{"A:exitStart", "A:exit", "B:entered", "C:enter", "B:exitStart", "B:exit", "C:entered"}));
}

TEST_F(DirectorTest, TouchesDuringAFadeAreDroppedNotQueued) {
    auto a = scene("A");
    auto b = scene("B");
    Calls touches;
    for (const auto& [s, name] : {std::pair{a, "A"}, std::pair{b, "B"}}) {
        auto listener = std::make_shared<engine::TouchListener>();
        listener->onBegan = [&touches, who = std::string(name)](engine::Touch&) {
            touches.push_back(who + ":began");
            // Claims the touch. A listener that returned false here would not be told of its end.
            return true;
        };
        listener->onEnded = [&touches, who = std::string(name)](engine::Touch&) {
            touches.push_back(who + ":ended");
        };
        director().events().addTouchListener(listener, layerOf(s));
    }
    auto& events = director().events();
    // Passes copies, so both scenes outlive the fade in the test's hands. A's silence at the end
    // is therefore due to its having left the stage, not to its having been destroyed.
    startFade(a, b);

    events.dispatchTouch(engine::TouchPhase::Began, 1, {10, 10});
    director().advanceSeconds(0.5);
    ASSERT_FALSE(director().isInTransition());
    // The finger went down during the fade and comes up after it. As no listener saw the touch
    // begin, none may hear that it ended.
    events.dispatchTouch(engine::TouchPhase::Ended, 1, {10, 10});
    EXPECT_TRUE(touches.empty());

    events.dispatchTouch(engine::TouchPhase::Began, 2, {10, 10});
    events.dispatchTouch(engine::TouchPhase::Ended, 2, {10, 10});
    EXPECT_EQ(touches, (Calls{"B:began", "B:ended"}));
}

TEST_F(DirectorTest, FadeCoverDarkensToTheMiddleThenClears) {
    startFade(scene("A"), scene("B"));
    // The frame that started the fade is over by now, so its cover is the first sample.
    std::vector<float> covers{director().fadeCover()};
    while (director().isInTransition()) {
        director().advanceFrames(1);
        covers.push_back(director().fadeCover());
    }
    // Picks the first of equal maxima.
    const auto darkest = std::max_element(covers.begin(), covers.end());
    EXPECT_GT(*darkest, 0.9f);
    EXPECT_TRUE(std::is_sorted(covers.begin(), darkest + 1));
    // Walks backwards from the end as far as the darkest sample, which is included, so a falling
    // second half reads as rising. Covers of 0, 0.5, 1, 0.5, 0 give 0, 0.5, 1 in both checks.
    EXPECT_TRUE(std::is_sorted(covers.rbegin(), std::make_reverse_iterator(darkest)));
    EXPECT_EQ(covers.back(), 0.0f);
}

TEST_F(DirectorTest, StoppedLoopNeitherAdvancesTimeNorStepsActions) {
    auto s = scene("A");
    int fired = 0;
    layerOf(s)->runAction(engine::Sequence::create(
        {engine::Delay::create(0.1), engine::CallFunc::create([&fired] { ++fired; })}));
    director().runWithScene(s);

    director().stopAnimation();
    director().advanceSeconds(1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(director().frameCount(), 0);
    EXPECT_EQ(director().time(), 0);

    director().startAnimation();
    // Three frames, exactly the action's delay. The callback fires only if the stopped second
    // counted neither for nor against it.
    director().advanceSeconds(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(director().frameCount(), 3);
    EXPECT_NEAR(director().time(), 0.1, 1e-9);
}

TEST_F(DirectorTest, AdvancesSecondsInWholeFramesRoundedUp) {
    const struct {
        double seconds;
        long frames;
    } cases[] = {{1.0, 30}, {0.5, 15}, {1.0 / 30, 1}, {0.01, 1}, {0.034, 2}, {0, 0}, {-1, 0}, {6.6, 198}};
    for (const auto& c : cases) {
        const long before = director().frameCount();
        director().advanceSeconds(c.seconds);
        EXPECT_EQ(director().frameCount() - before, c.frames) << c.seconds << " s";
    }
}

TEST_F(DirectorTest, ResetEndsRunningAndEnteringScenesWhileServicesStillExist) {
    auto a = scene("A");
    auto b = scene("B");
    std::weak_ptr<RecordingScene> aAlive = a, bAlive = b;
    auto listener = std::make_shared<engine::TouchListener>();
    // Has to come before `b` is moved away, since layerOf reads the scene.
    director().events().addTouchListener(listener, layerOf(b));
    startFade(std::move(a), std::move(b));

    restartEngine();
    // Both scenes are on stage during a fade, so both must exit. The fade is cut off and not
    // completed, hence no "exitStart" and no "entered".
    EXPECT_EQ(calls, (Calls{"A:exit", "B:exit"}));
    EXPECT_TRUE(aAlive.expired());
    EXPECT_TRUE(bAlive.expired());
    EXPECT_EQ(director().events().listenerCount(), 0u);
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_EQ(director().view(), nullptr);
    EXPECT_EQ(director().frameCount(), 0);
}

// An observer set by the last game (or test) would be called with a
// dangling capture by the next one.
TEST_F(DirectorTest, ResetForgetsTheTouchObserver) {
    int heard = 0;
    director().events().setTouchObserver([&heard](engine::TouchPhase, engine::Vec2) { ++heard; });
    restartEngine();
    // With a scene running again the touch has somewhere to go, so an observer that had been kept
    // would count it.
    director().runWithScene(scene("A"));
    director().events().dispatchTouch(engine::TouchPhase::Began, 1, {10, 10});
    EXPECT_EQ(heard, 0);
}

class RecordingOpener : public engine::UrlOpener {
public:
    // Gives the same fixed answer to each call, so a test can tell that the director passes the
    // opener's result on.
    explicit RecordingOpener(bool answer) : answer_(answer) {}
    bool open(const std::string& url) override {
        opened.push_back(url);
        return answer_;
    }
    std::vector<std::string> opened;

private:
    bool answer_;
};

TEST_F(DirectorTest, OpeningAnAddressIsTracedThenHandedToTheOpener) {
    const std::string url = "market://search?q=pub:Zindrel";
    // With no opener set the call fails, but the address is still traced, and one log line goes
    // with it.
    EXPECT_FALSE(director().openUrl(url)) << "no opener";
    EXPECT_EQ(traceWith({R"("ev":"url")"}),
              std::vector<std::string>{R"({"t":0.000,"ev":"url","url":"market://search?q=pub:Zindrel"})"});
    EXPECT_EQ(traceWith({R"("ev":"log")"}).size(), 1u);

    for (const bool answer : {true, false}) {
        // A new opener for each answer, so its list holds just the one address.
        auto opener = std::make_shared<RecordingOpener>(answer);
        director().setUrlOpener(opener);
        EXPECT_EQ(director().openUrl(url), answer);
        EXPECT_EQ(opener->opened, std::vector<std::string>{url});
    }
}

// Capture draws through the offscreen renderer into the frame's pixels.
class CaptureTest : public DirectorTest {
protected:
    struct Done {
        // A count and not a flag, so that a second callback for one capture would show.
        int calls = 0;
        bool ok = false;
        std::string path;
    };
    std::function<void(bool, const std::string&)> recordInto(Done& done) {
        // Holds `done` by reference, so `done` must still exist on the frame that makes the
        // capture.
        return [&done](bool ok, const std::string& path) {
            ++done.calls;
            done.ok = ok;
            done.path = path;
        };
    }
    // Width and height from a PNG's header; zero when it is not one.
    static std::pair<int, int> pngSize(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        // 24 bytes reach to the end of the height: an 8-byte signature, the first chunk's length
        // and type, then width and height. A shorter or absent file fails the read and gives {0,
        // 0}.
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
        auto word = [&](int at) {
            // PNG stores numbers with the highest byte first. The bytes 0, 0, 5, 0 give 5 * 256 =
            // 1280.
            return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
        };
        return {word(16), word(20)};
    }
};

TEST_F(CaptureTest, WritesTheNextFrameAndCallsBackOnceWithThePath) {
    director().runWithScene(scene("A"));
    const std::string path = (writable() / "GalleryImageName.png").string();
    Done done;
    director().captureScreen(path, recordInto(done));
    EXPECT_EQ(done.calls, 0) << "not before a frame is drawn";

    // The first of the three frames makes the capture, as the time 0.033 in the trace shows. The
    // other two must not call back again.
    director().advanceFrames(3);
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(done.ok);
    EXPECT_EQ(done.path, path);
    // The picture has the size of the view, not that of the 960 by 640 design resolution.
    EXPECT_EQ(pngSize(path), std::make_pair(1280, 720));
    EXPECT_EQ(traceWith({R"("ev":"capture")"}),
              std::vector<std::string>{R"({"t":0.033,"ev":"capture","path":")" + path + R"(","ok":true})"});
}

// The photo's name in the writable folder is known to anyone; a link
// planted there, or where the picture is first written, points elsewhere.
TEST_F(CaptureTest, ALinkPlantedWhereThePhotoGoesIsReplacedNeverWrittenThrough) {
    director().runWithScene(scene("A"));
    const std::filesystem::path photo = writable() / "GalleryImageName.png";
    const std::filesystem::path outside = writable() / "elsewhere" / "precious.txt";
    std::filesystem::create_directories(outside.parent_path());
    for (const auto& planted : {photo, std::filesystem::path(photo.string() + ".tmp")}) {
        SCOPED_TRACE(planted);
        // Clears the photo of the round before, so that the checks below see one written in this
        // round.
        std::filesystem::remove(photo);
        std::ofstream(outside) << "precious";
        std::filesystem::create_symlink(outside, planted);
        Done done;
        director().captureScreen(photo.string(), recordInto(done));
        director().advanceFrames(1);
        EXPECT_TRUE(done.ok);
        std::ifstream kept(outside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "precious");
        EXPECT_FALSE(std::filesystem::is_symlink(photo));
        EXPECT_EQ(pngSize(photo), std::make_pair(1280, 720));
        // symlink_status looks at the link itself and does not follow it, so a link left under the
        // temporary name would be found.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(photo.string() + ".tmp")));
    }
}

TEST_F(CaptureTest, UnwritablePathReportsFailure) {
    // The folder is never created, so the file cannot be written there. The callback must still
    // come, once, with `ok` false.
    const std::string path = (writable() / "no-such-folder" / "shot.png").string();
    Done done;
    director().captureScreen(path, recordInto(done));
    director().advanceFrames(1);
    EXPECT_EQ(done.calls, 1);
    EXPECT_FALSE(done.ok);
    EXPECT_EQ(traceWith({R"("ev":"capture")", R"("ok":false)"}).size(), 1u);
}

TEST_F(CaptureTest, CaptureAskedForFromItsCallbackWaitsForTheNextFrame) {
    director().runWithScene(scene("A"));
    Done second;
    director().captureScreen((writable() / "first.png").string(), [&](bool, const std::string&) {
        // Asked for while the first capture is being finished. Were it served on the same frame, a
        // callback that always asks again would never let that frame end.
        director().captureScreen((writable() / "second.png").string(), recordInto(second));
    });
    director().advanceFrames(1);
    EXPECT_EQ(second.calls, 0);
    director().advanceFrames(1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(second.ok);
}

TEST_F(CaptureTest, RenderFrameCapturesWhileTheLoopIsStopped) {
    director().runWithScene(scene("A"));
    director().stopAnimation();
    Done done;
    director().captureScreen((writable() / "shot.png").string(), recordInto(done));
    // With the loop stopped this steps no frame, and the request must stay pending and not be lost
    // or answered.
    director().advanceFrames(1);
    EXPECT_EQ(done.calls, 0);
    // Draws one frame although the loop is stopped, which is enough to serve the capture.
    director().renderFrame();
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(done.ok);
}

}  // namespace
