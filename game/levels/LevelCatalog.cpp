/*
 * Turns a level index into a new scene through a constant table of factory functions, one slot per
 * level. Creation goes through the same check as the query, so an index outside the table yields
 * null instead of a bad read.
 */
#include "game/levels/LevelCatalog.h"

#include <array>

#include "engine/scene/layer.h"
#include "game/levels/GamePlaySceneFirst.h"
#include "game/levels/GamePlaySceneFive.h"
#include "game/levels/GamePlaySceneFourth.h"
#include "game/levels/GamePlaySceneScond.h"
#include "game/levels/GamePlaySceneThird.h"
#include "game/levels/GamePlayScenelast.h"

namespace {

// One line per level index; each level fills in its own.
const std::array<LevelCatalog::Factory, LevelCatalog::kLevelCount> kFactories = {
    &GamePlaySceneFirst::createScene,   // 0 GamePlaySceneFirst
    &GamePlaySceneScond::createScene,   // 1 GamePlaySceneScond
    &GamePlaySceneThird::createScene,   // 2 GamePlaySceneThird
    &GamePlaySceneFourth::createScene,  // 3 GamePlaySceneFourth
    &GamePlaySceneFive::createScene,    // 4 GamePlaySceneFive
    &GamePlayScenelast::createScene,    // 5 GamePlayScenelast
};

}  // namespace

// The range test has to come first: it short-circuits, so -1 or 6 never reaches the array lookup.
bool LevelCatalog::isBuilt(int index) {
    return index >= 0 && index < kLevelCount && kFactories[static_cast<std::size_t>(index)] != nullptr;
}

std::shared_ptr<engine::Scene> LevelCatalog::createScene(int index) {
    if (!isBuilt(index)) return nullptr;
    return kFactories[static_cast<std::size_t>(index)]();
}
