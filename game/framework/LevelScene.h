#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "game/chain/SceneParts.h"
#include "game/chain/loadAd.h"
#include "game/framework/LevelValues.h"
#include "game/pieces/Armed.h"
#include "game/pieces/LevelServices.h"
#include "game/pieces/LevelStep.h"
#include "game/pieces/ToolTray.h"

namespace engine {
class ParticleSystem;
class PhysicsWorld;
class Sprite;
class Timeline;
class Touch;
}  // namespace engine

// The two points of a touch: P in the level layer's space, G in GL
// coordinates. They differ only while the layer is squeezed for a banner.
struct TouchPoints {
    engine::Vec2 layer;
    engine::Vec2 gl;
};

// How a timeline animation plays.
enum class Repeat { Once, Loop };

// The shape the six levels share: a physics scene with one level layer that
// loads the level's scene files, builds the tool tray, hand pointer,
// particles, story card and completion card, plays the story intro, runs
// the tray's tools from pick to drop, and ends on the completion card,
// whose okay button, like the home button, leads back to level selection.
// A level derives from it through LevelSceneOf, gives its LevelValues and
// its tray table, and fills in the hooks with its steps.
//
// Every lookup of a child or animation may come back empty; the scene
// helpers take null and then do nothing, so a scene file that lacks a name
// shows less but never stops the level.
class LevelScene : public loadAd, public LevelServices {
public:
    // A scene with a physics world holding one new layer of the level.
    template <class Level>
    static std::shared_ptr<engine::Scene> createSceneOf();
    // A new level layer built on `world`, or null when the engine cannot
    // set a layer up.
    template <class Level>
    static std::shared_ptr<Level> createLevel(engine::PhysicsWorld* world);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // Everything the level accepts at this moment, in the order a touch
    // down tests it: the story card's close button, the okay button, the
    // tray's tools and the level's own pieces.
    ArmedTargets armedTargets() const;

    // The next level opens in level selection: "Unlock" + `level` is set.
    static void unlockLevel(int level);

protected:
    explicit LevelScene(LevelValues values);

    // Keeps the world and adds the edge box around the visible area.
    void setPhyWorld(engine::PhysicsWorld* world);
    // The home and sound buttons, markers, hand pointer, particles, frame
    // picture and completion card; the last step of creation.
    void LoadButton();
    // The completion card comes in; from its third callback the okay button
    // answers.
    void ExplosionParticalPlay();

    // --- what the pieces use, and the level's steps with them
    void playSound(const char* file) override;
    void showHand() override;
    void hideHand() override;
    void startDragTrail(engine::Vec2 from) override;
    void stopDragTrail() override;
    void followFinger(engine::Node* node, engine::Vec2 finger) override;
    void startPulse(engine::Node* node) override;
    void endPulse(engine::Node* node) override;
    // Runs the steps on this layer. The callbacks may capture `this`: they
    // are actions of this layer, so the home and okay buttons, which stop
    // the layer's actions, and the layer's end cancel every pending one.
    void runSteps(const std::vector<LevelStep>& steps) override;
    double now() const override;

    // --- shared step pieces
    void playHandPath(int path, bool loop);
    // The row, with "roundstar" shown while its tool is held: the syringes.
    TrayTool starredWhileHeld(TrayTool row);
    void restartBurst();
    // The patient's face: the expression timeline stops, shows
    // `pauseFrame` when one is given, then plays `name`.
    void changeExpression(std::string_view name, Repeat repeat = Repeat::Loop,
                          std::optional<int> pauseFrame = std::nullopt);

    // --- hooks, each called at one place of the shared shape

    // Creation, before anything is built: the pictures the level's own code
    // will ask for while it is created, so they are decoded in the same
    // pass as the scene files' pictures.
    virtual void listOwnPictures(std::vector<std::string>&) const {}
    // Creation, after the tray, zones and items were found and before the
    // story card: the level's own children, close-ups, timelines and pieces.
    virtual void setUpLevel() {}
    // Creation, right after setUpLevel: one row for each tool the tray
    // drags, rubs or opens a panel with.
    virtual std::vector<TrayTool> trayTools() { return {}; }
    // LoadButton, after the sound button: "roundstar" and, in a level with
    // one, the tool marker; a level with other highlights finds them here.
    virtual void findHighlights();
    // Callback A of the story intro, after the close button came in: offers
    // the first step. By default the marker shows and tool 0 is offered.
    virtual void offerFirstStep();
    // Further lines of the intro script, after callback B closed the card.
    virtual void appendIntroSteps(std::vector<LevelStep>& script) { (void)script; }
    // Touch down, after the home, okay and story buttons and before the
    // touch spark: the level's own buttons that answer like them.
    virtual void testLevelButtons(const TouchPoints& at) { (void)at; }
    // Touch down, after the spark and the tray: the level's tests in its
    // order; the answer claims the touch.
    virtual bool levelTouchDown(const TouchPoints& at) = 0;
    // Touch move, after the tray: the level's own drags.
    virtual void levelTouchMoved(const TouchPoints& at) { (void)at; }
    // Touch up or cancel, after the tray: the level's own drags.
    virtual void levelTouchEnded(const TouchPoints& at) { (void)at; }
    // What the level's own pieces accept now, in the order levelTouchDown tests them.
    virtual void listArmed(ArmedTargets& out) const { (void)out; }

