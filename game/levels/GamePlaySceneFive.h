#pragma once

#include <array>
#include <memory>

#include "game/framework/LevelScene.h"
#include "game/pieces/ChoiceGrid.h"
#include "game/pieces/DragItem.h"
#include "game/pieces/OpacityRub.h"
#include "game/pieces/RepeatedTap.h"
#include "game/pieces/StitchNeedle.h"

// Level 5: the deep cut in the arm. The wound is cleaned, x-rayed, cleaned
// again, cut open and trimmed with two pairs of scissors; in the x-ray
// close-up a clamp sets the broken bone with three taps and a plaster strip
// holds it; four stitches close the cut, and a plaster chosen from five
// covers it. Finishing opens level 6.
class GamePlaySceneFive : public LevelSceneOf<GamePlaySceneFive> {
public:
    GamePlaySceneFive();

private:
    void setUpLevel() override;
    bool levelTouchDown(const TouchPoints& at) override;
    bool isPanelTool(int tool) const override;
    void openPanel(int tool) override;
    void onToolPicked(int tool) override;
    void onToolDragged(int tool, engine::Vec2 finger) override;
    void levelTouchMoved(const TouchPoints& at) override;
    void onToolReturned(int tool) override;
    void levelTouchEnded(const TouchPoints& at) override;

    void buildCleanings();
    void findCloseUp();
    void buildStitches();
    void buildPlasters();
    bool pickInnerItem(engine::Vec2 finger);
    void tapCut(engine::Vec2 finger);

    // --- the steps, each once its gesture hit
    void cleaned(int tool);
    void xrayTaken();
    void cutterPlaced();
    void woundCut();
    void firstScissorsUsed();
    void secondScissorsUsed();
    void clampPlaced();
    void boneSet();
    void stripApplied();
    void woundSewn();
    void plasterChosen();

    // --- fields of level 5
    std::array<bool, 4> itemTapEnabled{};
    std::array<OpacityRub, 2> cleanings;  // tools 0 and 2
    engine::Node* innerWorking = nullptr;  // "bonejoiningBg"
    std::shared_ptr<engine::Timeline> innerTimeline;
    std::array<DragItem, 2> innerItems;  // the clamp, the plaster strip
    RepeatedTap boneTaps;
    StitchNeedle needle;
    ChoiceGrid plasterChoices;
    engine::Node* appliedPlaster = nullptr;  // "AppledPluster"
};
