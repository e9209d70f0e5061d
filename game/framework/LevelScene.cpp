/*
 * Builds and runs one playable level from its LevelValues. initLevel loads the pictures, scene
 * file, tools and cards; once the entering transition ends, a timed script shows the story card
 * and offers the first tool. A touch passes the gate, then the fixed buttons, then the tool tray,
 * and reaches the level's own hooks if no tool was picked. The completion card arms the okay
 * button, which leads back to level selection. Timed work runs as actions of this layer through
 * runSteps, so stopAllActions cancels whatever is pending.
 */
#include "game/framework/LevelScene.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/actions/composite_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/editor/scene_file.h"
#include "engine/editor/timeline.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/touch.h"
#include "engine/physics/physics.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/chain/exitMenu.h"
#include "game/screens/GamePlaySceneSelection.h"

using namespace sceneparts;

namespace {

const engine::Vec2 kScreenCentre{480, 320};
constexpr float kEdgeBorder = 3;
// The completion card's three beats; the second wait is 1.3333 s, not 4/3.
constexpr double kTickDelay = 1.0;
// Counted from the tick, not from the card's start: delays add up, so the okay button is armed at
// 1.0 + 1.3333 = 2.3333 s.
constexpr double kOkayDelay = 1.3333;
// The order in which the completion card's stars light up.
constexpr int kStarOrder[] = {2, 1, 3, 4, 5};
constexpr int kCardZ = 5;
constexpr int kBurstZ = 5;
constexpr int kSparkZ = 6;
constexpr int kFrameZ = 20;
constexpr int kExitDialogZ = 100;
// The pulse of an item that waits: grow, hold, shrink back.
constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseScale = 1.1f;
constexpr float kRestScale = 1.0f;

constexpr const char* kStoryCardFile = "StoryBg.csb";
constexpr const char* kCompletionCardFile = "CompletionEffect.csb";
constexpr const char* kHomePicture = "home.png";
constexpr const char* kFramePicture = "frame.png";
constexpr const char* kBurstFile = "particles/NewExplosion2.plist";
constexpr const char* kSparkFile = "particles/tinyExp.plist";
constexpr const char* kTrailFile = "particles/moveParticle.plist";

// A scene file's root added so that its 960 x 640 area covers the layer;
// null when the file is missing. Its pictures are among the level's preloaded.
engine::Node* addCentredFile(engine::Node* layer, std::string_view file, std::string name, int z) {
    // Anchored by its middle at (480, 320), a 960 x 640 root reaches from (0, 0) to (960, 640), so
    // positions inside the file equal positions in the layer.
    auto root = engine::loadPreloadedSceneFile(file);
    if (!root) return nullptr;
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(kScreenCentre);
    root->setName(std::move(name));
    // Taken before the move below empties `root`; the pointer stays good because the layer now
    // owns the node.
    engine::Node* added = root.get();
    layer->addChild(std::move(root), z);
    return added;
}

engine::ParticleSystem* addQuietParticles(engine::Node* layer, std::string name, std::string_view file,
                                          engine::Vec2 at, int z) {
    auto particles = engine::ParticleSystem::create(file);
    particles->setName(std::move(name));
    particles->setPosition(at);
    layer->addChild(particles, z);
    particles->stopSystem();
    return particles.get();
}

}  // namespace

LevelScene::LevelScene(LevelValues levelValues) : values(std::move(levelValues)) {}

// --- creation

bool LevelScene::initLevel(engine::PhysicsWorld* world) {
    // The order below matters. The patient, tools and zones are looked up inside the main scene
    // file, so loadMainScene precedes loadPatient and findTray. setUpLevel precedes trayTools, so
    // the tool rows can use what it prepared.
    if (!loadAd::init()) return false;
    setName(values.layerName);
    // Emptying the cache has to come before preloadPictures, or it would throw away what was just
    // preloaded.
    engine::Director::get().textures().removeAll();
    preloadPictures();
    setPhyWorld(world);
    listen();
    loadMainScene();
    loadPatient();
    findTray();
    setUpLevel();
    tray.setTools(trayTools());
    loadStoryCard();
    LoadButton();
    return true;
}

