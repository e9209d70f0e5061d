#pragma once

#include <array>
#include <memory>

#include "game/framework/LevelScene.h"
#include "game/pieces/ChoiceGrid.h"
#include "game/pieces/DragItem.h"
#include "game/pieces/HeartMonitor.h"
#include "game/pieces/RepeatedTap.h"
#include "game/pieces/StitchNeedle.h"
#include "game/pieces/WrapRoll.h"

// Level 1: the first patient. A shock with the heartbeat bar, the
// stethoscope, an injection, the x-ray, the magnet and the cutter on the
// patient; then, in the close-up of the wound, tweezers, scissors, three
// bone taps and four stitches; last a bandage, chosen and wrapped twice.
class GamePlaySceneFirst : public LevelSceneOf<GamePlaySceneFirst> {
public:
    GamePlaySceneFirst();

private:
    // The tray, "btn0" to "btn7".
    enum class Tool { Shock, Stethoscope, Injection, Xray, Magnet, Cutter, Needle, Bandage };

    void listOwnPictures(std::vector<std::string>& out) const override;
    void setUpLevel() override;
    std::vector<TrayTool> trayTools() override;
    bool levelTouchDown(const TouchPoints& at) override;
    void levelTouchMoved(const TouchPoints& at) override;
    void levelTouchEnded(const TouchPoints& at) override;
    void listArmed(ArmedTargets& out) const override;

    void buildTaps();
    void findCloseUp();
    void buildBandage();
    bool pickInnerItem(engine::Vec2 finger);
    void showCloseUpOnce();

    // --- the steps, each once its gesture hit
    void shockApplied();
    void heartListened();
    void injectionPlaced();
    void injectionGiven();
    void xrayTaken();
    void metalPulled();
    void cutterPlaced();
    void woundCut();
    void glassRemoved();
    void scissorsPlaced();
    void bonesSet();
    void woundSewn();
    void bandageChosen();
    void firstWrapDone();
    void secondWrapDone();

    // --- fields of level 1
    RepeatedTap injectionSite;
    RepeatedTap cutSite;
    engine::Node* heart = nullptr;
    HeartMonitor heartMonitor;
    engine::Node* innerWorking = nullptr;
    std::shared_ptr<engine::Timeline> innerTimeline;
    std::array<DragItem, 2> innerItems;  // the tweezers, the scissors
    bool bgShowPending = true;
    RepeatedTap boneTaps;
    StitchNeedle needle;
    ChoiceGrid bandageChoices;
    engine::Node* bandageRoll = nullptr;
    engine::Node* bandageLower = nullptr;
    engine::Node* bandageUpper = nullptr;
    WrapRoll roll;
};
