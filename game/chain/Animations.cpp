/*
 * Small helpers for scene changes, node effects and a touch switch. The switch lives in the
 * director's key-value store rather than in the object, so every instance shares it, and
 * constructing another one turns touch back on even if it had been disabled.
 */
#include "game/chain/Animations.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/basic_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/easing.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"

Animations::Animations() {
    enableSceneTouch();
}

void Animations::enableSceneTouch() {
    engine::Director::get().store().setBool("touchState", true);
}

void Animations::disableSceneTouch() {
    engine::Director::get().store().setBool("touchState", false);
}

bool Animations::isSceneTouchEnable() {
    // A key that was never written counts as enabled.
    return engine::Director::get().store().getBool("touchState", true);
}

void Animations::runScene(std::shared_ptr<engine::Scene> scene) {
    engine::Director::get().replaceScene(std::move(scene), 0.5);
}

void Animations::runWithInterScene(std::shared_ptr<engine::Scene> scene) {
    runScene(std::move(scene));
}

void Animations::scaleUpDown(engine::Node* node, float t, float s1, float s2) {
    if (!node) return;
    // One cycle is four equal parts: wait, scale to s1, wait, scale to s2. With t at 0.5 it lasts
    // 2 seconds, and the easing bends the time of the whole cycle, not of each part.
    auto pulse = engine::Sequence::create({engine::Delay::create(t), engine::ScaleTo::create(t, s1),
                                           engine::Delay::create(t), engine::ScaleTo::create(t, s2)});
    node->runAction(engine::RepeatForever::create(engine::Eased::create(pulse, engine::easing::bounceInOut)));
}

void Animations::reSetNode(engine::Node* node) {
    if (!node) return;
    // Actions are stopped first, since one still running could overwrite the colour or scale
    // restored below.
    node->stopAllActions();
    node->setColor({255, 255, 255});
    node->setScale(1.0f);
}

void Animations::playAnimation(engine::Node* node, int count, const char* prefix, float delay,
                               unsigned repeats, bool reverse) {
    if (!node || !prefix) return;
    std::vector<std::string> pictures;
    for (int k = 0; k < count; ++k) {
        // With a count of 3, frames run 0, 1, 2, or 2, 1, 0 in reverse.
        const int frame = reverse ? count - 1 - k : k;
        char name[512];
        std::snprintf(name, sizeof name, "%s%d.png", prefix, frame);
        pictures.emplace_back(name);
    }
    auto animation = engine::FrameAnimation::create(std::move(pictures), delay);
    // Repeating an animation that takes no time would spin without end
    // inside one frame, so a frameless one runs once.
    if (animation->duration() <= 0) {
        node->runAction(animation);
        return;
    }
    node->runAction(engine::Repeat::create(animation, repeats));
}
