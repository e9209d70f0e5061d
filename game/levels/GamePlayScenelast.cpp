/*
 * Plays level 6: a stone is chosen, drilled, rubbed, polished and hung on a chain, then worn by a
 * girl who is dressed up and photographed. The chosen stone and chain are kept as numbers, which
 * dressGirl later turns into pictures on the girl. Choices are guarded by flags that timed steps
 * switch on and the choice itself switches off, while the rubbing runs through the tray, one tool
 * offering the next. Some touches are tested in layer coordinates and others from the screen
 * point, depending on where the node hangs. The capture hides the controls, and its callback
 * brings them back before the photo is shown.
 */
#include "game/levels/GamePlayScenelast.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/actions/basic_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/easing.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/texture_cache.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/app/NDKHelper.h"

using namespace sceneparts;

namespace {

// Four tools but three fixed homes: the drill, the rubber and the polisher get one each. The
// chain, the fourth, opens a panel in trayTools.
const LevelValues kLastLevel{
    .layerName = "GamePlayScenelast",
    .number = 6,
    .mainSceneFile = "lastScene.csb",
    .toolCount = 4,
    .zoneCount = 4,
    .itemCount = 0,
    .poseFrames = {110, 210, 330, 470},
    .fixedToolHomes = {{799.81f, 142.67f}, {797.59f, 163.29f}, {791.69f, 151.45f}},
    .homeButtonPosition = {40, 550},
    .soundButtonPosition = {110, 550},
    .handFile = "lastSceneHandPointerBg.csb",
    .handPathZeroLoops = true,
    .hasToolMarker = false,
    .storyCardSeconds = 5,
    .okaySoundBeforeInterstitial = false,
    .sparkOnMove = SparkOnMove::MoveAndStop,
};

constexpr const char* kDrillSound = "sounds/drill-machine.mp3";
constexpr const char* kRubSound = "sounds/polish-rubber.mp3";
// A rising opacity ends its step once above this, a fading one below the other.
constexpr int kRisenAbove = 239;
constexpr int kFadedBelow = 21;
constexpr double kZoneFadeSeconds = 1.0;

// The frames at which the swaying choices are halted once a stone or a girl has been picked.
constexpr int kStoneRestFrame = 140;
constexpr int kGirlRestFrame = 160;

// Indexed by the slot on a page, so slotsPerPage may not exceed these three entries.
const engine::Vec2 kSlotPositions[] = {{77.44f, 394}, {77.44f, 253}, {77.44f, 96}};
constexpr int kGridItemZ = 2;

// An earring grows from a quarter to half size on its flight to the ear; the other category flies
// at scale 1 throughout.
constexpr float kEarringFlightScale = 0.25f;
constexpr float kEarringWornScale = 0.5f;
constexpr double kFlightSeconds = 0.7;
constexpr int kFlightZ = 5;

const engine::Vec2 kCaptureButtonPosition{190, 550};
const engine::Vec2 kFrameParked{480, -400};
// photoStandsShown compares the frame's position with this value exactly, so the frame must be put
// up with this same constant.
const engine::Vec2 kFrameShown{480, 320};
constexpr float kFrameScale = 0.4f;
// The buttons are children of the frame and shrink with it: 3 * 0.4 gives them a scale of 1.2 on
// the layer. Their positions below are in the frame's own coordinates for the same reason.
constexpr float kFrameButtonScale = 3;
const engine::Vec2 kCloseInFrame{130, 70};
const engine::Vec2 kSaveInFrame{830, 70};
constexpr int kPhotoZ = 5;
constexpr double kFrameLeaveSeconds = 0.5;
constexpr double kSaveAfterLeaving = 0.2;
const char* const kGalleryPicture = "GalleryImageName.png";
const char* const kFramePicture = "frame.png";
const char* const kClosePicture = "misc/cross.png";
const char* const kSavePicture = "misc/save.png";
const char* const kCapturePicture = "capture.png";

const char* const kSelection = "sounds/selection.mp3";
const char* const kStarSound = "sounds/when-star-particles-show.mp3";

// The node reached through the names below `node`, one generation each.
engine::Node* descend(engine::Node* node, std::initializer_list<std::string_view> names) {
    // Once a name is not found the node stays null through the remaining names, so a broken path
    // gives null instead of a crash.
    for (std::string_view name : names) node = node ? node->childByName(name) : nullptr;
    return node;
}

// Builds a new action on each call, since closing and saving each run their own.
std::shared_ptr<engine::TimedAction> frameLeaving() {
    return engine::Eased::create(engine::MoveTo::create(kFrameLeaveSeconds, kFrameParked),
                                 engine::easing::cubicIn);
}

std::string galleryPicturePath() {
    return engine::Director::get().files().writableFolder() + kGalleryPicture;
}

}  // namespace