    // --- what the levels find their steps on
    engine::Node* sceneFile = nullptr;  // the main scene file's root
    std::shared_ptr<engine::Timeline> sceneTimeline;
    ToolTray tray;
    std::vector<engine::Node*> targetZones;  // "dummy" + k
    std::vector<engine::Node*> items;        // "item" + k
    engine::Node* roundStar = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::ParticleSystem* touchSpark = nullptr;
    engine::Sprite* framePicture = nullptr;

private:
    bool initLevel(engine::PhysicsWorld* world);
    void preloadPictures() const;
    std::string storyPicture() const;  // "Story/<n>.png"
    std::string tickPicture() const;   // "tick/<n>.png"
    void listen();
    void loadMainScene();
    void loadPatient();
    void findTray();
    void loadStoryCard();
    void addHomeButton();
    void loadHandPointer();
    void addParticles();
    void addFramePicture();
    void loadCompletionCard();
    void playStoryIntro();

    bool onTouchBegan(engine::Touch& touch);
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);
    TouchPoints pointsOf(const engine::Touch& touch) const;
    void testHomeButton(engine::Vec2 finger);
    void testOkayButton(engine::Vec2 screenPoint);
    void testStoryClose(engine::Vec2 finger);
    void leaveForLevelSelection();
    void remarkIfNothingHappened(engine::Vec2 screenPoint) const;

    const LevelValues values;
    engine::PhysicsWorld* physicsWorld = nullptr;
    engine::Node* exitDialog = nullptr;
    engine::Node* patient = nullptr;
    std::shared_ptr<engine::Timeline> breathingTimeline;
    std::shared_ptr<engine::Timeline> expressionTimeline;
    engine::Node* toolMarker = nullptr;
    engine::Node* handPointer = nullptr;  // "HandPointerBg"
    std::shared_ptr<engine::Timeline> handTimeline;
    std::shared_ptr<engine::Timeline> handTapTimeline;  // "HandPointer.csb" on "HandPointer"
    engine::ParticleSystem* explosionBurst = nullptr;
    engine::ParticleSystem* dragTrail = nullptr;
    engine::Node* storyCard = nullptr;
    std::shared_ptr<engine::Timeline> storyTimeline;
    engine::Node* storyClose = nullptr;  // "cross"
    bool storyOpen = false;
    engine::Node* completionCard = nullptr;
    std::shared_ptr<engine::Timeline> completionTimeline;
    engine::Node* completionBackground = nullptr;    // "bg"
    engine::Node* okButton = nullptr;                // "okbtn"
    engine::ParticleSystem* endParticles = nullptr;  // "EndPar"
    std::array<engine::ParticleSystem*, 5> stars{};  // "Star1".."Star5"
    bool okArmed = false;
    // The script's pending callbacks, in game time, so a touch that came
    // too early can say how long the level still plays on by itself.
    std::vector<double> stepTimes_;
    // What was armed when the current touch began.
    std::string armedAtTouch_;
};

// The base of each level's class, given the class itself: it gives the
// level its two static constructors, `createScene()` and `create(world)`.
template <class Level>
class LevelSceneOf : public LevelScene {
public:
    // A scene with a physics world holding one new layer of the level.
    static std::shared_ptr<engine::Scene> createScene() { return createSceneOf<Level>(); }
    // A new level layer built on `world`, or null when the engine cannot
    // set a layer up.
    static std::shared_ptr<Level> create(engine::PhysicsWorld* world) { return createLevel<Level>(world); }

protected:
    using LevelScene::LevelScene;
};

template <class Level>
std::shared_ptr<engine::Scene> LevelScene::createSceneOf() {
    auto scene = engine::Scene::createWithPhysics();
    if (auto layer = Level::create(scene->physicsWorld())) scene->addChild(layer);
    return scene;
}

template <class Level>
std::shared_ptr<Level> LevelScene::createLevel(engine::PhysicsWorld* world) {
    auto layer = std::make_shared<Level>();
    if (!layer->initLevel(world)) return nullptr;
    return layer;
}
