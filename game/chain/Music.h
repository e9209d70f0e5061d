#pragma once

#include "engine/base/geometry.h"

namespace engine {
class KeyValueStore;
class Menu;
class MenuItemImage;
class Node;
}  // namespace engine

// The sound mix-in every scene carries: background music, effects and the
// on/off button. The switch governs background music only.
class Music {
public:
    Music();

    void playbackGroundMusic(const char* file);
    void playEffect(const char* file, bool loop);
    void stopAllEffect();
    void addSoundButton(float x, float y, engine::Node* layer);
    void addSoundButton(engine::Vec2 point, engine::Node* layer);
    void menuSoundCallback(engine::MenuItemImage* item);
    void toggleSound();
    void showSoundBtn();
    void hideSoundBtn();

    bool isSoundOn() const { return soundOn; }
    // The picture the sound button shows now.
    const char* soundButtonPicture() const;
    engine::MenuItemImage* soundButton() const { return soundItem; }

private:
    bool soundOn = false;
    bool effectsOn = false;
    engine::MenuItemImage* soundItem = nullptr;
    engine::Menu* soundMenu = nullptr;
    engine::KeyValueStore* store = nullptr;
};
