#pragma once

#include <array>
#include <memory>

#include "game/framework/LevelScene.h"
#include "game/pieces/ChoiceGrid.h"
#include "game/pieces/DragItem.h"
#include "game/pieces/OpacityRub.h"
#include "game/pieces/RepeatedTap.h"
#include "game/pieces/StitchNeedle.h"
#include "game/pieces/WrapRoll.h"

// Level 2: the twisted leg. The ice pack cools the swelling away, the leg
// is x-rayed, numbed and lit; in the close-up of the knee the cutter opens
// it and two scissors snip, in the close-up of the bone two cracks are cut
// out and filled with new bone; four stitches close the knee and a chosen
// bandage is wrapped round it twice.
class GamePlaySceneScond : public LevelSceneOf<GamePlaySceneScond> {
public:
    GamePlaySceneScond();

private:
    // The tray, "btn0" to "btn3".
    enum class Tool { IcePack, Xray, Injection, LightMachine };

    void setUpLevel() override;
    std::vector<TrayTool> trayTools() override;
    bool levelTouchDown(const TouchPoints& at) override;
    void levelTouchMoved(const TouchPoints& at) override;
    void levelTouchEnded(const TouchPoints& at) override;
    void listArmed(ArmedTargets& out) const override;

    void buildRubAndTaps();
    void findLegSurgery();
    void findBoneJoining();
    void buildBandage();

    // --- the steps, each once its gesture hit
    void swellingCooled();
    void xrayTaken();
    void injectionPlaced();
    void injectionGiven();
    void lightShone();
    void cutterPlaced();
    void legCut();
    void firstSnip();
    void secondSnip();
    void boneWorked(int item);
    // The bones are whole: the burst, then the bone close-up leaves.
    void boneSet(double burstAfter, double leaveAfter);
    void kneeSewn();
    void bandageToolTapped();
    void bandageChosen();
    void firstWrapDone();
    void secondWrapDone();

    // --- fields of level 2
    OpacityRub swellingRub;  // its move count runs on across drags
    RepeatedTap injectionSite;
    RepeatedTap cutSite;
    engine::Node* legSurgery = nullptr;
    std::shared_ptr<engine::Timeline> legTimeline;
    std::array<DragItem, 3> surgeryItems;  // the cutter, the two scissors
    StitchNeedle needle;
    RepeatedTap bandageTool;  // "surgeryitem4", which brings the bandage grid
    engine::Node* boneJoining = nullptr;
    std::shared_ptr<engine::Timeline> boneTimeline;
    std::array<DragItem, 4> boneItems;
    ChoiceGrid bandageChoices;
    engine::Node* bandageRoll = nullptr;
    engine::Node* legBandage1 = nullptr;
    engine::Node* legBandage2 = nullptr;
    WrapRoll roll;
};
