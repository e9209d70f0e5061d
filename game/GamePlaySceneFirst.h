/*
 * Declares the first level as a chain of steps on top of LevelScene. The overridden hooks take in
 * touches and tool events, the pick, drag and tap helpers work on finger positions, and each step
 * has a method of its own for when its gesture has hit. Progress is held in flag arrays and two
 * counters; apart from bgShowPending the flags start false, so a part stays disabled until code
 * sets its entry. Nodes are kept as raw pointers that start null and keep nothing alive.
 */
#pragma once

#include <array>
#include <memory>

#include "game/LevelScene.h"

namespace engine {
class Action;
class ProgressBar;
}  // namespace engine

// Level 1: the first patient. A shock with the heartbeat bar, the
// stethoscope, an injection, the x-ray, the magnet and the cutter on the
// patient; then, in the close-up of the wound, tweezers, scissors, three
// bone taps and four stitches; last a bandage, chosen and wrapped twice.
class GamePlaySceneFirst : public LevelScene {
public:
    GamePlaySceneFirst();
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<GamePlaySceneFirst> create(engine::PhysicsWorld* world);

private:
    static constexpr int kInnerItemCount = 2;
    // Sizes boneTapEnabled, so a valid tap index runs from 0 to 2.
    static constexpr int kBoneTaps = 3;
    // Sizes both stitch arrays, which must be read with the same index, 0 to 3.
    static constexpr int kStitches = 4;
    static constexpr int kBandageChoices = 5;
    static constexpr int kWraps = 2;

    void setUpLevel() override;
    bool levelTouchDown(const TouchPoints& at) override;
    bool isPanelTool(int tool) const override;
    void openPanel(int tool) override;
    void onToolPicked(int tool) override;
    void onToolDragged(int tool, engine::Vec2 finger) override;
    void levelTouchMoved(const TouchPoints& at) override;
    void onToolReturned(int tool) override;
    void levelTouchEnded(const TouchPoints& at) override;

    void addHeartBar();
    void findCloseUp();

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
    void boneTapped(int tap);
    void stitchSewn(int stitch);
    void bandageChosen(int choice);
    void firstWrapDone();
    void secondWrapDone();

    void tapSites(engine::Vec2 finger);
    bool pickInnerItem(engine::Vec2 finger);
    bool pickNeedle(engine::Vec2 finger);
    bool pickRoll(engine::Vec2 finger);
    void tapBone(engine::Vec2 finger);
    void chooseBandage(engine::Vec2 screenPoint);
    void dragInnerItems(engine::Vec2 finger);
    void dragNeedle(engine::Vec2 finger);
    void dragRoll(engine::Vec2 finger);

    // --- fields of level 1
    std::array<bool, 4> itemTapEnabled{};
    engine::Node* heart = nullptr;
    engine::ProgressBar* heartBar = nullptr;
    // A plain pointer does not hold the action, so it may be used only while something else keeps
    // that action alive.
    engine::Action* heartBarAction = nullptr;
    engine::Node* innerWorking = nullptr;
    // Shared ownership keeps the timeline alive for as long as the scene holds it, unlike the raw
    // pointers around it.
    std::shared_ptr<engine::Timeline> innerTimeline;
    std::array<engine::Node*, kInnerItemCount> innerItems{};
    std::array<bool, kInnerItemCount> innerItemEnabled{};
    std::array<bool, kInnerItemCount> innerItemDragging{};
    std::array<engine::Vec2, kInnerItemCount> innerItemHome{};
    // The one flag here that starts true.
    bool bgShowPending = true;
    std::array<bool, kBoneTaps> boneTapEnabled{};
    // Starts at the first entry of boneTapEnabled; a value of 3 would already be past its end.
    int boneIndex = 0;
    std::array<bool, kStitches> stitchEnabled{};
    std::array<bool, kStitches> stitchDragging{};
    int stitchIndex = 0;
    engine::Node* bandageGrid = nullptr;
    std::array<engine::Node*, kBandageChoices> bandageChoices{};
    std::array<bool, kBandageChoices> bandageChoiceEnabled{};
    engine::Node* bandageRoll = nullptr;
    engine::Node* bandageLower = nullptr;
    engine::Node* bandageUpper = nullptr;
    std::array<bool, kWraps> rollEnabled{};
    std::array<bool, kWraps> rollDragging{};
};
