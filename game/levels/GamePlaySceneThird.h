#pragma once

#include <array>
#include <memory>

#include "game/framework/LevelScene.h"
#include "game/pieces/DragItem.h"
#include "game/pieces/HeartMonitor.h"
#include "game/pieces/RepeatedTap.h"

// Level 3: the hero with the sore mouth. Her blood pressure is taken with
// three pumps of the cuff, she gets an injection and is listened to; in the
// close-up of her mouth four germs are plucked with the tweezers into a
// tray; two openers hold her mouth open for a stone to be taken out, she
// rinses three times, her heart is checked on the monitor and the gas mask
// ends the treatment.
class GamePlaySceneThird : public LevelSceneOf<GamePlaySceneThird> {
public:
    GamePlaySceneThird();

private:
    // The tray, "btn0" to "btn8".
    enum class Tool {
        Cuff,
        Injection,
        Stethoscope,
        MouthCloseUp,
        FirstOpener,
        SecondOpener,
        Forceps,
        HeartMonitor,
        GasMask,
    };

    void listOwnPictures(std::vector<std::string>& out) const override;
    void setUpLevel() override;
    std::vector<TrayTool> trayTools() override;
    void findHighlights() override;
    bool levelTouchDown(const TouchPoints& at) override;
    void levelTouchMoved(const TouchPoints& at) override;
    void levelTouchEnded(const TouchPoints& at) override;
    void listArmed(ArmedTargets& out) const override;

    void findMouthCloseUp();
    void buildTaps();
    void buildRinses();

    // --- the steps, each once its gesture hit
    void cuffPlaced();
    void pumpsDone();
    void injectionPlaced();
    void injectionGiven();
    void heartListened();
    void mouthOpened();
    void germPlucked(int germ);
    void germInTray(int germ);
    void firstOpenerPlaced();
    void secondOpenerPlaced();
    void stoneTaken();
    void rinsesDone();
    void heartChecked();
    void maskPlaced();

    // --- fields of level 3
    engine::Node* bpMachine = nullptr;
    std::shared_ptr<engine::Timeline> bpTimeline;
    RepeatedTap pumps;
    RepeatedTap injectionSite;
    engine::Node* heart = nullptr;
    HeartMonitor heartbeatBar;
    engine::Node* roundStar1 = nullptr;
    engine::Node* mouthCloseUp = nullptr;
    std::shared_ptr<engine::Timeline> mouthTimeline;
    engine::Node* innerAni = nullptr;
    DragItem tweezers;
    std::array<engine::Node*, 4> germs{};
    std::array<engine::Node*, 4> trayGerms{};
    int germsTaken = -1;
    RepeatedTap rinses;
};