// Worker threads decode every picture creation will ask for, those the
// scene files name and those the code names, so the scene files need no
// look ahead of their own. Each file starts decoding once it is read. The
// biggest, the story card's and the frame's, are handed over before the
// scene files are parsed, which takes the main thread milliseconds. The
// frame picture shows only for a photo, so creation need not wait for its
// pixels; level 6's first frame does, as its photo frame waits below the
// screen, so its decode begins at once.
void LevelScene::preloadPictures() const {
    // Pictures that a level's own code creates must be added in listOwnPictures to be part of this
    // preload.
    engine::TextureCache& textures = engine::Director::get().textures();
    textures.preload({storyPicture(), kFramePicture}, {kFramePicture});
    std::vector<std::string> names;
    for (const char* file : {values.mainSceneFile, kStoryCardFile, kCompletionCardFile}) {
        auto pictures = engine::picturesOfSceneFile(file);
        names.insert(names.end(), std::make_move_iterator(pictures.begin()),
                     std::make_move_iterator(pictures.end()));
    }
    names.insert(names.end(), {kHomePicture, soundButtonPicture(), tickPicture()});
    for (const char* file : {kBurstFile, kSparkFile, kTrailFile}) names.push_back(engine::particlePictureOf(file));
    listOwnPictures(names);
    textures.preload(names);
}

std::string LevelScene::storyPicture() const {
    return numbered("Story/", values.number, ".png");
}

std::string LevelScene::tickPicture() const {
    return numbered("tick/", values.number, ".png");
}

void LevelScene::setPhyWorld(engine::PhysicsWorld* world) {
    physicsWorld = world;
    const engine::Director& director = engine::Director::get();
    const engine::Size visible = director.visibleSize();
    auto edge = engine::Node::create();
    edge->setName("edgeBox");
    edge->setPhysicsBody(engine::PhysicsBody::createEdgeBox(visible, engine::PhysicsMaterial{}, kEdgeBorder));
    const engine::Vec2 origin = director.visibleOrigin();
    // The edge box is centred on its node, so the node goes to the middle of the visible area: a
    // 960 x 640 area with origin (0, 0) gives (480, 320).
    edge->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(edge);
}

void LevelScene::listen() {
    auto& events = engine::Director::get().events();
    auto contact = std::make_shared<engine::ContactListener>();
    contact->onContactBegin = [](engine::PhysicsContact&) { return false; };
    contact->onContactPreSolve = [](engine::PhysicsContact&) { return false; };
    contact->onContactPostSolve = [](engine::PhysicsContact&) {};
    events.addContactListener(contact, this);
    ignoreAcceleration();
    // One handler serves both ended and cancelled, so a touch that the system interrupts still
    // releases the tool and quiets the particles.
    const auto ended = [this](engine::Touch& touch) { onTouchEnded(touch); };
    listenToTouches([this](engine::Touch& touch) { return onTouchBegan(touch); },
                    [this](engine::Touch& touch) { onTouchMoved(touch); }, ended, ended);
}

void LevelScene::loadMainScene() {
    sceneFile = addCentredFile(this, values.mainSceneFile, "sceneFile", 0);
    sceneTimeline = pausedTimeline(sceneFile, values.mainSceneFile);
}

void LevelScene::loadPatient() {
    // A level without a hero file has no patient: the pointer and both timelines stay null, and
    // later calls such as changeExpression do nothing.
    if (!values.heroFile) return;
    patient = child(sceneFile, "Girl");
    // Two timelines of the same file run on the same node, so an expression can be stopped or
    // swapped without interrupting the breathing loop.
    breathingTimeline = pausedTimeline(patient, values.heroFile);
    expressionTimeline = pausedTimeline(patient, values.heroFile);
    if (values.breathingAnimation) play(breathingTimeline, values.breathingAnimation, true);
    if (values.expressionAnimation) play(expressionTimeline, values.expressionAnimation, true);
}

void LevelScene::findTray() {
    // Names count from 0: a toolCount of 3 looks for btn0, btn1 and btn2. A missing child still
    // fills its slot with null, so an index always matches the number in the name.
    const auto numberedChildren = [this](std::string_view prefix, int count) {
        std::vector<engine::Node*> found;
        for (int k = 0; k < count; ++k) found.push_back(child(sceneFile, numbered(prefix, k)));
        return found;
    };
    ToolTray::Values tools{
        .buttons = numberedChildren("btn", values.toolCount),
        .homes = values.fixedToolHomes,
        .poseFrames = values.poseFrames,
        .timeline = sceneTimeline,
    };
    // The tray is replaced as a whole here, so whatever is set on it earlier is lost; setTools and
    // setMarker therefore come later.
    tray = ToolTray(*this, std::move(tools));
    targetZones = numberedChildren("dummy", values.zoneCount);
    items = numberedChildren("item", values.itemCount);
}

