#include "game/framework/LevelScene.h"

#include <utility>

#include "engine/actions/composite_actions.h"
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

namespace {

const engine::Vec2 kScreenCentre{480, 320};
constexpr float kEdgeBorder = 3;
// The completion card's three beats; the second wait is 1.3333 s, not 4/3.
constexpr double kTickDelay = 1.0;
constexpr double kOkayDelay = 1.3333;
// The order in which the completion card's stars light up.
constexpr int kStarOrder[] = {2, 1, 3, 4, 5};
constexpr int kCardZ = 5;
constexpr int kBurstZ = 5;
constexpr int kSparkZ = 6;
constexpr int kFrameZ = 20;
constexpr int kExitDialogZ = 100;

// A scene file's root added so that its 960 x 640 area covers the layer;
// null when the file is missing.
engine::Node* addCentredFile(engine::Node* layer, std::string_view file, std::string name, int z) {
    auto root = engine::loadSceneFile(file);
    if (!root) return nullptr;
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(kScreenCentre);
    root->setName(std::move(name));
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
    if (!loadAd::init()) return false;
    setName(values.layerName);
    engine::Director::get().textures().removeAll();
    setPhyWorld(world);
    listen();
    loadMainScene();
    loadPatient();
    findTray();
    setUpLevel();
    loadStoryCard();
    LoadButton();
    return true;
}

void LevelScene::setPhyWorld(engine::PhysicsWorld* world) {
    physicsWorld = world;
    const engine::Director& director = engine::Director::get();
    const engine::Size visible = director.visibleSize();
    auto edge = engine::Node::create();
    edge->setName("edgeBox");
    edge->setPhysicsBody(engine::PhysicsBody::createEdgeBox(visible, engine::PhysicsMaterial{}, kEdgeBorder));
    const engine::Vec2 origin = director.visibleOrigin();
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
    const auto ended = [this](engine::Touch& touch) { onTouchEnded(touch); };
    listenToTouches([this](engine::Touch& touch) { return onTouchBegan(touch); },
                    [this](engine::Touch& touch) { onTouchMoved(touch); }, ended, ended);
}

void LevelScene::loadMainScene() {
    sceneFile = addCentredFile(this, values.mainSceneFile, "sceneFile", 0);
    sceneTimeline = pausedTimeline(sceneFile, values.mainSceneFile);
}

void LevelScene::loadPatient() {
    if (!values.heroFile) return;
    patient = child(sceneFile, "Girl");
    breathingTimeline = pausedTimeline(patient, values.heroFile);
    expressionTimeline = pausedTimeline(patient, values.heroFile);
    if (values.breathingAnimation) play(breathingTimeline, values.breathingAnimation, true);
    if (values.expressionAnimation) play(expressionTimeline, values.expressionAnimation, true);
}

void LevelScene::findTray() {
    const auto count = [](int n) { return static_cast<std::size_t>(n > 0 ? n : 0); };
    toolButtons.assign(count(values.toolCount), nullptr);
    toolEnabled.assign(toolButtons.size(), false);
    toolDragging.assign(toolButtons.size(), false);
    toolHome.assign(toolButtons.size(), engine::Vec2{});
    for (std::size_t i = 0; i < toolButtons.size(); ++i) {
        toolButtons[i] = child(sceneFile, composed("btn", static_cast<int>(i)));
        toolHome[i] =
            i < values.fixedToolHomes.size() ? values.fixedToolHomes[i] : positionOf(toolButtons[i]);
    }
    targetZones.assign(count(values.zoneCount), nullptr);
    for (std::size_t k = 0; k < targetZones.size(); ++k)
        targetZones[k] = child(sceneFile, composed("dummy", static_cast<int>(k)));
    items.assign(count(values.itemCount), nullptr);
    for (std::size_t k = 0; k < items.size(); ++k)
        items[k] = child(sceneFile, composed("item", static_cast<int>(k)));
    selectedTool = 0;
    poseFrames = values.poseFrames;
    poseFrames.resize(toolButtons.size(), 0);
}

void LevelScene::loadStoryCard() {
    storyCard = addCentredFile(this, "StoryBg.csb", "storyCard", kCardZ);
    storyTimeline = pausedTimeline(storyCard, "StoryBg.csb");
    setPicture(child(storyCard, "bg"), composed("Story/", values.number, ".png"));
    storyClose = child(storyCard, "cross");
    storyOpen = false;
}

void LevelScene::LoadButton() {
    addHomeButton();
    addSoundButton(values.soundButtonPosition, this);
    findMarkers();
    loadHandPointer();
    addParticles();
    addFramePicture();
    loadCompletionCard();
}

void LevelScene::addHomeButton() {
    auto button = engine::Sprite::create("home.png");
    button->setName("homeButton");
    button->setPosition(values.homeButtonPosition);
    homeButton = button.get();
    addChild(button, 1);
}

void LevelScene::findMarkers() {
    roundStar = child(sceneFile, "roundstar");
    if (values.hasToolMarker) toolMarker = child(sceneFile, "indistar");
}

void LevelScene::loadHandPointer() {
    handPointer = child(sceneFile, "HandPointerBg");
    handTimeline = pausedTimeline(handPointer, values.handFile);
    hide(handPointer);
    playHandPath(0, values.handPathZeroLoops);
    handTapTimeline = pausedTimeline(child(handPointer, "HandPointer"), "HandPointer.csb");
    play(handTapTimeline, "HandPointerAni", true);
}

void LevelScene::addParticles() {
    explosionBurst =
        addQuietParticles(this, "explosionBurst", "particles/NewExplosion2.plist", kScreenCentre, kBurstZ);
    touchSpark = addQuietParticles(this, "touchSpark", "particles/tinyExp.plist", kScreenCentre, kSparkZ);
    dragTrail = addQuietParticles(this, "dragTrail", "particles/moveParticle.plist", {510, 50}, kSparkZ);
}

void LevelScene::addFramePicture() {
    auto frame = engine::Sprite::create("frame.png");
    frame->setName("framePicture");
    frame->setAnchorPoint({0, 0});
    frame->setPosition(0, 0);
    frame->setVisible(false);
    framePicture = frame.get();
    addChild(frame, kFrameZ);
}

void LevelScene::loadCompletionCard() {
    completionCard = addCentredFile(this, "CompletionEffect.csb", "completionCard", kCardZ);
    completionTimeline = pausedTimeline(completionCard, "CompletionEffect.csb");
    completionBackground = child(completionCard, "bg");
    okButton = child(completionBackground, "okbtn");
    setPicture(completionBackground, composed("tick/", values.number, ".png"));
    endParticles = child<engine::ParticleSystem>(completionCard, "EndPar");
    quiet(endParticles);
    okArmed = false;
    for (std::size_t k = 0; k < stars.size(); ++k) {
        stars[k] = child<engine::ParticleSystem>(completionCard, composed("Star", static_cast<int>(k) + 1));
        quiet(stars[k]);
    }
}

// --- entering and the story intro

void LevelScene::onEnter() {
    if (auto dialog = exitMenu::createExitMenu(nullptr, this)) {
        exitDialog = dialog.get();
        addChild(dialog, kExitDialogZ);
    }
    loadAd::onEnter();
}

void LevelScene::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    playStoryIntro();
}