// The folders are indexed by category, in the order of wearTargets: 0 holds what goes on the ear,
// 1 what goes in the hand.
GamePlayScenelast::GamePlayScenelast()
    : LevelSceneOf(kLastLevel), itemFolders{"stoneSelection/AppledItem1/", "stoneSelection/AppledItem2/"} {}

// --- creation

void GamePlayScenelast::listOwnPictures(std::vector<std::string>& out) const {
    // Counts n from 1 exactly as buildItemGrid does; the two must change together or the list will
    // no longer match the pictures the grid creates.
    for (int c = 0; c < categoryCount; ++c)
        for (int n = 1; n <= pageCount * slotsPerPage; ++n) out.push_back(smallItemPicture(c, n));
    out.insert(out.end(), {kClosePicture, kSavePicture, kCapturePicture});
}

void GamePlayScenelast::setUpLevel() {
    // Zero means nothing chosen yet, as the picture numbers of stones and chains start at 1.
    selectedStone = 0;
    selectedChain = 0;
    // The polished and rough pictures are children of the shining one, so fading them uncovers it
    // without moving anything.
    stoneShine = child<engine::Sprite>(sceneFile, "stone1");
    stonePolish = child<engine::Sprite>(stoneShine, "stone2");
    stoneRough = child<engine::Sprite>(stoneShine, "stone3");
    curtainTimeline = pausedTimeline(child(sceneFile, "curtingBg"), "lastSceneCurtin.csb");
    play(curtainTimeline, "CurtinAni", true);
    // The order counts from here on. The rubs and the chain need the stone's sprites found above,
    // and buildItemGrid needs the grid that findDressUp looks up.
    findStones();
    buildRubs();
    findDressUp();
    buildItemGrid();
    addPhotoFrame();
    addCaptureButton();
}

void GamePlayScenelast::findStones() {
    engine::Node* selection = child(sceneFile, "stoneSelectionbg");
    stoneTimeline = pausedTimeline(selection, "lastSceneStoneSelection.csb");
    for (std::size_t j = 0; j < stoneChoices.size(); ++j)
        stoneChoices[j] = child(selection, numbered("stone", static_cast<int>(j) + 1));
    // The stones ignore touches until the second intro step, when they have come in.
    stoneEnabled.fill(false);
    stoneChain = child<engine::Sprite>(stoneShine, "chain");
    // A choice puts its picture on the stone's own chain sprite and reports an index, to which
    // chainChosen adds 1 for the picture number.
    ChoiceGrid::Values chainChoices{
        .grid = child(sceneFile, "ChainGrid"),
        .pictures = {{stoneChain, "stoneSelection/chain/"}},
        .chooseSound = nullptr,
        .chosen = [this](int chain) { chainChosen(chain); },
    };
    chains = ChoiceGrid(*this, std::move(chainChoices));
}

