// GameApp: the game's application object. The host makes one, sets the frame size
// and runs it; launch() sets up the display, the sounds, the language and the shared
// sprite sheets, starts the first screen and asks for the start-up advertisement.
// The background and foreground handlers stop and restart drawing and sound, keep a
// paused level paused, and reward visits to the rating page or the new game that
// lasted more than 20 s.
//
//     GameApp app;
//     stage::Director::shared().setFrameSize({1340, 640});
//     app.run();                       // calls launch() once
//     ... app.didEnterBackground(); ... app.willEnterForeground();
#pragma once

#include <string>
#include <vector>

#include "stage/scene/Application.hpp"

class GameApp : public stage::Application {
  public:
    static constexpr int kVisitSeconds = 20;
    static constexpr int kNewGameReward = 600;
    static constexpr float kStartShowTransitionSeconds = 2.5f;
    // From this last opened level on, a returning player may start with the start show.
    static constexpr int kReturningPlayerLevel = 4;
    // The visible widths the screens are laid out for, at the design height of 640.
    // Narrowest: 16 : 9; the map's outer tiles and the title's signpost and star
    // button sit up to about 560 units from the centre. Widest: the 1440-unit
    // backdrop (2.25 : 1); any wider and its edges show. Outside, the picture is
    // fitted with bands.
    static constexpr float kNarrowestWidth = 640.0f * 16 / 9;  // 1137.8
    static constexpr float kWidestWidth = 1440;
    // The sheets loaded at launch for the whole run: the one every screen draws from,
    // and the level map's.
    static constexpr const char* kSharedSheets[] = {"game_resoure.plist", "level_select.plist"};
    // The sheets a new player's first frame draws from (the shared one and the title's):
    // a host may start decoding their pictures before it has a window.
    [[nodiscard]] static std::vector<std::string> firstFrameSheets();
    // Whether the platform's language wins over the one the player chose in the game
    // (a host told a language on its command line); off by default.
    static void setPlatformLanguageFirst(bool first);

    GameApp() = default;
    ~GameApp() override = default;

    bool launch() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

    // Seconds since local midnight (0..86399), from the platform's wall clock.
    [[nodiscard]] virtual int nowTimeSeconds() const;

  private:
    void restorePauseAndSound();
    void rewardVisits();
};