void LevelScene::playStoryIntro() {
    playEffect(composed("sounds/popup", values.number, ".mp3").c_str(), false);
    std::vector<LevelStep> script{
        {1.0,
         [this] {
             play(storyTimeline, "crossbtnCome", false);
             storyOpen = true;
             offerFirstStep();
         }},
        {values.storyCardSeconds,
         [this] {
             storyOpen = false;
             hide(storyCard);
         }},
    };
    appendIntroSteps(script);
    runSteps(script);
}

void LevelScene::offerFirstStep() {
    show(toolMarker);
    play(sceneTimeline, "btnAni0", true);
    if (!toolEnabled.empty()) toolEnabled[0] = true;
}

// --- touches

TouchPoints LevelScene::pointsOf(const engine::Touch& touch) const {
    return {convertToNodeSpace(touch.location()), touch.location()};
}

bool LevelScene::onTouchBegan(engine::Touch& touch) {
    if (!isSceneTouchEnable()) return false;
    const TouchPoints at = pointsOf(touch);
    // Leaving does not end the touch: the later tests still run on it.
    testHomeButton(at.layer);
    testOkayButton(at.gl);
    testStoryClose(at.layer);
    testBeforeSpark(at);
    if (touchSpark) {
        touchSpark->setPosition(at.layer);
        touchSpark->resetSystem();
    }
    return levelTouchDown(at);
}

