#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "game/chain/loadAd.h"
#include "game/framework/LevelStep.h"
#include "game/framework/LevelValues.h"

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

// How a dragged node meets its target zone.
enum class ZoneTest {
    Point,    // the zone's box contains the finger
    Overlap,  // the dragged node's box meets the zone's box
};

// Whether a drag that reached its zone stops the drag trail; where it runs
// on, the touch up stops it.
enum class TrailOnHit { Stops, RunsOn };

// How a timeline animation plays.
enum class Repeat { Once, Loop };

// The shape the six levels share: a physics scene with one level layer that
// loads the level's scene files, builds the tool tray, hand pointer,
// particles, story card and completion card, plays the story intro, lets
// tools be picked, dragged and returned, and ends on the completion card,
// whose okay button, like the home button, leads back to level selection.
// A level derives from it through LevelSceneOf, gives its LevelValues, and
// fills in the hooks.
//
// Every lookup of a child or animation may come back empty; the helpers
// below take null and then do nothing, so a scene file that lacks a name
// shows less but never stops the level.
class LevelScene : public loadAd {
public:
    // A scene with a physics world holding one new layer of the level.
    template <class Level>
    static std::shared_ptr<engine::Scene> createSceneOf();
    // A new level layer built on `world`, or null when the engine cannot
    // set a layer up.
    template <class Level>
    static std::shared_ptr<Level> createLevel(engine::PhysicsWorld* world);

    // Keeps the world and adds the edge box around the visible area.
    void setPhyWorld(engine::PhysicsWorld* world);
    // The home and sound buttons, markers, hand pointer, particles, frame
    // picture and completion card; the last step of creation.
    void LoadButton();
    // The completion card comes in; from its third callback the okay button
    // answers.
    void ExplosionParticalPlay();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // --- the script, and the pieces every level builds its steps from;
    // public so that the piece classes beside this one can use them too

    // From a drop outside the zone to the dropped thing's highlight.
    static constexpr double kReturnHighlightDelay = 0.5;

    // Runs the steps on this layer. The callbacks may capture `this`: they
    // are actions of this layer, so the home and okay buttons, which stop
    // the layer's actions, and the layer's end cancel every pending one.
    void runSteps(const std::vector<LevelStep>& steps);

    // --- shared step pieces

    // The next tool: the marker moves onto its button and shows, its
    // highlight loops, and it may be picked.
    void offerTool(int tool);
    // The first enabled tool under `finger` is picked. True when a drag
    // began (the touch is then answered); a panel tool opens its panel and
    // the touch goes on.
    bool pickTrayTool(engine::Vec2 finger);
    // A drag reached its zone: the tool's flags clear and the hand hides.
    void finishToolDrag(int tool, TrailOnHit trail);
    void sendToolHome(int tool);
    void playHandPath(int path, bool loop);
    void showHand();
    void hideHand();
    void restartBurst();
    // Moves the drag trail to `from` and restarts it.
    void startDragTrail(engine::Vec2 from);
    void stopDragTrail();
    // A dragged node and the drag trail go to the finger.
    void followFinger(engine::Node* node, engine::Vec2 finger);
    // The patient's face: the expression timeline stops, shows
    // `pauseFrame` when one is given, then plays `name`.
    void changeExpression(std::string_view name, Repeat repeat = Repeat::Loop,
                          std::optional<int> pauseFrame = std::nullopt);
    // The next level opens in level selection: "Unlock" + `level` is set.
    static void unlockLevel(int level);

    // --- null-safe pieces

    static bool zoneHit(const engine::Node* dragged, const engine::Node* zone, ZoneTest test,
                        engine::Vec2 finger);
    static bool contains(const engine::Node* node, engine::Vec2 pointInParent);
    static void show(engine::Node* node);
    static void hide(engine::Node* node);
    static bool isShown(const engine::Node* node);
    static void place(engine::Node* node, engine::Vec2 position);
    static engine::Vec2 positionOf(const engine::Node* node);
    static void setPicture(engine::Node* sprite, const std::string& file);
    static void play(const std::shared_ptr<engine::Timeline>& timeline, std::string_view animation,
                     bool loop);
    // Stops the timeline where it is and shows `frame`.
    static void stopAndPause(const std::shared_ptr<engine::Timeline>& timeline, int frame);
    static void stopPlayback(const std::shared_ptr<engine::Timeline>& timeline);
    static void restart(engine::ParticleSystem* particles);
    static void quiet(engine::ParticleSystem* particles);
    // A child by name, of the class asked for; null when there is none.
    template <class NodeClass = engine::Node>
    static NodeClass* child(const engine::Node* parent, std::string_view name);
    // A new timeline of `file` run on `node` (none without a node), paused
    // at frame 0.
    static std::shared_ptr<engine::Timeline> pausedTimeline(engine::Node* node, std::string_view file);
    // `prefix` followed by `number` in decimal digits: "btn" + 3 is "btn3".
    static std::string composed(std::string_view prefix, int number, std::string_view suffix = {});

protected:
    explicit LevelScene(LevelValues values);

