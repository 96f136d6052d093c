// The desktop game's keys: through the SDL host's input they are the phone's keys
// and the desktop's own, no key means two things, and the help lists every row.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "desktop/DesktopKeys.hpp"
#include "stage/sdl/SdlInput.hpp"
#include "stage/sdl/SdlMotion.hpp"

namespace {

using stage::KeyAction;

// Checks the desktop key table in two ways: by playing SDL key events through SdlInput, and by
// reading the table's rows, lookups and help text directly. In the first, SdlInput translates
// events with the table and calls this host, which keeps the actions in order of arrival and
// ignores touches.
class RecordingHost : public stage::SdlInputHost {
  public:
    void touches(stage::TouchPhase, const std::vector<stage::TouchDispatcher::Point>&) override {}
    void keyAction(KeyAction action) override { actions.push_back(action); }
    std::vector<KeyAction> actions;
};

SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

TEST(DesktopKeys, KeysGoThroughTheKeyTable) {
    RecordingHost host;
    stage::SdlMotion motion;
    stage::SdlInput input(host, motion, knotwork::desktopKeys());
    // Seven keys with three events each make 21 events but only six actions: the repeat and the
    // release add nothing, and q is bound to nothing. Escape and Backspace both give Back, hence
    // the two in a row.
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_F1, SDLK_h, SDLK_F11, SDLK_RETURN, SDLK_q}) {
        input.handle(key(true, k));
        input.handle(key(true, k, /*repeat*/ true));
        input.handle(key(false, k));
    }
    EXPECT_EQ(host.actions,
              (std::vector<KeyAction>{KeyAction::Back, KeyAction::Back, KeyAction::Menu, KeyAction::Help,
                                      KeyAction::FullScreen, KeyAction::Confirm}));
}

TEST(DesktopKeys, TheSensorKeysAreTheArrowsSAndF) {
    const stage::SdlKeyTable& keys = knotwork::desktopKeys();
    const std::map<SDL_Keycode, KeyAction> expected = {
        {SDLK_LEFT, KeyAction::TiltLeft},
        {SDLK_RIGHT, KeyAction::TiltRight},
        {SDLK_UP, KeyAction::TiltUp},
        {SDLK_DOWN, KeyAction::TiltDown},
        {SDLK_s, KeyAction::Shake},
        {SDLK_f, KeyAction::FaceDown},
        {SDLK_LCTRL, KeyAction::SecondFinger},
    };
    for (const auto& [k, action] : expected) {
        // The lookup may come back empty for an unbound key, so this has to stop the test before
        // the next line dereferences it.
        ASSERT_TRUE(keys.actionFor(k)) << SDL_GetKeyName(k);
        EXPECT_EQ(*keys.actionFor(k), action) << SDL_GetKeyName(k);
    }
}

TEST(DesktopKeys, NoKeyHasTwoMeaningsAndTheHelpListsEveryRow) {
    const stage::SdlKeyTable& keys = knotwork::desktopKeys();
    std::map<SDL_Keycode, int> uses;
    // Counts across all rows, so a key listed in two rows, or twice in one, reaches 2 and fails
    // below.
    for (const stage::KeyBinding& b : keys.rows())
        for (SDL_Keycode k : b.keys) ++uses[k];
    for (const auto& [k, n] : uses) EXPECT_EQ(n, 1) << SDL_GetKeyName(k);
    // One help text has to hold both the English and the Chinese wording of every row.
    const std::string help = keys.helpText();
    for (const stage::KeyBinding& b : keys.rows()) {
        EXPECT_NE(help.find(b.english), std::string::npos) << b.english;
        EXPECT_NE(help.find(b.chinese), std::string::npos) << b.chinese;
    }
    EXPECT_NE(help.find("Gamepad left stick"), std::string::npos);
}

}  // namespace