// Each move inside the zone is tested before it changes anything, so the
// move that passes the mark only shows it and the next one ends the step.
void GamePlayScenelast::buildRubs() {
    engine::Node* drilled = targetZones[0];
    engine::Node* rubbed = targetZones[1];
    // Zone 0 is both the place to rub and the picture that appears, while the rough stone fades.
    // Should it start at opacity 0, the 240th move brings it to 240 and the 241st finds it above
    // 239 and ends the step.
    OpacityRub::Values drill{
        .zone = drilled,
        .changes = {{drilled, 1}, {stoneRough, -1}},
        .watched = drilled,
        .mark = OpacityRub::Mark::Above,
        .threshold = kRisenAbove,
        .sound = kDrillSound,
    };
    // Works in the drill's zone and not in zone 1, which is merely the picture that rises here
    // while the drilled one fades away.
    OpacityRub::Values rub{
        .zone = drilled,
        .changes = {{rubbed, 1}, {drilled, -1}},
        .watched = rubbed,
        .mark = OpacityRub::Mark::Above,
        .threshold = kRisenAbove,
        .sound = kRubSound,
    };
    // Runs the other way: the polish picture itself is worn off. From an opacity of 255, 235 moves
    // bring it to 20, and the next one finds it below 21 and ends the step.
    OpacityRub::Values polish{
        .zone = targetZones[2],
        .changes = {{stonePolish, -1}},
        .watched = stonePolish,
        .mark = OpacityRub::Mark::Below,
        .threshold = kFadedBelow,
        .sound = kRubSound,
    };
    // Kept in the order of the Tool enum, because trayTools takes the address of the element
    // numbered like the tool.
    rubs = {OpacityRub(*this, std::move(drill)), OpacityRub(*this, std::move(rub)),
            OpacityRub(*this, std::move(polish))};
}

// A rub tool dropped outside stops its sound.
std::vector<TrayTool> GamePlayScenelast::trayTools() {
    // Makes one link of the chain: the tool's rub ends in endRubStep, which offers nextTool. The
    // drill leads to the rubber, the rubber to the polisher and the polisher to the chain.
    const auto rubbing = [this](Tool tool, Tool nextTool) {
        return TrayTool{.tool = tool,
                        .rub = &rubs[static_cast<std::size_t>(tool)],
                        .step = [this, tool, nextTool] { endRubStep(tool, nextTool); },
                        .returned = [this] { stopAllEffect(); }};
    };
    return {
        rubbing(Tool::Drill, Tool::Rubber),
        rubbing(Tool::Rubber, Tool::Polisher),
        rubbing(Tool::Polisher, Tool::Chain),
        {.tool = Tool::Chain, .openPanel = [this] { chains.open(); }},
    };
}

void GamePlayScenelast::findDressUp() {
    engine::Node* dressUp = child(sceneFile, "dressUpBg");
    dressUpTimeline = pausedTimeline(dressUp, "lastSceneDressUp.csb");
    for (std::size_t k = 0; k < girls.size(); ++k) {
        // Girls and their buttons are numbered from 1 in the scene, whereas the tabs further down
        // start at "btn0" so that a tab's index is its category.
        const int number = static_cast<int>(k) + 1;
        girlButtons[k] = child(dressUp, numbered("girlbtn", number));
        girls[k] = child(dressUp, numbered("girl", number));
        girlTimelines[k] = pausedTimeline(girls[k], numbered("lastgirl", number, ".csb"));
        play(girlTimelines[k], "breathing", true);
    }
    girlEnabled.fill(false);
    page = 0;
    category = 0;
    gridOpen = false;
    captureArmed = false;
    itemGrid = child(dressUp, "grid");
    nextPageButton = child(itemGrid, numbered("gridbtn", 1));
    prevPageButton = child(itemGrid, numbered("gridbtn", 2));
    for (std::size_t t = 0; t < tabButtons.size(); ++t)
        tabButtons[t] = child(dressUp, numbered("btn", static_cast<int>(t)));
    tabEnabled.fill(false);
    // Both have to become true, in either order, before chooseItem ends the dress-up.
    earringDone = false;
    handItemDone = false;
}

void GamePlayScenelast::buildItemGrid() {
    // Without the grid the items would have no parent to keep them.
    if (!itemGrid) return;
    for (int c = 0; c < categoryCount; ++c) {
        for (int p = 0; p < pageCount; ++p) {
            for (int s = 0; s < slotsPerPage; ++s) {
                // Numbers the items straight through the pages from 1. With three slots a page,
                // page 1 and slot 2 give 1 * 3 + 2 + 1 = 6, so the picture is 6.png and the tag 5.
                const int n = p * slotsPerPage + s + 1;
                const auto folder = static_cast<std::size_t>(c);
                auto item = engine::Sprite::create(smallItemPicture(c, n));
                item->setName(numbered("gridItem", c) + numbered("-", n));
                // The pages and categories share the same slot positions and lie on top of one
                // another, which is why gridFun hides the lot before it shows one page.
                item->setPosition(kSlotPositions[s]);
                item->setTag(n - 1);
                // A plain pointer for lookups; the grid takes the item as its child on the next
                // line.
                gridItems[folder][static_cast<std::size_t>(p)][static_cast<std::size_t>(s)] = item.get();
                itemGrid->addChild(item, kGridItemZ);
            }
        }
    }
}

