/*
 * Plays music and effects and runs the on/off button. The switch is read from the store at
 * construction, shown by the button's picture and applied as background volume. A press goes from
 * the menu item through menuSoundCallback to toggleSound, which writes the new state back to the
 * store. Each Music object keeps its own copy of the switch, so a toggle changes that object and
 * the store, not other live objects.
 */
#include "game/chain/Music.h"

#include <memory>

#include "engine/actions/basic_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/easing.h"
#include "engine/director/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"

namespace {

const char* pictureFor(bool soundOn) {
    return soundOn ? "soundOn.png" : "soundOff.png";
}

std::shared_ptr<engine::TimedAction> easedScale(float scale) {
    return engine::Eased::create(engine::ScaleTo::create(0.2, scale), engine::easing::cubicInOut);
}

}  // namespace

// The store pointer has to be set in the initialiser list because the body reads both flags
// through it. A store with no saved state counts as sound off, so the volume starts at 0.
Music::Music() : store(&engine::Director::get().store()) {
    soundOn = store->getBool("soundState", false);
    effectsOn = store->getBool("effectState", false);
    engine::Director::get().audio().setBackgroundMusicVolume(soundOn ? 1.0f : 0.0f);
}

void Music::playbackGroundMusic(const char* file) {
    if (soundOn && file) engine::Director::get().audio().playBackgroundMusic(file, true);
}

void Music::playEffect(const char* file, bool loop) {
    if (file) engine::Director::get().audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void Music::stopAllEffect() {
    engine::Director::get().audio().stopAllEffects();
}

const char* Music::soundButtonPicture() const {
    return pictureFor(soundOn);
}

void Music::addSoundButton(float x, float y, engine::Node* layer) {
    addSoundButton(engine::Vec2{x, y}, layer);
}

// The menu sits at (0, 0), so `point` is in the layer's own coordinates. soundItem and soundMenu
// are plain pointers to nodes the layer keeps alive. A second call points them at the newer
// button, and menuSoundCallback then ignores presses of the older one.
void Music::addSoundButton(engine::Vec2 point, engine::Node* layer) {
    if (!layer) return;
    const char* picture = soundButtonPicture();
    // The menu lives in the layer that holds this object, so the callback
    // cannot outlive it.
    auto item = engine::MenuItemImage::create(
        picture, picture, [this](engine::MenuItemImage* pressed) { menuSoundCallback(pressed); });
    item->setName("soundButton");
    item->setPosition(point);
    soundItem = item.get();
    auto menu = engine::Menu::createWithItem(item);
    menu->setName("soundMenu");
    menu->setPosition(0, 0);
    soundMenu = menu.get();
    layer->addChild(menu, 2);
}

void Music::menuSoundCallback(engine::MenuItemImage* item) {
    if (item && item == soundItem) toggleSound();
}

// Switching off sets the volume to 0 and does not stop the track. Without a button the state still
// flips and is stored; only the picture change is skipped.
void Music::toggleSound() {
    // The bounce comes before the touchState test, so the button answers a press even when the
    // switch may not change. It takes 0.2 s down to 0.8 and 0.2 s back, 0.4 s in all.
    if (soundItem) soundItem->runAction(engine::Sequence::create({easedScale(0.8f), easedScale(1.0f)}));
    if (!store->getBool("touchState", true)) return;
    soundOn = !soundOn;
    store->setBool("soundState", soundOn);
    engine::Director::get().audio().setBackgroundMusicVolume(soundOn ? 1.0f : 0.0f);
    if (!soundItem) return;
    const char* picture = pictureFor(soundOn);
    soundItem->setNormalImage(engine::Sprite::create(picture));
    soundItem->setPressedImage(engine::Sprite::create(picture));
}

void Music::showSoundBtn() {
    if (!soundMenu) return;
    soundMenu->setVisible(true);
    soundMenu->setEnabled(true);
}

void Music::hideSoundBtn() {
    if (!soundMenu) return;
    soundMenu->setVisible(false);
    soundMenu->setEnabled(false);
}