    // --- hooks, each called at one place of the shared shape

    // Creation, after the tray, zones and items were found and before the
    // story card: the level's own children, close-ups and timelines.
    virtual void setUpLevel() {}
    // LoadButton, after the sound button: "roundstar" and, in a level with
    // one, the tool marker.
    virtual void findMarkers();
    // Callback A of the story intro, after the close button came in: offers
    // the first step. By default the marker shows and tool 0 is offered.
    virtual void offerFirstStep();
    // Further lines of the intro script, after callback B closed the card.
    virtual void appendIntroSteps(std::vector<LevelStep>& script) { (void)script; }
    // Touch down, after the story close button and before the touch spark.
    virtual void testBeforeSpark(const TouchPoints& at) { (void)at; }
    // Touch down, after the spark: the level's tests in its order; the
    // answer claims the touch. Levels with a tray call pickTrayTool here.
    virtual bool levelTouchDown(const TouchPoints& at) = 0;
    // A tray tool that opens a panel instead of being dragged.
    virtual bool isPanelTool(int tool) const {
        (void)tool;
        return false;
    }
    // Called once its pose shows; the touch then goes on to later tests.
    virtual void openPanel(int tool) { (void)tool; }
    // A dragged tool was picked: the level's extras, before the hand shows.
    virtual void onToolPicked(int tool) { (void)tool; }
    // A dragged tool followed the finger to `finger`: test its zone here.
    virtual void onToolDragged(int tool, engine::Vec2 finger) {
        (void)tool;
        (void)finger;
    }
    // Touch move, after the tray tools: secondary drags.
    virtual void levelTouchMoved(const TouchPoints& at) { (void)at; }
    // A tool released outside its zone is about to go home.
    virtual void onToolReturned(int tool) { (void)tool; }
    // Touch up or cancel, after the tray tool: secondary drags.
    virtual void levelTouchEnded(const TouchPoints& at) { (void)at; }

    const LevelValues values;

    // --- fields of the shared shape
    engine::PhysicsWorld* physicsWorld = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Node* exitDialog = nullptr;
    engine::Node* sceneFile = nullptr;  // the main scene file's root
    std::shared_ptr<engine::Timeline> sceneTimeline;
    engine::Node* patient = nullptr;
    std::shared_ptr<engine::Timeline> breathingTimeline;
    std::shared_ptr<engine::Timeline> expressionTimeline;
    std::vector<engine::Node*> toolButtons;
    std::vector<bool> toolEnabled;
    std::vector<bool> toolDragging;
    std::vector<engine::Vec2> toolHome;
    int selectedTool = 0;
    std::vector<int> poseFrames;
    std::vector<engine::Node*> targetZones;
    std::vector<engine::Node*> items;
    engine::Node* toolMarker = nullptr;
    engine::Node* roundStar = nullptr;
    engine::Node* handPointer = nullptr;  // "HandPointerBg"
    std::shared_ptr<engine::Timeline> handTimeline;
    std::shared_ptr<engine::Timeline> handTapTimeline;  // "HandPointer.csb" on "HandPointer"
    engine::ParticleSystem* explosionBurst = nullptr;
    engine::ParticleSystem* touchSpark = nullptr;
    engine::ParticleSystem* dragTrail = nullptr;
    engine::Sprite* framePicture = nullptr;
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

private:
    bool initLevel(engine::PhysicsWorld* world);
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
    void returnDraggedTool();
    void leaveForLevelSelection();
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

template <class NodeClass>
NodeClass* LevelScene::child(const engine::Node* parent, std::string_view name) {
    return parent ? dynamic_cast<NodeClass*>(parent->childByName(name)) : nullptr;
}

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