std::string GamePlayScenelast::smallItemPicture(int itemCategory, int n) const {
    // The full-size picture has the same number in the folder above "Small/", and chooseItem
    // builds that path for the item worn.
    return itemFolders[static_cast<std::size_t>(itemCategory)] + numbered("Small/", n, ".png");
}

void GamePlayScenelast::addPhotoFrame() {
    auto frame = engine::Sprite::create(kFramePicture);
    frame->setName("photoFrame");
    frame->setPosition(kFrameParked);
    frame->setScale(kFrameScale);
    // Has to be set before addButton is called, since the helper hangs its buttons on photoFrame.
    photoFrame = frame.get();
    addChild(frame, kPhotoZ);

    const auto addButton = [this](const char* picture, const char* name, engine::Vec2 at) {
        auto button = engine::Sprite::create(picture);
        button->setName(name);
        button->setScale(kFrameButtonScale);
        button->setPosition(at);
        engine::Sprite* kept = button.get();
        photoFrame->addChild(button, kPhotoZ);
        return kept;
    };
    photoClose = addButton(kClosePicture, "photoClose", kCloseInFrame);
    photoSave = addButton(kSavePicture, "photoSave", kSaveInFrame);
}

void GamePlayScenelast::addCaptureButton() {
    auto button = engine::Sprite::create(kCapturePicture);
    button->setName("captureButton");
    button->setPosition(kCaptureButtonPosition);
    // Stays hidden until a girl has come in; chooseGirl then shows it and sets captureArmed in the
    // same step.
    button->setVisible(false);
    captureButton = button.get();
    addChild(button, 1);
}

// The sparkles of the shining stone and of a choice.
void GamePlayScenelast::findHighlights() {
    shineStar = child<engine::ParticleSystem>(sceneFile, "shinestar");
    shineStar1 = child<engine::ParticleSystem>(sceneFile, "shinestar1");
    quiet(shineStar);
    quiet(shineStar1);
}

// --- the entry: after the story card, the stones come

void GamePlayScenelast::appendIntroSteps(std::vector<LevelStep>& script) {
    // The stones come in after 1 s, and 2 s later their looping animation starts and they begin to
    // take touches.
    script.push_back({1.0, [this] {
                          playEffect("sounds/star-particles-2.mp3", false);
                          play(stoneTimeline, "stoneComing", false);
                      }});
    script.push_back({2.0, [this] {
                          play(stoneTimeline, "stoneAni", true);
                          stoneEnabled.fill(true);
                      }});
}

// --- touch down

void GamePlayScenelast::testLevelButtons(const TouchPoints& at) {
    // The frame's buttons are tested from the screen point, which photoButtonHit converts into the
    // frame's space, while the capture button hangs on the layer and uses the layer's point.
    closePhoto(at.gl);
    savePhoto(at.gl);
    startCapture(at.layer);
}

bool GamePlayScenelast::levelTouchDown(const TouchPoints& at) {
    // Stones, chains and girls are tried without ending the touch; a tab or page button that
    // answers ends it with false. The touch that opens a tab therefore cannot also choose an item
    // lying under the finger.
    pickStone(at.layer);
    chains.choose(at.gl);
    chooseGirl(at.layer);
    if (openTab(at.layer)) return false;
    if (turnPage(nextPageButton, at.gl, 1)) return false;
    if (turnPage(prevPageButton, at.gl, -1)) return false;
    if (gridOpen) chooseItem(at.gl);
    return true;
}

