#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/framework/LevelScene.h"
#include "game/pieces/ChoiceGrid.h"
#include "game/pieces/OpacityRub.h"

// Level 6, the craft level: a stone is chosen, drilled, rubbed and
// polished, hung on a chain, and worn by one of five girls, who is then
// dressed with earrings and a hand item and may be photographed; the photo
// can be saved to the device's gallery.
class GamePlayScenelast : public LevelSceneOf<GamePlayScenelast> {
public:
    GamePlayScenelast();

    // Shows the current page of the current category in the item grid.
    void gridFun();
    // Flies a copy of the chosen wear item onto the girl, then dresses her
    // with it.
    void updateTexture(int category, const std::string& file, engine::Sprite* item, engine::Sprite* target);
    // The capture's end, on the main thread: the buttons come back and, when
    // the file was written, the photo frame shows it.
    void onScreenShot(bool success, const std::string& path);

private:
    // The tray, "btn0" to "btn3": three rub the stone, the last brings the chains.
    enum class Tool { Drill, Rubber, Polisher, Chain };

    static constexpr int kRubTools = 3;
    static constexpr int kStones = 6;
    static constexpr int kGirls = 5;
    static constexpr int kTabs = 2;
    static constexpr int kMaxCategories = 20;
    static constexpr int kMaxPages = 10;
    static constexpr int kMaxSlots = 10;
    using ItemTable =
        std::array<std::array<std::array<engine::Sprite*, kMaxSlots>, kMaxPages>, kMaxCategories>;

    void listOwnPictures(std::vector<std::string>& out) const override;
    void setUpLevel() override;
    std::vector<TrayTool> trayTools() override;
    void findHighlights() override;
    void offerFirstStep() override {}
    void appendIntroSteps(std::vector<LevelStep>& script) override;
    void testLevelButtons(const TouchPoints& at) override;
    bool levelTouchDown(const TouchPoints& at) override;
    void listArmed(ArmedTargets& out) const override;

    void findStones();
    void buildRubs();
    void findDressUp();
    void buildItemGrid();
    // The grid's picture of item `n` (from 1) of a category.
    std::string smallItemPicture(int itemCategory, int n) const;
    void addPhotoFrame();
    void addCaptureButton();

    void pickStone(engine::Vec2 finger);
    void chainChosen(int chain);
    void chooseGirl(engine::Vec2 finger);
    void dressGirl(engine::Node* girl);
    bool openTab(engine::Vec2 finger);
    bool turnPage(engine::Node* button, engine::Vec2 screenPoint, int step);
    void chooseItem(engine::Vec2 screenPoint);
    void dressUpDone();
    void hideItems();
    void hideGrid();

    void endRubStep(Tool tool, Tool nextTool);

    void closePhoto(engine::Vec2 screenPoint);
    void savePhoto(engine::Vec2 screenPoint);
    void startCapture(engine::Vec2 finger);
    bool photoButtonHit(const engine::Node* button, engine::Vec2 screenPoint) const;
    bool photoStandsShown() const;

    // --- the pendant
    // The drill, the rub and the polish, by tool; each counts its own moves.
    std::array<OpacityRub, kRubTools> rubs;
    engine::Sprite* stoneShine = nullptr;   // "stone1"
    engine::Sprite* stonePolish = nullptr;  // "stone2"
    engine::Sprite* stoneRough = nullptr;   // "stone3"
    engine::Sprite* stoneChain = nullptr;   // "chain" of "stone1"
    std::array<engine::Node*, kStones> stoneChoices{};
    std::array<bool, kStones> stoneEnabled{};
    int selectedStone = 0;
    ChoiceGrid chains;
    int selectedChain = 0;
    engine::ParticleSystem* shineStar = nullptr;
    engine::ParticleSystem* shineStar1 = nullptr;
    std::shared_ptr<engine::Timeline> curtainTimeline;
    std::shared_ptr<engine::Timeline> stoneTimeline;

    // --- the dress-up
    std::shared_ptr<engine::Timeline> dressUpTimeline;
    std::array<engine::Node*, kGirls> girlButtons{};
    std::array<bool, kGirls> girlEnabled{};
    std::array<engine::Node*, kGirls> girls{};
    std::array<std::shared_ptr<engine::Timeline>, kGirls> girlTimelines;
    engine::Node* itemGrid = nullptr;
    engine::Node* nextPageButton = nullptr;
    engine::Node* prevPageButton = nullptr;
    std::array<engine::Node*, kTabs> tabButtons{};
    std::array<bool, kTabs> tabEnabled{};
    bool gridOpen = false;
    int category = 0;
    int page = 0;
    int categoryCount = 2;
    int pageCount = 2;
    int slotsPerPage = 3;
    std::array<std::string, kTabs> itemFolders;
    ItemTable gridItems{};
    std::array<engine::Sprite*, kTabs> wearTargets{};  // "earring", "Hunter"
    bool earringDone = false;
    bool handItemDone = false;

    // --- the photo
    engine::Sprite* captureButton = nullptr;
    bool captureArmed = false;
    engine::Sprite* photoFrame = nullptr;
    engine::Sprite* photoClose = nullptr;
    engine::Sprite* photoSave = nullptr;
};
