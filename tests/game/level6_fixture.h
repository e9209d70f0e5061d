#pragma once

#include <string>
#include <string_view>

#include "engine/base/geometry.h"
#include "tests/game/level_fixture.h"

namespace engine {
class Sprite;
}

namespace gametest {

inline const std::string kLastSceneFile = "lastScene.csb";
inline const std::string kDressUpFile = "lastSceneDressUp.csb";

// One rubbing stage of the last level: the tool, the zone it works in, and
// the node whose opacity tells how far the stage has gone.
struct RubbingStage {
    int tool;
    const char* zone;
    const char* watched;
    bool rises;  // to above 239; otherwise it fades to below 21
    const char* sound;
};
extern const RubbingStage kRubStages[3];
// Where the three rubbing tools go back to.
extern const engine::Vec2 kToolHomes[3];

// The last level played as a player does: opened from level selection with
// every level unlocked, and worked through stage by stage.
class LastLevelFixture : public LevelFixture {
protected:
    static constexpr double kFrame = 1.0 / 30;
    // The stones answer from the entry sequence's last callback on.
    static constexpr double kStonesAnswer = 9.0;

    void openLastLevel(desktop::HostOptions options = {});

    // A tap on stone `number`, then on until the drill is offered.
    void chooseStone(int number);
    // The finger down on the tool's button.
    void holdTool(int tool);
    // Moves alternating between the zone's centre and 2 points right of it.
    void rubInZone(const RubbingStage& stage, int moves);
    void moveTo(engine::Vec2 point);
    void release();
    engine::Vec2 finger() const { return finger_; }
    // Counted moves until the watched opacity shows the mark (240 rising,
    // 20 fading); the move after that ends the stage.
    int movesToMark(const RubbingStage& stage) const;
    // Held, rubbed past the mark and released; on until the next tool waits.
    void finishRubStage(const RubbingStage& stage);
    // Stone, the three stages, the chain panel and a chain; on until the
    // girls answer.
    void makePendant(int stone, int chain);
    // A tap on girl `number`; on until the tabs and the capture button answer.
    void chooseGirl(int number);
    // The category's tab, then the page arrows until `page` shows.
    void openGrid(int category, int page);
    // The grid opened on the item's page, the item chosen, on past its flight.
    void wear(int category, int page, int slot);
    // A tap on the capture button and the frame the capture waits for.
    void takePhoto();

    const engine::Sprite* sprite(std::string_view path) const;
    std::string pictureOf(std::string_view path) const;
    int opacityOf(std::string_view path) const;
    static std::string gridItem(int category, int page, int slot);
    // The file every capture writes, in the writable folder.
    std::string photoPath() const;

private:
    engine::Vec2 finger_;
};

}  // namespace gametest