void GamePlayScenelast::pickStone(engine::Vec2 finger) {
    for (std::size_t j = 0; j < stoneChoices.size(); ++j) {
        if (!stoneEnabled[j] || !contains(stoneChoices[j], finger)) continue;
        const int number = static_cast<int>(j) + 1;
        stopAndPause(stoneTimeline, kStoneRestFrame);
        // The three layers of the stone get the same number, so the rubbing uncovers the stone
        // that was chosen. The second choice, index 1, loads picture 2 from each folder.
        setPicture(stoneShine, numbered("stoneSelection/stonewithsine/", number, ".png"));
        setPicture(stonePolish, numbered("stoneSelection/PolishStone/", number, ".png"));
        setPicture(stoneRough, numbered("stoneSelection/UnpolishStone/", number, ".png"));
        place(shineStar1, positionOf(stoneChoices[j]));
        restart(shineStar1);
        playEffect("sounds/stone-select.mp3", false);
        // Cleared at once and not in a later step, so a second tap during the waits cannot pick
        // another stone.
        stoneEnabled.fill(false);
        selectedStone = number;
        runSteps({
            {1.0, [this] { play(sceneTimeline, "stoneBgOut", false); }},
            {1.0, [this] { tray.offer(Tool::Drill); }},
        });
        return;
    }
}

void GamePlayScenelast::chainChosen(int chain) {
    play(sceneTimeline, "chainMove", false);
    playEffect("sounds/chain-select.mp3", false);
    // Kept for dressGirl, which puts the same chain on the girl. The index is zero-based, so the
    // first chain becomes 1.
    selectedChain = chain + 1;
    // The waits add up to 2 + 2 + 2 + 1 = 7 s before a girl can be chosen.
    runSteps({
        {2.0,
         [this] {
             playEffect(kStarSound, false);
             restartBurst();
         }},
        {2.0, [this] { play(sceneTimeline, "ItemRemove", false); }},
        {2.0, [this] { play(dressUpTimeline, "btnCome", false); }},
        {1.0,
         [this] {
             play(dressUpTimeline, "btnAni", true);
             girlEnabled.fill(true);
         }},
    });
}

void GamePlayScenelast::chooseGirl(engine::Vec2 finger) {
    for (std::size_t k = 0; k < girlButtons.size(); ++k) {
        if (!girlEnabled[k] || !contains(girlButtons[k], finger)) continue;
        stopAndPause(dressUpTimeline, kGirlRestFrame);
        show(girls[k]);
        // Dresses her while she is still to come in, as "girlCome" starts 2.5 s later. By now the
        // stone and the chain have both been chosen, because the girls are enabled by the chain's
        // steps.
        dressGirl(girls[k]);
        girlEnabled.fill(false);
        place(shineStar1, positionOf(girlButtons[k]));
        restart(shineStar1);
        runSteps({
            {1.5, [this] { play(dressUpTimeline, "btnOut", false); }},
            {1.0, [this] { play(dressUpTimeline, "girlCome", false); }},
            {1.5,
             [this] {
                 play(dressUpTimeline, "buttonAni", true);
                 // Tabs and capture open together, 4 s after the choice, so the room cannot be
                 // photographed while the girl is still arriving.
                 tabEnabled.fill(true);
                 show(captureButton);
                 captureArmed = true;
             }},
        });
        return;
    }
}

void GamePlayScenelast::dressGirl(engine::Node* girl) {
    engine::Node* upperBody = descend(girl, {"mainB", "midB", "upBodyB"});
    // Follows the bones inside the girl's scene by name, so a renamed bone breaks the path. The
    // result is then null.
    engine::Node* chainBone = child(upperBody, "chainBone");
    setPicture(child(chainBone, "chain"), numbered("stoneSelection/chain/", selectedChain, ".png"));
    setPicture(descend(chainBone, {"stoneBone", "stone"}),
               numbered("stoneSelection/stonewithsine/", selectedStone, ".png"));
    // The index is the item category, matching itemFolders. A missing node, or one that is not a
    // sprite, leaves null here, and updateTexture then logs it and lets nothing fly.
    wearTargets[0] = dynamic_cast<engine::Sprite*>(descend(upperBody, {"face", "earRingBone", "earring"}));
    wearTargets[1] = dynamic_cast<engine::Sprite*>(
        descend(upperBody, {"armRight", "armUpRight", "armdown", "hand", "Hunter"}));
}

bool GamePlayScenelast::openTab(engine::Vec2 finger) {
    for (std::size_t t = 0; t < tabButtons.size(); ++t) {
        // The test for being shown is needed besides the flag, because startCapture hides the tabs
        // without clearing tabEnabled.
        if (!tabEnabled[t] || !contains(tabButtons[t], finger) || !isShown(tabButtons[t])) continue;
        // Changes the category but not the page, so the other tab opens at the page last looked
        // at.
        category = static_cast<int>(t);
        show(itemGrid);
        gridFun();
        playEffect("selection.mp3", false);
        gridOpen = true;
        return true;
    }
    return false;
}