void LevelScene::loadStoryCard() {
    storyCard = addCentredFile(this, kStoryCardFile, "storyCard", kCardZ);
    storyTimeline = pausedTimeline(storyCard, kStoryCardFile);
    setPicture(child(storyCard, "bg"), storyPicture());
    storyClose = child(storyCard, "cross");
    // The close button stays dead until playStoryIntro opens the card to taps one second into the
    // script.
    storyOpen = false;
}

void LevelScene::LoadButton() {
    addHomeButton();
    addSoundButton(values.soundButtonPosition, this);
    // This fills toolMarker, which the tray receives on the next line, so the two calls cannot be
    // swapped.
    findHighlights();
    tray.setMarker(toolMarker);
    loadHandPointer();
    addParticles();
    addFramePicture();
    loadCompletionCard();
}

void LevelScene::addHomeButton() {
    auto button = engine::Sprite::create(kHomePicture);
    button->setName("homeButton");
    button->setPosition(values.homeButtonPosition);
    homeButton = button.get();
    addChild(button, 1);
}

void LevelScene::findHighlights() {
    roundStar = child(sceneFile, "roundstar");
    if (values.hasToolMarker) toolMarker = child(sceneFile, "indistar");
}

void LevelScene::loadHandPointer() {
    handPointer = child(sceneFile, "HandPointerBg");
    handTimeline = pausedTimeline(handPointer, values.handFile);
    // The pointer is hidden while its path and tap animations already play, so showHand only has
    // to make it visible.
    hide(handPointer);
    playHandPath(0, values.handPathZeroLoops);
    handTapTimeline = pausedTimeline(child(handPointer, "HandPointer"), "HandPointer.csb");
    play(handTapTimeline, "HandPointerAni", true);
}

void LevelScene::addParticles() {
    explosionBurst =
        addQuietParticles(this, "explosionBurst", kBurstFile, kScreenCentre, kBurstZ);
    touchSpark = addQuietParticles(this, "touchSpark", kSparkFile, kScreenCentre, kSparkZ);
    dragTrail = addQuietParticles(this, "dragTrail", kTrailFile, {510, 50}, kSparkZ);
}

void LevelScene::addFramePicture() {
    auto frame = engine::Sprite::create(kFramePicture);
    frame->setName("framePicture");
    frame->setAnchorPoint({0, 0});
    frame->setPosition(0, 0);
    frame->setVisible(false);
    framePicture = frame.get();
    addChild(frame, kFrameZ);
}

void LevelScene::loadCompletionCard() {
    completionCard = addCentredFile(this, kCompletionCardFile, "completionCard", kCardZ);
    completionTimeline = pausedTimeline(completionCard, kCompletionCardFile);
    // The okay button hangs under the background rather than directly under the card, which is why
    // testOkayButton converts the touch into the background's space.
    completionBackground = child(completionCard, "bg");
    okButton = child(completionBackground, "okbtn");
    setPicture(completionBackground, tickPicture());
    endParticles = child<engine::ParticleSystem>(completionCard, "EndPar");
    quiet(endParticles);
    okArmed = false;
    for (std::size_t k = 0; k < stars.size(); ++k) {
        // Star names count from 1 while the array counts from 0: stars[0] holds Star1. They stay
        // quiet until ExplosionParticalPlay restarts them.
        stars[k] = child<engine::ParticleSystem>(completionCard, numbered("Star", static_cast<int>(k) + 1));
        quiet(stars[k]);
    }
}

// --- entering and the story intro

void LevelScene::onEnter() {
    // Creating the dialog passes this layer to setSceneScale, so a banner whose height is already
    // stored squeezes the level before the base class enters.
    if (auto dialog = exitMenu::createExitMenu(nullptr, this)) {
        exitDialog = dialog.get();
        addChild(dialog, kExitDialogZ);
    }
    loadAd::onEnter();
}

void LevelScene::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    // Started only now, so the script's clock does not run while the transition still covers part
    // of the level.
    playStoryIntro();
}

void LevelScene::playStoryIntro() {
    playEffect(numbered("sounds/popup", values.number, ".mp3").c_str(), false);
    std::vector<LevelStep> script{
        {1.0,
         [this] {
             play(storyTimeline, "crossbtnCome", false);
             storyOpen = true;
             offerFirstStep();
         }},
        {values.storyCardSeconds,
         [this] {
             // If the player has already closed the card, this repeats the same two changes
             // without effect. An early close does not bring the later steps forward.
             storyOpen = false;
             hide(storyCard);
         }},
    };
    // Added steps count on from the moment the card goes. With storyCardSeconds at 6, a first
    // added step with a delay of 2 falls at 1 + 6 + 2 = 9 s.
    appendIntroSteps(script);
    runSteps(script);
}

