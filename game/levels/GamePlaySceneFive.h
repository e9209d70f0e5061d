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
    // The tray, "btn0" to "btn6".
    enum class Tool { Sponge, Xray, Swab, Cutter, FirstScissors, SecondScissors, Plaster };

    void setUpLevel() override;
    std::vector<TrayTool> trayTools() override;
    bool levelTouchDown(const TouchPoints& at) override;
    void levelTouchMoved(const TouchPoints& at) override;
    void levelTouchEnded(const TouchPoints& at) override;
    void listArmed(ArmedTargets& out) const override;

    void buildCleanings();
    void findCloseUp();
    void buildStitches();
    void buildPlasters();
    bool pickInnerItem(engine::Vec2 finger);

    // --- the steps, each once its gesture hit
    void cleaned(Tool tool, const char* toolOut, Tool nextTool);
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
    RepeatedTap cutSite;
    std::array<OpacityRub, 2> cleanings;   // the sponge's, the swab's
    engine::Node* innerWorking = nullptr;  // "bonejoiningBg"
    std::shared_ptr<engine::Timeline> innerTimeline;
    std::array<DragItem, 2> innerItems;  // the clamp, the plaster strip
    RepeatedTap boneTaps;
    StitchNeedle needle;
    ChoiceGrid plasterChoices;
    engine::Node* appliedPlaster = nullptr;  // "AppledPluster"
};