// A page button answers by its own visibility, even while the grid is hidden.
bool GamePlayScenelast::turnPage(engine::Node* button, engine::Vec2 screenPoint, int step) {
    // The page buttons are children of the grid, so the screen point is converted into its space
    // first.
    if (!itemGrid || !isShown(button) || !contains(button, itemGrid->convertToNodeSpace(screenPoint)))
        return false;
    // C++ keeps the sign of a negative remainder, so pageCount is added before the second one.
    // With three pages, going back from page 0 gives -1, then 2; going on from page 2 gives 3,
    // then 0.
    page = ((page + step) % pageCount + pageCount) % pageCount;
    gridFun();
    return true;
}

void GamePlayScenelast::gridFun() {
    // Clears the page shown before, which may belong to the other category when a tab has just
    // been opened.
    hideItems();
    const auto& shown = gridItems[static_cast<std::size_t>(category)][static_cast<std::size_t>(page)];
    for (int s = 0; s < slotsPerPage; ++s) {
        // Once per slot, not once per page: the game has always done so.
        stopAllEffect();
        show(shown[static_cast<std::size_t>(s)]);
    }
}

void GamePlayScenelast::hideItems() {
    for (int c = 0; c < categoryCount; ++c)
        for (int p = 0; p < pageCount; ++p)
            for (int s = 0; s < slotsPerPage; ++s)
                hide(gridItems[static_cast<std::size_t>(c)][static_cast<std::size_t>(p)]
                              [static_cast<std::size_t>(s)]);
}

void GamePlayScenelast::hideGrid() {
    // The items are hidden one by one as well as the grid, because isShown is asked of the items
    // themselves. gridOpen is left as it is; with its items hidden, an open grid has nothing to
    // choose.
    hideItems();
    hide(itemGrid);
}

// Tested against the point on the screen, like the page buttons: the grid
// is nested in the dress-up room, so the layer's own point would miss it
// while the layer is squeezed for a banner.
void GamePlayScenelast::chooseItem(engine::Vec2 screenPoint) {
    if (!itemGrid) return;
    const engine::Vec2 inGrid = itemGrid->convertToNodeSpace(screenPoint);
    const auto c = static_cast<std::size_t>(category);
    // Walks through the pages of the category, but items off the current page are hidden and drop
    // out, so p comes out as the page on view.
    for (int p = 0; p < pageCount; ++p) {
        for (int s = 0; s < slotsPerPage; ++s) {
            engine::Sprite* item = gridItems[c][static_cast<std::size_t>(p)][static_cast<std::size_t>(s)];
            if (!isShown(item) || !contains(item, inGrid)) continue;
            const int n = p * slotsPerPage + s + 1;
            // Closes the choice at once; the tab has to be tapped again before another item can be
            // picked.
            gridOpen = false;
            playEffect(numbered("sounds/DressUp/", category, ".mp3").c_str(), false);
            updateTexture(category, itemFolders[c] + numbered("", n, ".png"), item, wearTargets[c]);
            hideGrid();
            (category == 0 ? earringDone : handItemDone) = true;
            // Choosing again within one category sets the same flag a second time, so the player
            // may change an earring freely until something is in the hand.
            if (earringDone && handItemDone) dressUpDone();
            return;
        }
    }
}

void GamePlayScenelast::dressUpDone() {
    // With the tabs off, the grid cannot be opened again, so the end of the dress-up is not
    // started twice.
    tabEnabled.fill(false);
    hideGrid();
    captureArmed = false;
    hide(captureButton);
    runSteps({
        {1.0, [this] { play(dressUpTimeline, "ButtonOut", false); }},
        {1.0, [this] { ExplosionParticalPlay(); }},
    });
}