void LevelScene::offerFirstStep() {
    show(toolMarker);
    tray.arm(ToolIndex(0));
}

// --- touches

TouchPoints LevelScene::pointsOf(const engine::Touch& touch) const {
    // The two points differ under a banner squeeze: for a layer at the origin scaled to 0.9, a
    // touch at height 576 on the screen is at 576 / 0.9 = 640 in the layer.
    return {convertToNodeSpace(touch.location()), touch.location()};
}

bool LevelScene::onTouchBegan(engine::Touch& touch) {
    if (!isSceneTouchEnable()) return false;
    const TouchPoints at = pointsOf(touch);
    // Recorded before the button tests, so that a tap which closes the story card or uses the okay
    // button counts as having done something.
    if (engine::remarking()) armedAtTouch_ = armedState(armedTargets());
    // Leaving does not end the touch: the later tests still run on it.
    testHomeButton(at.layer);
    testOkayButton(at.gl);
    testStoryClose(at.layer);
    testLevelButtons(at);
    if (touchSpark) {
        touchSpark->setPosition(at.layer);
        touchSpark->resetSystem();
    }
    // A picked tool claims the touch at once, and levelTouchDown does not hear of it.
    if (tray.pick(at.layer)) return true;
    return levelTouchDown(at);
}

void LevelScene::testHomeButton(engine::Vec2 finger) {
    if (!contains(homeButton, finger)) return;
    disableSceneTouch();
    // Cancels the pending steps of this layer, so no intro or completion step fires while the
    // scene is being left.
    stopAllActions();
    stopAllEffect();
    playEffect("sounds/selection.mp3", false);
    leaveForLevelSelection();
}

// The button sits inside the card, so it is tested with the point on the
// screen: under a banner squeeze the layer's own point lies elsewhere.
void LevelScene::testOkayButton(engine::Vec2 screenPoint) {
    if (!okArmed || !completionBackground) return;
    if (!contains(okButton, completionBackground->convertToNodeSpace(screenPoint))) return;
    // Disarmed first, so a second tap cannot request another interstitial or start another scene
    // change.
    okArmed = false;
    disableSceneTouch();
    stopAllActions();
    if (values.okaySoundBeforeInterstitial) {
        playEffect("sounds/selection.mp3", false);
        loadInterAd(this, nullptr);
    } else {
        loadInterAd(this, nullptr);
        playEffect("sounds/selection.mp3", false);
    }
    leaveForLevelSelection();
}

void LevelScene::leaveForLevelSelection() {
    // Listeners go before the next scene is created; the other way round, this call would also
    // remove those the new scene registers during its creation.
    engine::Director::get().events().removeAllListeners();
    runWithInterScene(GamePlaySceneSelection::createScene());
}

void LevelScene::testStoryClose(engine::Vec2 finger) {
    if (!storyOpen || !contains(storyClose, finger)) return;
    // Silences the card's popup sound. It has to precede playEffect, or it would cut off the
    // selection sound as well.
    stopAllEffect();
    hide(storyCard);
    playEffect("sounds/selection.mp3", false);
    storyOpen = false;
}

void LevelScene::onTouchMoved(engine::Touch& touch) {
    const TouchPoints at = pointsOf(touch);
    // Follow moves the spark and keeps it running, Stop quiets it where it is, and any other
    // setting moves it and then quiets it.
    if (touchSpark && values.sparkOnMove != SparkOnMove::Stop) touchSpark->setPosition(at.layer);
    if (values.sparkOnMove != SparkOnMove::Follow) quiet(touchSpark);
    tray.drag(at.layer);
    levelTouchMoved(at);
}

void LevelScene::onTouchEnded(engine::Touch& touch) {
    quiet(touchSpark);
    quiet(dragTrail);
    // The tray lets go of its tool before levelTouchEnded runs, so the level's hook sees the tray
    // after the release.
    tray.release();
    const TouchPoints at = pointsOf(touch);
    levelTouchEnded(at);
    if (engine::remarking()) remarkIfNothingHappened(at.gl);
}

