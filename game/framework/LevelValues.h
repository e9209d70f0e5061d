#pragma once

#include <vector>

#include "engine/base/geometry.h"

// How the touch spark answers a moving finger.
enum class SparkOnMove {
    Stop,         // it stops where the touch began
    MoveAndStop,  // it jumps to the finger and stops there
    Follow,       // it follows the finger and keeps emitting
};

// What one level gives the shape the six levels share. Pictures, sounds and
// texts that only differ by the level's number are composed from it.
struct LevelValues {
    const char* layerName = "";
    int number = 1;  // 1..6: "Story/<n>.png", "tick/<n>.png", "sounds/popup<n>.mp3"
    const char* mainSceneFile = "";
    const char* heroFile = nullptr;             // null: the level has no patient
    const char* breathingAnimation = nullptr;   // looped on the first hero timeline
    const char* expressionAnimation = nullptr;  // looped on the second hero timeline
    int toolCount = 0;
    int zoneCount = 0;
    int itemCount = 0;
    std::vector<int> poseFrames;
    // Homes of the first tools; the others (all, when empty) go back to
    // where the scene file puts their buttons.
    std::vector<engine::Vec2> fixedToolHomes;
    engine::Vec2 homeButtonPosition;
    engine::Vec2 soundButtonPosition;
    const char* handFile = "";
    bool handPathZeroLoops = false;
    bool hasToolMarker = false;   // "indistar", moved onto the next tool
    double storyCardSeconds = 0;  // from callback A to the card closing itself
    bool okaySoundBeforeInterstitial = false;
    SparkOnMove sparkOnMove = SparkOnMove::Stop;
};