void GamePlayScenelast::updateTexture(int itemCategory, const std::string& file, engine::Sprite* item,
                                      engine::Sprite* target) {
    // Stops before anything is created, so an item without a girl to wear it leaves no copy
    // behind. chooseItem still counts the choice as made.
    if (!item || !item->parent() || !target || !target->parent() || !itemGrid) {
        engine::log("no girl to wear %s", file.c_str());
        return;
    }
    const bool earring = itemCategory == 0;
    const engine::Vec2 start = item->parent()->convertToWorldSpace(itemGrid->position());
    const engine::Vec2 end = target->parent()->convertToWorldSpace(target->position());
    // A separate full-size copy flies on the layer, above the room, while the small item stays in
    // the grid and is hidden with it.
    auto copy = engine::Sprite::create(file);
    copy->setPosition(start);
    copy->setScale(earring ? kEarringFlightScale : 1.0f);
    engine::Sprite* flying = copy.get();
    addChild(copy, kFlightZ);
    const float worn = earring ? kEarringWornScale : 1.0f;
    // The copy dies with this layer, and the target is in the same tree.
    flying->runAction(engine::Sequence::create({
        engine::Eased::create(engine::Spawn::create({engine::MoveTo::create(kFlightSeconds, end),
                                                     engine::ScaleTo::create(kFlightSeconds, worn)}),
                              engine::easing::cubicInOut),
        engine::CallFunc::create([this, file, target, flying] {
            // The girl's own sprite changes when the copy arrives and not before, so the item is
            // not seen twice. The copy is removed last, since nothing may use flying after that.
            target->setPicture(file);
            target->setVisible(true);
            playEffect("Makeselection.mp3", false);
            flying->removeFromParent(true);
        }),
    }));
}

// --- the rubbing steps

// The rubber's step ends with the burst, the drill's and the polisher's
// with the shine.
void GamePlayScenelast::endRubStep(Tool tool, Tool nextTool) {
    // The rub ends while the tool is still in the hand, so its spark and sound are stopped here
    // and the tool is sent back.
    quiet(touchSpark);
    stopAllEffect();
    tray.sendHome(tool);
    if (tool == Tool::Rubber) {
        playEffect(kStarSound, false);
        restartBurst();
    } else {
        restart(shineStar);
    }
    runSteps({
        {0.5,
         [this, tool] {
             // Plays "btnout0" for the drill, "btnout1" for the rubber and "btnout2" for the
             // polisher.
             play(sceneTimeline, numbered("btnout", static_cast<int>(tool)), false);
             // Zone 1 is the picture the rubber brought up, so it has to go before the polishing.
             // The fade takes 1 s and the next tool comes after 1.5 s, which leaves half a second
             // in between.
             if (tool == Tool::Rubber && targetZones[1])
                 targetZones[1]->runAction(engine::FadeTo::fadeOut(kZoneFadeSeconds));
         }},
        {1.5, [this, nextTool] { tray.offer(nextTool); }},
    });
}

// --- the photo

bool GamePlayScenelast::photoButtonHit(const engine::Node* button, engine::Vec2 screenPoint) const {
    // Answers false without a frame, so closePhoto and savePhoto may use photoFrame after a hit
    // without testing it again.
    return photoFrame && contains(button, photoFrame->convertToNodeSpace(screenPoint));
}

void GamePlayScenelast::closePhoto(engine::Vec2 screenPoint) {
    if (!photoButtonHit(photoClose, screenPoint)) return;
    // The photo file keeps its name, so a cached picture would hide the next one.
    engine::Director::get().textures().removeAll();
    playEffect(kSelection, false);
    photoFrame->runAction(frameLeaving());
}

void GamePlayScenelast::savePhoto(engine::Vec2 screenPoint) {
    if (!photoButtonHit(photoSave, screenPoint)) return;
    playEffect("sounds/save.mp3", false);
    // The message goes out 0.5 + 0.2 = 0.7 s after the tap, once the frame has left. The callback
    // captures nothing and so does not rely on the level.
    photoFrame->runAction(engine::Sequence::create({
        frameLeaving(),
        engine::Delay::create(kSaveAfterLeaving),
        engine::CallFunc::create([] {
            SendMessageWithParams("savePhoto", nullptr);
            engine::Director::get().textures().removeAll();
        }),
    }));
}