// A designer's question, answered in the readable log only: why did that
// touch not work?
void LevelScene::remarkIfNothingHappened(engine::Vec2 screenPoint) const {
    // Compares what is armed now with the record from the start of the touch; any difference means
    // the touch had an effect and needs no remark.
    if (armedState(armedTargets()) != armedAtTouch_) return;
    std::string armed = describe(armedTargets());
    if (armed == "nothing") {
        const auto next =
            std::find_if(stepTimes_.begin(), stepTimes_.end(), [this](double t) { return t > now(); });
        if (next != stepTimes_.end()) {
            char wait[48];
            std::snprintf(wait, sizeof wait, "; next step in %.1f s", *next - now());
            armed += wait;
        }
    }
    engine::remark("touch at (%.0f, %.0f) did nothing; armed: %s", static_cast<double>(screenPoint.x),
                   static_cast<double>(screenPoint.y), armed.c_str());
}

// Lists only what can be used at this moment, fixed buttons first, then the tray's tools, then the
// level's own targets. The home button is not included.
ArmedTargets LevelScene::armedTargets() const {
    ArmedTargets armed;
    if (storyOpen && storyClose) armed.push_back({.gesture = Gesture::Tap, .node = storyClose});
    if (okArmed && okButton) armed.push_back({.gesture = Gesture::Tap, .node = okButton});
    tray.listArmed(armed);
    listArmed(armed);
    return armed;
}

// --- the completion card

void LevelScene::ExplosionParticalPlay() {
    runSteps({
        {0,
         [this] {
             play(completionTimeline, "CompletionComing", false);
             // The numbers are star names, so 1 is subtracted for the array: 2, 1, 3, 4, 5 become
             // indices 1, 0, 2, 3, 4. All five restart within this one step.
             for (int star : kStarOrder) restart(stars[static_cast<std::size_t>(star - 1)]);
         }},
        {kTickDelay, [this] { play(completionTimeline, "TickAni", false); }},
        {kOkayDelay,
         [this] {
             playEffect("sounds/when-star-particles-show.mp3", false);
             restart(endParticles);
             okArmed = true;
         }},
    });
}

// --- what the pieces use

void LevelScene::runSteps(const std::vector<LevelStep>& steps) {
    const double start = now();
    // Drops times that have passed, so the list does not grow over a long level. Times of other
    // scripts still running are kept, since several can overlap.
    std::erase_if(stepTimes_, [start](double t) { return t <= start; });
    double at = start;
    for (const LevelStep& step : steps) {
        // Each delay counts from the step before it. Started at 20.0, the completion card's steps
        // fall at 20.0, 21.0 and 22.3333.
        at += step.delay;
        stepTimes_.push_back(at);
    }
    std::sort(stepTimes_.begin(), stepTimes_.end());
    runAction(levelStepSequence(steps));
}

double LevelScene::now() const {
    return engine::Director::get().time();
}

void LevelScene::playSound(const char* file) {
    playEffect(file, false);
}

void LevelScene::startPulse(engine::Node* node) {
    scaleUpDown(node, kPulseSeconds, kPulseScale, kRestScale);
}

void LevelScene::endPulse(engine::Node* node) {
    reSetNode(node);
}

// Overwrites the row's picked and returned handlers, so a row that needs its own must not go
// through here. The handlers capture this scene and must not be called after it is gone.
TrayTool LevelScene::starredWhileHeld(TrayTool row) {
    row.picked = [this] { show(roundStar); };
    row.returned = [this] { hide(roundStar); };
    return row;
}

void LevelScene::playHandPath(int path, bool loop) {
    play(handTimeline, numbered("HandPosition", path), loop);
}

void LevelScene::showHand() {
    show(handPointer);
}

void LevelScene::hideHand() {
    hide(handPointer);
}

void LevelScene::restartBurst() {
    restart(explosionBurst);
}

void LevelScene::startDragTrail(engine::Vec2 from) {
    // Placed before the restart, so the new trail does not begin at the spot where the last drag
    // left it.
    place(dragTrail, from);
    restart(dragTrail);
}

void LevelScene::stopDragTrail() {
    quiet(dragTrail);
}

void LevelScene::followFinger(engine::Node* node, engine::Vec2 finger) {
    place(node, finger);
    place(dragTrail, finger);
}

void LevelScene::changeExpression(std::string_view name, Repeat repeat, std::optional<int> pauseFrame) {
    // The old expression is stopped before the new one plays. With a pause frame the timeline also
    // jumps to that frame first; without one it goes on from wherever it stopped.
    if (pauseFrame)
        stopAndPause(expressionTimeline, *pauseFrame);
    else
        stopPlayback(expressionTimeline);
    play(expressionTimeline, name, repeat == Repeat::Loop);
}

void LevelScene::unlockLevel(int level) {
    // Stored under the level's number, so level 7 sets "Unlock7"; repeating the call changes
    // nothing.
    engine::Director::get().store().setBool(numbered("Unlock", level), true);
}