void LevelScene::testHomeButton(engine::Vec2 finger) {
    if (!contains(homeButton, finger)) return;
    disableSceneTouch();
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
    engine::Director::get().events().removeAllListeners();
    runWithInterScene(GamePlaySceneSelection::createScene());
}

void LevelScene::testStoryClose(engine::Vec2 finger) {
    if (!storyOpen || !contains(storyClose, finger)) return;
    stopAllEffect();
    hide(storyCard);
    playEffect("sounds/selection.mp3", false);
    storyOpen = false;
}

bool LevelScene::pickTrayTool(engine::Vec2 finger) {
    for (std::size_t i = 0; i < toolButtons.size(); ++i) {
        if (!toolEnabled[i] || !contains(toolButtons[i], finger)) continue;
        const int tool = static_cast<int>(i);
        playEffect("sounds/selection.mp3", false);
        stopAndPause(sceneTimeline, poseFrames[i]);
        if (isPanelTool(tool)) {
            openPanel(tool);
            return false;
        }
        selectedTool = tool;
        hide(toolMarker);
        startDragTrail(positionOf(toolButtons[i]));
        onToolPicked(tool);
        showHand();
        toolDragging[i] = true;
        return true;
    }
    return false;
}

void LevelScene::onTouchMoved(engine::Touch& touch) {
    const TouchPoints at = pointsOf(touch);
    if (touchSpark && values.sparkOnMove != SparkOnMove::Stop) touchSpark->setPosition(at.layer);
    if (values.sparkOnMove != SparkOnMove::Follow) quiet(touchSpark);
    for (std::size_t i = 0; i < toolButtons.size(); ++i) {
        if (!toolDragging[i]) continue;
        followFinger(toolButtons[i], at.layer);
        onToolDragged(static_cast<int>(i), at.layer);
    }
    levelTouchMoved(at);
}

void LevelScene::onTouchEnded(engine::Touch& touch) {
    quiet(touchSpark);
    quiet(dragTrail);
    returnDraggedTool();
    levelTouchEnded(pointsOf(touch));
}

void LevelScene::returnDraggedTool() {
    const auto tool = static_cast<std::size_t>(selectedTool);
    if (tool >= toolDragging.size() || !toolDragging[tool]) return;
    onToolReturned(selectedTool);
    toolDragging[tool] = false;
    hideHand();
    sendToolHome(selectedTool);
    runSteps({{kReturnHighlightDelay, [this, tool] {
                   // A quick retry may have hit meanwhile; its step's animation then plays on.
                   if (!toolEnabled[tool] || toolDragging[tool]) return;
                   play(sceneTimeline, composed("btnAni", static_cast<int>(tool)), true);
                   show(toolMarker);
               }}});
}

// --- the completion card