void GamePlayScenelast::startCapture(engine::Vec2 finger) {
    if (!captureArmed || !contains(captureButton, finger)) return;
    // Disarmed first, so another tap cannot start a second capture before onScreenShot arms the
    // button again.
    captureArmed = false;
    captureButton->stopAllActions();
    // Clears the controls out of the picture. onScreenShot has to undo each of these, except for
    // the grid, which stays closed until a tab is tapped.
    hide(homeButton);
    hide(captureButton);
    hideSoundBtn();
    hide(touchSpark);
    show(framePicture);
    hideGrid();
    for (engine::Node* tab : tabButtons) hide(tab);
    // A banner squeeze would distort the photo.
    setScaleY(1);
    captureButton->setScale(1, 1);
    playEffect("sounds/camera.mp3", false);
    // The capture may end after the level has gone.
    std::weak_ptr<engine::Node> self = weak_from_this();
    engine::Director::get().captureScreen(
        galleryPicturePath(), [self](bool success, const std::string& path) {
            if (auto layer = self.lock()) static_cast<GamePlayScenelast&>(*layer).onScreenShot(success, path);
        });
}

void GamePlayScenelast::onScreenShot(bool success, const std::string& path) {
    // The controls come back before success is looked at, so a failed capture still leaves the
    // level playable.
    enableSceneTouch();
    if (captureButton) captureButton->stopAllActions();
    show(homeButton);
    show(captureButton);
    captureArmed = true;
    for (engine::Node* tab : tabButtons) show(tab);
    hide(framePicture);
    setSceneScale(this);
    show(touchSpark);
    showSoundBtn();
    // Squeezed a second time on purpose: the game has always done so.
    setSceneScale(this);
    // After a failure there is no new photo to show, so the frame stays where it was.
    if (!success || !photoFrame) return;
    // Read afresh: the frame may still be up, and the cache would then hand
    // back the photo this one has just overwritten.
    auto photo = engine::decodePicture(path);
    if (!photo) engine::log("cannot load the photo \"%s\"", path.c_str());
    photoFrame->setTexture(std::move(photo), path);
    // Put up without an action, so photoStandsShown holds straight away.
    photoFrame->setPosition(kFrameShown);
}

// --- what the dress-up accepts now

bool GamePlayScenelast::photoStandsShown() const {
    // While the frame is leaving it has a running action, and afterwards it stands at the parked
    // position, so either test rules it out. The exact comparison works because onScreenShot sets
    // the very same constant.
    return photoFrame && photoFrame->runningActionCount() == 0 && photoFrame->position() == kFrameShown;
}

void GamePlayScenelast::listArmed(ArmedTargets& out) const {
    // Pairs each node with the flag of the same index, so both arrays must have the same length.
    const auto choices = [&out](const auto& nodes, const auto& enabled) {
        for (std::size_t k = 0; k < nodes.size(); ++k)
            if (enabled[k]) out.push_back({.gesture = Gesture::Choose, .node = nodes[k]});
    };
    if (photoStandsShown()) {
        out.push_back({.gesture = Gesture::Tap, .node = photoClose});
        out.push_back({.gesture = Gesture::Tap, .node = photoSave});
    }
    if (captureArmed) out.push_back({.gesture = Gesture::Tap, .node = captureButton});
    choices(stoneChoices, stoneEnabled);
    chains.listArmed(out);
    choices(girlButtons, girlEnabled);
    // Uses the same two conditions as openTab, so hidden tabs are not reported during a capture.
    for (std::size_t t = 0; t < tabButtons.size(); ++t)
        if (tabEnabled[t] && isShown(tabButtons[t]))
            out.push_back({.gesture = Gesture::Tap, .node = tabButtons[t]});
    // Follows turnPage: a page button counts by its own visibility, whether or not the grid is
    // shown.
    for (const engine::Node* button : {nextPageButton, prevPageButton})
        if (itemGrid && isShown(button)) out.push_back({.gesture = Gesture::Tap, .node = button});
    // Items are listed while the grid is open, as levelTouchDown calls chooseItem under the same
    // flag. The loop covers the pages of the category, and the visibility test keeps the one on
    // view.
    if (!gridOpen) return;
    for (const auto& slots : gridItems[static_cast<std::size_t>(category)])
        for (const engine::Sprite* item : slots)
            if (isShown(item)) out.push_back({.gesture = Gesture::Choose, .node = item});
}
