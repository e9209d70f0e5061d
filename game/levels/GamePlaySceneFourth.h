#pragma once

#include <array>
#include <memory>

#include "game/framework/LevelScene.h"
#include "game/pieces/DragItem.h"
#include "game/pieces/OpacityRub.h"
#include "game/pieces/RepeatedTap.h"
#include "game/pieces/StitchNeedle.h"

// Level 4: the broken arm. The blood is wiped off, the arm x-rayed and
// numbed, a lamp switched on over it and the germs swabbed away; the skin
// is cut and snipped open, and in the close-up of the bone a new bone piece
// goes into the gap, is joined with three taps and plastered. Four
// stitches close the cut and a bandage, closed with three taps, covers it.
class GamePlaySceneFourth : public LevelSceneOf<GamePlaySceneFourth> {
public:
    GamePlaySceneFourth();

private:
    // The tray, "btn0" to "btn7".
    enum class Tool { Sponge, Xray, Injection, Lamp, Swab, Cutter, FirstScissors, SecondScissors };

    void setUpLevel() override;
    std::vector<TrayTool> trayTools() override;
    bool levelTouchDown(const TouchPoints& at) override;
    void levelTouchMoved(const TouchPoints& at) override;
    void levelTouchEnded(const TouchPoints& at) override;
    void listArmed(ArmedTargets& out) const override;

    void buildRubs();
    void buildTaps();
    void findCloseUp();
    void findNeedleAndBandage();

    // --- the steps, each once its gesture hit
    void rubFinished(Tool tool, const char* toolOut, Tool nextTool);
    void xrayTaken();
    void injectionPlaced();
    void injectionGiven();
    void lampSwitchedOn();
    void bandageButtonTapped();
    void cutterPlaced();
    void skinCut();
    void firstSnip();
    void secondSnip();
    void newBonePlaced();
    void boneJoined();
    void plasterPlaced();
    void cutSewn();
    void bandageClosed();

    // --- fields of level 4
    std::array<OpacityRub, 2> rubs;  // the blood stain, the germs
    RepeatedTap injectionTap;
    RepeatedTap cutterTap;
    engine::Node* boneCloseUp = nullptr;
    std::shared_ptr<engine::Timeline> boneTimeline;
    std::array<DragItem, 2> innerItems;  // the new bone piece, the plaster
    RepeatedTap boneTaps;
    StitchNeedle needle;
    RepeatedTap bandageButton;  // "bandgebtn", which brings the bandage
    RepeatedTap bandageTaps;
};