void LevelScene::ExplosionParticalPlay() {
    runSteps({
        {0,
         [this] {
             play(completionTimeline, "CompletionComing", false);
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

// --- shared step pieces

void LevelScene::runSteps(const std::vector<LevelStep>& steps) {
    runAction(levelStepSequence(steps));
}

void LevelScene::offerTool(int tool) {
    const auto i = static_cast<std::size_t>(tool);
    if (i >= toolButtons.size()) return;
    place(toolMarker, positionOf(toolButtons[i]));
    show(toolMarker);
    play(sceneTimeline, composed("btnAni", tool), true);
    toolEnabled[i] = true;
}

void LevelScene::finishToolDrag(int tool, TrailOnHit trail) {
    if (trail == TrailOnHit::Stops) stopDragTrail();
    const auto i = static_cast<std::size_t>(tool);
    if (i < toolButtons.size()) {
        toolEnabled[i] = false;
        toolDragging[i] = false;
    }
    hideHand();
}

void LevelScene::sendToolHome(int tool) {
    const auto i = static_cast<std::size_t>(tool);
    if (i < toolButtons.size()) place(toolButtons[i], toolHome[i]);
}

void LevelScene::playHandPath(int path, bool loop) {
    play(handTimeline, composed("HandPosition", path), loop);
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
    if (pauseFrame)
        stopAndPause(expressionTimeline, *pauseFrame);
    else
        stopPlayback(expressionTimeline);
    play(expressionTimeline, name, repeat == Repeat::Loop);
}

void LevelScene::unlockLevel(int level) {
    engine::Director::get().store().setBool(composed("Unlock", level), true);
}

// --- null-safe pieces

bool LevelScene::zoneHit(const engine::Node* dragged, const engine::Node* zone, ZoneTest test,
                         engine::Vec2 finger) {
    if (!zone) return false;
    if (test == ZoneTest::Point) return zone->boundingBox().containsPoint(finger);
    return dragged && dragged->boundingBox().intersectsRect(zone->boundingBox());
}

bool LevelScene::contains(const engine::Node* node, engine::Vec2 pointInParent) {
    return node && node->boundingBox().containsPoint(pointInParent);
}

void LevelScene::show(engine::Node* node) {
    if (node) node->setVisible(true);
}

void LevelScene::hide(engine::Node* node) {
    if (node) node->setVisible(false);
}

bool LevelScene::isShown(const engine::Node* node) {
    return node && node->isVisible();
}

void LevelScene::place(engine::Node* node, engine::Vec2 position) {
    if (node) node->setPosition(position);
}

engine::Vec2 LevelScene::positionOf(const engine::Node* node) {
    return node ? node->position() : engine::Vec2{};
}

void LevelScene::setPicture(engine::Node* sprite, const std::string& file) {
    if (auto* picture = dynamic_cast<engine::Sprite*>(sprite)) picture->setPicture(file);
}

void LevelScene::play(const std::shared_ptr<engine::Timeline>& timeline, std::string_view animation,
                      bool loop) {
    if (timeline) timeline->play(animation, loop);
}

void LevelScene::stopAndPause(const std::shared_ptr<engine::Timeline>& timeline, int frame) {
    if (!timeline) return;
    timeline->stopPlayback();
    timeline->gotoFrameAndPause(frame);
}

void LevelScene::stopPlayback(const std::shared_ptr<engine::Timeline>& timeline) {
    if (timeline) timeline->stopPlayback();
}

void LevelScene::restart(engine::ParticleSystem* particles) {
    if (particles) particles->resetSystem();
}

void LevelScene::quiet(engine::ParticleSystem* particles) {
    if (particles) particles->stopSystem();
}

std::shared_ptr<engine::Timeline> LevelScene::pausedTimeline(engine::Node* node, std::string_view file) {
    if (!node) return nullptr;
    auto timeline = engine::Timeline::createFromFile(file);
    if (!timeline) return nullptr;
    node->runAction(timeline);
    timeline->gotoFrameAndPause(0);
    return timeline;
}

std::string LevelScene::composed(std::string_view prefix, int number, std::string_view suffix) {
    std::string name(prefix);
    name += std::to_string(number);
    name += suffix;
    return name;
}
