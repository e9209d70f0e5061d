/*
 * Feeds hand-made SDL events to engine::HostInput and compares what the game hears with a list of
 * text lines. Touch and key listeners on a running scene and a RecordingGame all append to one
 * shared Heard, so the order between touches, keys and background changes is tested too. A table
 * of cases drives the parameterised test, and three plain tests cover quitting, the background
 * flag and input without a view.
 */
#include "engine/platform/host_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "tests/support/headless_engine.h"

namespace {

using engine::HostPlatform;

// Everything the game hears, in order, as one readable line each.
using Heard = std::vector<std::string>;

// Its lines go into the fixture's list rather than one of its own, so a test can see that a touch
// is cancelled before "background" is heard. The list must outlive this object.
class RecordingGame : public engine::HostedGame {
public:
    explicit RecordingGame(Heard& heard) : heard_(heard) {}
    void step() override { heard_.push_back("step"); }
    void enterBackground() override { heard_.push_back("background"); }
    void enterForeground() override { heard_.push_back("foreground"); }

private:
    Heard& heard_;
};

// SDL sets which to SDL_TOUCH_MOUSEID on mouse events it makes up from a finger. The echo case
// passes that value and expects no second touch; the default 0 stands for a real mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}
// Two presses in a row stand for a missed release: the first touch must end where it was, at
// (0,640), before the second begins at (100,640) under a new id.
SDL_Event mouseDown(int x, int y) {
    return mouseButton(SDL_MOUSEBUTTONDOWN, x, y);
}
SDL_Event mouseUp(int x, int y) {
    return mouseButton(SDL_MOUSEBUTTONUP, x, y);
}
SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Fingers are reported in fractions of the window.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 7, SDL_TouchID device = 1) {
    SDL_Event event{};
    event.type = type;
    // SDL_MOUSE_TOUCHID as the device marks a finger that SDL made up from the mouse. The default
    // 1 is an ordinary touch device.
    event.tfinger.touchId = device;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event window(Uint8 change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    return event;
}

// After this event says 960 x 640, pixel (480,320) is point (480,320) on Android, since pixels and
// points now match. In a window the opening size of 1920 x 1280 still counts, so the same pixel
// gives x = 480 / 2 = 240 and y = (1280 - 320) / 2 = 480.
SDL_Event resized(int width, int height) {
    SDL_Event event = window(SDL_WINDOWEVENT_SIZE_CHANGED);
    event.window.data1 = width;
    event.window.data2 = height;
    return event;
}

SDL_Event app(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// SDL sets repeat on the key-down events of a key that is held. The held back key sends one of
// those, and the game must still hear a single press.
SDL_Event key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// What a device sends as the app leaves and as it comes back.
const std::vector<SDL_Event> kAndroidPause = {
    window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED), app(SDL_APP_WILLENTERBACKGROUND),
    app(SDL_APP_DIDENTERBACKGROUND)};
// Several events in each of these lists mean the same change, yet the game must hear "background"
// and "foreground" once each.
const std::vector<SDL_Event> kAndroidResume = {
    app(SDL_APP_WILLENTERFOREGROUND), app(SDL_APP_DIDENTERFOREGROUND), window(SDL_WINDOWEVENT_RESTORED),
    window(SDL_WINDOWEVENT_FOCUS_GAINED)};

// kCases calls this while the globals are being set up. Globals of one source file are initialised
// from top to bottom, so kAndroidPause and kAndroidResume must stay defined above kCases, or it
// would copy vectors not yet built.
std::vector<SDL_Event> joined(std::initializer_list<std::vector<SDL_Event>> parts) {
    std::vector<SDL_Event> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One run: the events in order and the complete list that must be heard, so an extra line fails as
// much as a missing one. Mouse pixel (200,1000) becomes x = 200 / 2 = 100 and y = (1280 - 1000) /
// 2 = 140. Finger (0.25,0.75) becomes x = 0.25 * 960 = 240 and y = (1 - 0.75) * 640 = 160.
struct Case {
    const char* what;
    HostPlatform platform;
    std::vector<SDL_Event> events;
    Heard heard;
};

// GoogleTest finds this by its name and argument type and prints the description where it would
// otherwise dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

// The screen is 1920 x 1280 pixels over the 960 x 640 design points, so a
// pixel is half a point and y turns upwards.
const Case kCases[] = {
    {"the mouse presses, drags and lets go",
     HostPlatform::Window,
     {mouseDown(200, 1000), mouseMove(400, 800), mouseUp(600, 600)},
     {"began 1 (100,140)", "moved 1 (200,240)", "ended 1 (300,340)"}},
    {"a finger presses, moves and lifts",
     HostPlatform::Android,
     {finger(SDL_FINGERDOWN, 0.25f, 0.75f), finger(SDL_FINGERMOTION, 0.5f, 0.5f), finger(SDL_FINGERUP, 1, 0)},
     {"began 1 (240,160)", "moved 1 (480,320)", "ended 1 (960,640)"}},
    {"fingers on a desktop touch screen are fingers too",
     HostPlatform::Window,
     {finger(SDL_FINGERDOWN, 0.5f, 0.5f), finger(SDL_FINGERUP, 0.5f, 0.5f)},
     {"began 1 (480,320)", "ended 1 (480,320)"}},
    {"two fingers are two touches",
     HostPlatform::Android,
     {finger(SDL_FINGERDOWN, 0, 0, 1), finger(SDL_FINGERDOWN, 1, 1, 2), finger(SDL_FINGERUP, 1, 1, 2),
      finger(SDL_FINGERUP, 0, 0, 1)},
     {"began 1 (0,640)", "began 2 (960,0)", "ended 2 (960,0)", "ended 1 (0,640)"}},
    {"every press is a new touch",
     HostPlatform::Window,
     {mouseDown(0, 0), mouseUp(0, 0), mouseDown(0, 0), mouseUp(0, 0)},
     {"began 1 (0,640)", "ended 1 (0,640)", "began 2 (0,640)", "ended 2 (0,640)"}},
    {"SDL's mouse echo of a finger counts once",
     HostPlatform::Android,
     {finger(SDL_FINGERDOWN, 0.5f, 0.5f),
      mouseButton(SDL_MOUSEBUTTONDOWN, 960, 640, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
      mouseMove(0, 0, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP, 0.5f, 0.5f),
      mouseButton(SDL_MOUSEBUTTONUP, 960, 640, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
     {"began 1 (480,320)", "ended 1 (480,320)"}},
    {"Android's finger echo of a mouse counts once",
     HostPlatform::Android,
     {mouseDown(960, 640), finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID), mouseUp(960, 640),
      finger(SDL_FINGERUP, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID)},
     {"began 1 (480,320)", "ended 1 (480,320)"}},
    {"other buttons, and moves with no button down, touch nothing",
     HostPlatform::Window,
     {mouseMove(10, 10), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
      mouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT), mouseUp(10, 10)},
     {}},
    {"a press whose release was missed ends before the next begins",
     HostPlatform::Window,
     {mouseDown(0, 0), mouseDown(200, 0), mouseUp(200, 0)},
     {"began 1 (0,640)", "ended 1 (0,640)", "began 2 (100,640)", "ended 2 (100,640)"}},
    {"a window that loses focus plays on",
     HostPlatform::Window,
     {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
     {}},
    {"a window minimised and restored goes to the background and back",
     HostPlatform::Window,
     {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
      window(SDL_WINDOWEVENT_RESTORED)},
     {"background", "foreground"}},
    {"on a device losing focus is leaving",
     HostPlatform::Android,
     {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
     {"background", "foreground"}},
    {"a device's pause and resume are heard once each",
     HostPlatform::Android,
     joined({kAndroidPause, kAndroidResume}),
     {"background", "foreground"}},
    {"a finger still down when the app leaves is cancelled",
     HostPlatform::Android,
     joined({{finger(SDL_FINGERDOWN, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 0.25f, 0.5f)},
             kAndroidPause,
             {finger(SDL_FINGERUP, 0.5f, 0.5f)}}),
     {"began 1 (480,320)", "moved 1 (240,320)", "cancelled 1 (240,320)", "background"}},
    {"a device's new surface size is the screen's",
     HostPlatform::Android,
     {resized(960, 640), mouseDown(480, 320), mouseUp(480, 320), finger(SDL_FINGERDOWN, 0.5f, 0.5f),
      finger(SDL_FINGERUP, 0.5f, 0.5f)},
     {"began 1 (480,320)", "ended 1 (480,320)", "began 2 (480,320)", "ended 2 (480,320)"}},
    {"a window keeps the size it opened with",
     HostPlatform::Window,
     {resized(960, 640), mouseDown(480, 320), mouseUp(480, 320)},
     {"began 1 (240,480)", "ended 1 (240,480)"}},
    {"the back key, held and let go",
     HostPlatform::Android,
     {key(SDLK_AC_BACK, true), key(SDLK_AC_BACK, true, true), key(SDLK_AC_BACK, false)},
     {"back pressed", "back released"}},
    {"the back key in a window",
     HostPlatform::Window,
     {key(SDLK_AC_BACK, true), key(SDLK_AC_BACK, false), key(SDLK_a, true), key(SDLK_a, false)},
     {"back pressed", "back released"}},
};

// WithParamInterface is added beside the engine fixture so that one class serves both TEST_P and
// TEST_F. GetParam is valid in the TEST_P body alone, so SetUp and the plain tests must not call
// it.
class HostInputTest : public testsupport::HeadlessEngine, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        // The size here is in screen pixels, and the expected coordinates of the cases depend on
        // it.
        director().setView(engine::View::create("host", {1920, 1280}));
        auto scene = engine::Scene::create();
        // The scene runs before the listeners are added, as both are registered on it.
        director().runWithScene(scene);

        auto touches = std::make_shared<engine::TouchListener>();
        touches->onBegan = [this](engine::Touch& t) {
            hear("began", t);
            return true;
        };
        touches->onMoved = [this](engine::Touch& t) { hear("moved", t); };
        touches->onEnded = [this](engine::Touch& t) { hear("ended", t); };
        touches->onCancelled = [this](engine::Touch& t) { hear("cancelled", t); };
        director().events().addTouchListener(touches, scene.get());

        auto keys = std::make_shared<engine::KeyboardListener>();
        keys->onKeyPressed = [this](engine::KeyCode k) { hearKey(k, "pressed"); };
        keys->onKeyReleased = [this](engine::KeyCode k) { hearKey(k, "released"); };
        director().events().addKeyboardListener(keys, scene.get());
    }

    // The number is the touch id, which the cases expect to start at 1 and to grow with each new
    // touch. %g writes whole coordinates without decimals, 100 rather than 100.000000, which keeps
    // the expected lines short.
    void hear(const char* phase, const engine::Touch& t) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %d (%g,%g)", phase, t.id(), static_cast<double>(t.location().x),
                      static_cast<double>(t.location().y));
        heard.push_back(line);
    }
    // Any key but Back is written down as "other key", so a letter key that got through would show
    // up as an unexpected line.
    void hearKey(engine::KeyCode k, const char* how) {
        heard.push_back(std::string(k == engine::KeyCode::Back ? "back " : "other key ") + how);
    }

    Heard heard;
};

TEST_P(HostInputTest, TurnsSdlEventsIntoWhatTheGameHears) {
    // The game is declared before the input that refers to it, so it is destroyed after it.
    RecordingGame game(heard);
    engine::HostInput input(GetParam().platform, game);
    // A true result means that the app goes on. None of the table's events is a quit, so each must
    // give true, even those that are ignored.
    for (const SDL_Event& event : GetParam().events) EXPECT_TRUE(input.handle(event));
    EXPECT_EQ(heard, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(BothPlatforms, HostInputTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             // GoogleTest allows letters, digits and underscores in these names
                             // and needs each to be unique. Other characters therefore become "_",
                             // and "the back key in a window" turns into
                             // Window_the_back_key_in_a_window.
                             std::string name =
                                 (param.param.platform == HostPlatform::Window ? "Window_" : "Android_");
                             // The cast matters because isalnum is undefined for a negative char.
                             for (const char* c = param.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST_F(HostInputTest, QuitEndsTheAppOnEitherPlatform) {
    RecordingGame game(heard);
    for (const auto platform : {HostPlatform::Window, HostPlatform::Android}) {
        engine::HostInput input(platform, game);
        EXPECT_FALSE(input.handle(app(SDL_QUIT)));
    }
    // Quitting shows in the return value alone: the game hears neither a step nor a move to the
    // background.
    EXPECT_TRUE(heard.empty());
}

TEST_F(HostInputTest, TheBackgroundIsKnownUntilTheGameComesBack) {
    RecordingGame game(heard);
    engine::HostInput input(HostPlatform::Android, game);
    EXPECT_FALSE(input.inBackground());
    // The flag is read after the whole sequence, so the repeated leave events must not switch it
    // back.
    for (const auto& event : kAndroidPause) input.handle(event);
    EXPECT_TRUE(input.inBackground());
    for (const auto& event : kAndroidResume) input.handle(event);
    EXPECT_FALSE(input.inBackground());
}

TEST_F(HostInputTest, WithoutAViewNothingIsTouched) {
    // Without a view there is no screen to map a position onto. Finger and mouse are both tried,
    // since one reports fractions and the other pixels.
    director().setView(nullptr);
    RecordingGame game(heard);
    engine::HostInput input(HostPlatform::Android, game);
    input.handle(finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    input.handle(mouseDown(1, 1));
    EXPECT_TRUE(heard.empty());
}

}  // namespace
