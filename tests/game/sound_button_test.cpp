/*
 * Checks the sound switch from two sides: through taps on the main menu's button in the launched
 * game, and through a Music object on a bare engine. One press has to change the stored flag, the
 * music volume and both button pictures together, and expectSwitch compares them all. The touch
 * gate and the button's visibility decide whether a press counts, while sound effects do not
 * depend on the switch.
 */
#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/scene/menu.h"
#include "game/chain/Music.h"
#include "tests/game/game_fixture.h"

namespace {

using gametest::GameFixture;

class SoundButton : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        launchToMainMenu();
        advance(3.2);
    }
    engine::MenuItemImage* button() const {
        return dynamic_cast<engine::MenuItemImage*>(node("soundButton"));
    }
    Music* menuMusic() const { return dynamic_cast<Music*>(node("MainMenu")); }
    void expectSwitch(bool on) const {
        // The default is the opposite of the expected value, so a missing key fails.
        EXPECT_EQ(store().getBool("soundState", !on), on);
        EXPECT_FLOAT_EQ(engine::Director::get().audio().backgroundMusicVolume(), on ? 1.0f : 0.0f);
        const char* picture = on ? "soundOn.png" : "soundOff.png";
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(button(), nullptr);
        EXPECT_EQ(button()->normalImage()->pictureFile(), picture);
        EXPECT_EQ(button()->pressedImage()->pictureFile(), picture);
        EXPECT_EQ(menuMusic()->isSoundOn(), on);
    }
};

TEST_F(SoundButton, StartsOnWhereTheMenuPutsIt) {
    ASSERT_NE(button(), nullptr);
    // Converts the middle of the button, not its corner, to world space.
    EXPECT_EQ(button()->convertToWorldSpace(
                  {button()->contentSize().width / 2, button()->contentSize().height / 2}),
              (engine::Vec2{60, 580}));
    ASSERT_NE(node("soundMenu"), nullptr);
    EXPECT_EQ(node("soundMenu")->localZOrder(), 2);
    expectSwitch(true);
}

TEST_F(SoundButton, PressSwitchesMusicOffAndPulses) {
    ASSERT_TRUE(tap("soundButton"));
    expectSwitch(false);
    // The pulse shrinks to 0.8 in the first 0.2 s and is back at full size after 0.4 s.
    advance(0.2);
    EXPECT_NEAR(button()->scaleX(), 0.8f, 1e-3);
    advance(0.2);
    EXPECT_NEAR(button()->scaleX(), 1.0f, 1e-3);
    EXPECT_EQ(sceneName(), "MainMenu") << "the menu never saw the tap";
}

TEST_F(SoundButton, SecondPressRestoresEverything) {
    ASSERT_TRUE(tap("soundButton"));
    advance(0.5);
    ASSERT_TRUE(tap("soundButton"));
    expectSwitch(true);
}

// The pulse shows that the press reached the button, so it is the closed gate that keeps the
// switch as it was.
TEST_F(SoundButton, ClosedGatePulsesButChangesNothing) {
    store().setBool("touchState", false);
    ASSERT_TRUE(tap("soundButton"));
    expectSwitch(true);
    advance(0.2);
    EXPECT_NEAR(button()->scaleX(), 0.8f, 1e-3);
}

// Switching off mutes only the background music. The trace is cleared so that earlier effects are
// not counted.
TEST_F(SoundButton, EffectsPlayWithTheSoundOff) {
    ASSERT_TRUE(tap("soundButton"));
    clearTrace();
    ASSERT_TRUE(tap("title"));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"welcome.mp3"});
}

TEST_F(SoundButton, HiddenButtonIgnoresPressesUntilShownAgain) {
    menuMusic()->hideSoundBtn();
    EXPECT_FALSE(node("soundMenu")->isVisible());
    // tap succeeds even on a hidden button, so only the unchanged switch shows that the press was
    // ignored.
    ASSERT_TRUE(tap("soundButton"));
    expectSwitch(true);
    menuMusic()->showSoundBtn();
    ASSERT_TRUE(tap("soundButton"));
    expectSwitch(false);
}

class MusicSwitch : public testsupport::HeadlessEngine {};

TEST_F(MusicSwitch, StoredOffMutesAndStartsNoTrack) {
    // Stored before Music is constructed, because the volume must already be 0 before any track is
    // asked for.
    director().store().setBool("soundState", false);
    Music music;
    EXPECT_FALSE(music.isSoundOn());
    EXPECT_FLOAT_EQ(director().audio().backgroundMusicVolume(), 0.0f);
    music.playbackGroundMusic("bg.mp3");
    EXPECT_TRUE(traceWith({"\"ev\":\"music\""}).empty());
    music.playEffect("pick.mp3", true);
    EXPECT_EQ(traceWith({"\"ev\":\"sound\"", "pick.mp3", "\"loop\":true"}).size(), 1u);
    music.stopAllEffect();
    EXPECT_EQ(traceWith({"\"ev\":\"stopEffects\""}).size(), 1u);
}

// A Music object that was never given a button has a null one, and showing or hiding it must do
// nothing.
TEST_F(MusicSwitch, ButtonlessInstanceShowsAndHidesNothing) {
    Music music;
    music.showSoundBtn();
    music.hideSoundBtn();
    EXPECT_EQ(music.soundButton(), nullptr);
}

}  // namespace
