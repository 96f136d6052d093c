// The walkthroughs kept with the assets, each played by the desktop program itself
// (its script reader, its runner, its trace) on the real game, headless, where the
// clock moves exactly 1/60 s a frame, in both languages. A script that no longer
// does what its row says fails here first.
//
// A new level's walkthrough is one script in assets/walkthrough/ and one row in
// kWalkthroughs below; a script without a row fails, and so does a row without a
// script. Scripts named levelNN*.txt start in level NN (as tools/play.sh runs them),
// the others at the title screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameConfig.hpp"
#include "desktop/DesktopRun.hpp"
#include "levels/GameSceneExplosiveCharge.hpp"
#include "levels/GameSceneRescueMonkey.hpp"
#include "levels/GameSceneSlopeHill.hpp"
#include "levels/GameSceneWeakenedWeight.hpp"
#include "levels/framework/GameScene.hpp"
#include "levels/framework/LevelControler.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/ModalLayer.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "menus/ModalLayer4Menu.hpp"
#include "menus/ShareLayer.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/platform/AudioPlayer.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/testkit/TestStage.hpp"

namespace {

namespace fs = std::filesystem;

// Zero does two jobs: the run passes no --level for a row that starts here, and a script whose
// name carries no level number falls back to it. No real level may therefore be numbered 0.
constexpr int kTitleScreen = 0;

// What a script's trace must show at its end.
struct Walkthrough {
    // The script's name with its extension. rowFor compares the whole string and takes the first
    // row that fits, so a second row for the same file would never be used.
    const char* file;
    int start;               // the level it starts in, or kTitleScreen
    // Compared with the name in the trace's last "scene" event. A script that loses and stays put
    // therefore names the level's own class here.
    const char* finalScene;  // the class of the last scene that entered
    // The whole list must match, order and repeats included. An empty list is a claim too: a lose
    // script fails as soon as its trace holds a win.
    std::vector<int> wins;   // the levels won, in order
    // Compared with the value of the trace's last "score" event. Even a run that earns and spends
    // nothing must log one such event, because no count at all doesn't equal 150.
    int coins;               // the coin count at the end
};

// One row per script in assets/walkthrough/.
const Walkthrough kWalkthroughs[] = {
    {"level01.txt", 1, "GameSceneDifferentLayer", {1}, 120},  // 150 - 40 for the hint + 10 for the win
    {"level06.txt",
     6,
     "GameSceneHoldBack",
     {6},
     150},  // started straight in: no reward, level 6 was not open yet
    {"level06-lose.txt", 6, "GameSceneHoldBack", {}, 150},
    {"level08.txt", 8, "GameSceneSlopeHill", {8}, 150},
    {"level08-lose.txt", 8, "GameSceneSlopeHill", {}, 150},
    {"level11.txt", 11, "GameSceneExplosiveCharge", {11}, 150},
    {"level11-lose.txt", 11, "GameSceneExplosiveCharge", {}, 150},
    {"level13.txt", 13, "GameSceneRescueMonkey", {13}, 150},
    {"level13-lose.txt", 13, "GameSceneRescueMonkey", {}, 150},
    {"tour.txt", kTitleScreen, "MainScene", {1}, 160},
    // 150 + 5 wins, then two skips of 100 that pay the win's 10 each.
    {"road.txt", kTitleScreen, "LevelSelectScene", {1, 2, 3, 4, 5, 6, 7}, 20},
    // The whole game in one run: 150 to start, 40 for level 1's hint, 10 for each first win.
    {"whole-game.txt",
     kTitleScreen,
     "GameSceneFinal",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
     360},
    // Levels 2 to 5 and 12 from a fresh folder: not the highest opened level, so no coins.
    {"level02.txt", 2, "GameScenePushStoneAway", {2}, 150},
    {"level03.txt", 3, "GameSceneBreakGround", {3}, 150},
    {"level03-lose.txt", 3, "GameSceneBreakGround", {}, 150},
    {"level04.txt", 4, "GameSceneBlowUpStone", {4}, 150},
    {"level04-lose.txt", 4, "GameSceneBlowUpStone", {}, 150},
    {"level05.txt", 5, "GameSceneLightningStone", {5}, 150},
    {"level05-lose.txt", 5, "GameSceneLightningStone", {}, 150},
    {"level12.txt", 12, "GameSceneFlyingCar", {12}, 150},
    {"level12-lose.txt", 12, "GameSceneFlyingCar", {}, 150},
    // The sensor levels, each from a fresh game: won without coins (level 1 is the
    // highest opened), or lost.
    {"level15.txt", 15, "GameSceneTiltPhone", {15}, 150},
    {"level15-lose.txt", 15, "GameSceneTiltPhone", {}, 150},
    {"level23.txt", 23, "GameSceneRockStone", {23}, 150},
    {"level23-lose.txt", 23, "GameSceneRockStone", {}, 150},
    {"level24.txt", 24, "GameSceneReverseCover", {24}, 150},
    {"level24-lose.txt", 24, "GameSceneReverseCover", {}, 150},
    // Started at a level that is not yet open: a win pays nothing.
    {"level17.txt", 17, "GameSceneSeparateGround", {17}, 150},
    {"level17-lose.txt", 17, "GameSceneSeparateGround", {}, 150},
    {"level17-mouse.txt", 17, "GameSceneSeparateGround", {17}, 150},
    {"level21.txt", 21, "GameSceneFingerPower", {21}, 150},
    {"level21-mouse.txt", 21, "GameSceneFingerPower", {21}, 150},
    {"level21-lose.txt", 21, "GameSceneFingerPower", {}, 150},
    {"level22.txt", 22, "GameSceneLargerCar", {22}, 150},
    {"level22-mouse.txt", 22, "GameSceneLargerCar", {22}, 150},
    {"level22-lose.txt", 22, "GameSceneLargerCar", {}, 150},
    {"level25.txt", 25, "GameSceneHitTenTimes", {25}, 150},
    {"level25-lose.txt", 25, "GameSceneHitTenTimes", {}, 150},

    // The two-finger levels, by touch and by mouse alone (Shift leaves a finger down);
    // started directly, none is the highest opened level, so a win pays nothing.
    {"level09.txt", 9, "GameSceneWeakenedWeight", {9}, 150},
    {"level09-lose.txt", 9, "GameSceneWeakenedWeight", {}, 150},
    {"level09-mouse.txt", 9, "GameSceneWeakenedWeight", {9}, 150},
    {"level10.txt", 10, "GameSceneCoverStone", {10}, 150},
    {"level10-lose.txt", 10, "GameSceneCoverStone", {}, 150},
    {"level10-mouse.txt", 10, "GameSceneCoverStone", {10}, 150},
    {"level14.txt", 14, "GameSceneHitStonesOut", {14}, 150},
    {"level14-lose.txt", 14, "GameSceneHitStonesOut", {}, 150},
    {"level14-mouse.txt", 14, "GameSceneHitStonesOut", {14}, 150},
    {"level16.txt", 16, "GameSceneDragCar", {16}, 150},
    {"level16-lose.txt", 16, "GameSceneDragCar", {}, 150},
    {"level16-mouse.txt", 16, "GameSceneDragCar", {16}, 150},
    // Levels 7, 18, 19, 20 from a fresh data folder: not the highest opened level, so a
    // win pays nothing; each lose script buys a hint first.
    {"level07.txt", 7, "GameSceneBreakStone", {7}, 150},
    {"level07-lose.txt", 7, "GameSceneBreakStone", {}, 110},
    {"level18.txt", 18, "GameSceneDropHollows", {18}, 150},
    {"level18-lose.txt", 18, "GameSceneDropHollows", {}, 110},
    {"level19.txt", 19, "GameSceneMobileSigns", {19}, 150},
    {"level19-lose.txt", 19, "GameSceneMobileSigns", {}, 110},
    {"level20.txt", 20, "GameSceneTunnel", {20}, 150},
    {"level20-lose.txt", 20, "GameSceneTunnel", {}, 110},
};

// One event of the trace, with the fields the rows and the looks read.
struct Event {
    // A field that the trace line lacks stays an empty string. The looks read name for "scene"
    // events and file for "sound" events, so check ev before trusting either.
    std::string ev, name, file;
    // readTrace fills level only for "win" and "over", and value and delta only for "score". In
    // any other event a 0 means not read, not a real zero.
    int level = 0, value = 0, delta = 0;
    bool loop = false;
};

// Picks one value out of a trace line by plain text search, not by parsing JSON. From
// {"ev":"win","level":3} the key level gives "3" and the key ev gives win without its quotes. A
// missing key gives an empty string. A quoted value ends at the next quote mark, escaped or not,
// and a bare one at the next comma or closing brace, so nested values don't come through whole.
std::string field(const std::string& line, const std::string& key) {
    const std::string quoted = "\"" + key + "\":";
    const auto at = line.find(quoted);
    if (at == std::string::npos) return "";
    // This is the character straight after the colon. The trace has to be written without a space
    // there: in "ev": "win" the value would be taken for a bare one and come back with its space
    // and quotes.
    auto from = at + quoted.size();
    // If the closing quote is missing, the length wraps round to a huge number and substr stops at
    // the end of the line, so a cut-off line gives what is left of it.
    if (line[from] == '"') return line.substr(from + 1, line.find('"', from + 1) - from - 1);
    return line.substr(from, line.find_first_of(",}", from) - from);
}

// Reads the trace from its beginning on each call. The looks call it while the program is still
// running, so they get the events that have reached the file by then. A file that can't be opened
// gives an empty list, which the test checks for after the run.
std::vector<Event> readTrace(const std::string& path) {
    std::vector<Event> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        Event e;
        e.ev = field(line, "ev");
        // Log lines are dropped before they count as events, so the last event can still be "quit"
        // when a log line follows it.
        if (e.ev == "log") continue;
        e.name = field(line, "name");
        e.file = field(line, "file");
        e.loop = field(line, "loop") == "true";
        // std::stoi throws on an empty string, so a "win" or "over" without a level stops the test
        // with an exception instead of passing as level 0. The number is asked for only in events
        // that must have it.
        if (e.ev == "win" || e.ev == "over") e.level = std::stoi(field(line, "level"));
        if (e.ev == "score") e.value = std::stoi(field(line, "value"));
        if (e.ev == "score") e.delta = std::stoi(field(line, "delta"));
        events.push_back(e);
    }
    return events;
}

// Keeps repeats and order: a scene entered three times is listed three times. The tour's last look
// depends on this, as it compares the whole path.
std::vector<std::string> scenesOf(const std::vector<Event>& events) {
    std::vector<std::string> scenes;
    for (const Event& e : events)
        if (e.ev == "scene") scenes.push_back(e.name);
    return scenes;
}

// --- What the player sees at a shot, read from the running scene -------------------

stage::Node* firstLayer() {
    // The scene's first child stands for the whole screen, and screen() and level() both build on
    // it. The result is null with no running scene or an empty one. The pointer is borrowed from
    // the scene's child list, so fetch it anew at each shot and don't keep it across a scene
    // change.
    const stage::Scene* scene = stage::Director::shared().getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
}

// Gives the class name of the layer on screen, or an empty string when there is none, so a
// comparison with a scene's name then fails without touching a null pointer.
std::string screen() {
    const stage::Node* layer = firstLayer();
    return layer ? stage::className(*layer) : "";
}

// Searches depth first, a parent before its children and the children in list order, and returns
// the first node that both fits and is shown. A fitting node that is hidden doesn't end the
// search: its children and siblings are still tried.
stage::Node* findShown(stage::Node* root, const std::function<bool(stage::Node*)>& is) {
    if (!root) return nullptr;
    if (is(root) && stage::testkit::TestStage::isShown(root)) return root;
    for (const auto& child : root->getChildren())
        if (stage::Node* found = findShown(child.get(), is)) return found;
    return nullptr;
}

// The match is by dynamic_cast, so classes derived from T count as T. The static_cast is sound
// because the search returns only nodes that passed that dynamic_cast, or null, which stays null.
template <class T>
T* shown() {
    return static_cast<T*>(findShown(stage::Director::shared().getRunningScene(),
                                     [](stage::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
}

// Null on screens whose first layer isn't a GameScene, such as the title or the map. Each look has
// to test this before it reads the stone or the car, or a script that has strayed to another
// screen would crash the test instead of failing it.
GameScene* level() {
    return dynamic_cast<GameScene*>(firstLayer());
}

// The running level's screen at a shot, and which of its dialogs is over it.
bool levelWith(const std::function<bool()>& dialog) {
    // The dialog test is called only once a level is known to be running, so it may use level()
    // without a check of its own.
    return level() && dialog();
}

// Asks the game for the class of level 2, so the tour's looks follow the game if another class
// takes that place. The rows in kWalkthroughs spell the name out and would have to be changed by
// hand.
std::string levelTwoClass() {
    return LevelControler::levelClassName(2);
}

// What particular shots must picture, beyond the rows: each look's shot must be taken.
// `trace` is the trace up to the shot.
struct Look {
    // The file and the shot together choose the look. Two looks may name the same pair, and then
    // both are checked.
    const char* file;
    const char* shot;
    // Called at the moment of the shot, while the game is still running, so it can read the live
    // scene as well as the trace.
    std::function<bool(const std::vector<Event>& trace)> shows;
};

// This comes to 208. The looks compare strictly, so a stone resting exactly at home counts neither
// as lifted (above 208) nor as sinking (below it).
constexpr float kStoneHomeY = 320 - 112;  // the window centre's height less the stone's offset
// This comes to 739. A stone at exactly this x hasn't rolled right yet.
constexpr float kStoneHomeX = 670 + 69;

// The sensor levels' stone and car as a player sees them.
bool playing() {
    // All three conditions are needed: a level is on screen, no dialog is shown over it, and the
    // level isn't over. The last one rules out the frames between the end of a level and the
    // appearance of its dialog.
    return level() && !shown<ModalLayer>() && !level()->getIsGameOver();
}
// False when no level is running, so a look that begins with stoneShown() may go on to use level()
// without another null check, as level24-sinking does.
bool stoneShown() {
    return level() && level()->getStone()->isVisible();
}
bool stoneRolledRight() {
    return level() && level()->getStone()->getPositionX() > kStoneHomeX;
}
// True if the sound came at any point before the shot, not just now. A look that means a
// particular moment has to add a test of the screen, as crashing() does.
bool played(const std::vector<Event>& trace, const std::string& file) {
    return std::any_of(trace.begin(), trace.end(),
                       [&](const Event& e) { return e.ev == "sound" && e.file == file; });
}
// For looks where the number matters: level15-tilted wants the rolling sound exactly twice, so a
// third roll before the shot fails it as surely as a missing one.
int timesPlayed(const std::vector<Event>& trace, const std::string& file) {
    return static_cast<int>(std::count_if(trace.begin(), trace.end(),
                                          [&](const Event& e) { return e.ev == "sound" && e.file == file; }));
}
// The car hit, the level not yet over: the crash is on the screen.
bool crashing(const std::vector<Event>& trace) {
    // Two sounds are accepted because either may mark the hit. Since the sound stays in the trace
    // for good, playing() is what narrows this to the time after the hit and before the level
    // ends.
    return (played(trace, "boom.mp3") || played(trace, "collide_stone.mp3")) && playing();
}
// The dialog alone doesn't say which level was lost, so an "over" event with the level's number
// must be in the trace as well.
bool lostWith(const std::vector<Event>& trace, int tag) {
    return shown<ModalLayer4GameOver>() && std::any_of(trace.begin(), trace.end(), [&](const Event& e) {
               return e.ev == "over" && e.level == tag;
           });
}

// This comes to 197, the car's height on the road. The look for level 16 asks for more than 104
// above it, so the car has to be carried past 301.
constexpr float kCarRoadY = 320 - 123;

// Gives level 9's own type, needed for its label. Null when another level or no level is on
// screen.
GameSceneWeakenedWeight* weight() {
    return dynamic_cast<GameSceneWeakenedWeight*>(level());
}

// The picture a level sprite shows: its sheet frame's or loose file's texture.
std::string pictureOf(const stage::Sprite* sprite) {
    // Sprite, frame and texture are each checked, and a gap anywhere gives an empty name. A look
    // that expects a certain picture then fails without following a null pointer.
    const stage::SpriteFrame* frame = sprite ? sprite->getDisplayFrame() : nullptr;
    return frame && frame->getTexture() ? frame->getTexture()->getName() : "";
}

// Any child in the message node counts as a hint. The text isn't read, so the same test serves
// both languages.
bool hintShown() {
    return level() && level()->getPanelLayer()->getMessageNode()->getChildrenCount() > 0;
}

bool failed() {
    return shown<ModalLayer4GameOver>() != nullptr;
}

// Checks the level under the win dialog too, so a win in some other level of a long run doesn't
// pass for this one.
bool wonLevel(const char* levelClass) {
    return screen() == levelClass && shown<ModalLayer4GameWin>() != nullptr;
}

// The table is built on the first call and kept for the rest of the process, as the test goes
// through it at each shot and once more at the end. The lambdas capture nothing and ask the game
// afresh on each call, which is why one table can serve all the runs.
const std::vector<Look>& looks() {
    static const std::vector<Look> all = {
        {"level01.txt", "level01-guide", [](auto&) { return shown<GuideLayer>() != nullptr; }},
        {"level01.txt", "level01", [](auto&) { return levelWith([] { return !shown<ModalLayer>(); }); }},
        {"level01.txt", "level01-hint",
         [](auto&) { return level() && level()->getPanelLayer()->getMessageNode()->getChildrenCount() > 0; }},
        {"level01.txt", "level01-stone-lifted",
         [](auto&) { return level() && level()->getStone()->getPositionY() > kStoneHomeY; }},
        {"level01.txt", "level01-store-remove-ads",
         [](auto&) { return shown<StoreLayer>() && shown<StoreLayer>()->isRemoveAdsForm(); }},
        {"level01.txt", "level01-store-video",
         [](auto&) { return shown<StoreLayer>() && !shown<StoreLayer>()->isRemoveAdsForm(); }},
        {"level01.txt", "level01-share",
         [](auto&) { return level() && level()->getPanelLayer()->getShareLayer()->isShareMenuOpen(); }},
        {"level01.txt", "level01-pause", [](auto&) { return shown<ModalLayer4Menu>() != nullptr; }},
        {"level01.txt", "level01-success",
         [](auto&) {
             // The last level tag is one past the level just won when that win opens the next: 2
             // here after level 1, 9 after level 8 and 26 after level 25. The other half makes
             // sure the game isn't left paused under the win dialog.
             return shown<ModalLayer4GameWin>() && LevelControler::shareControler()->getLastLevelTag() == 2 &&
                    !stage::Director::shared().isPaused();
         }},

        {"level02.txt", "level02-rolling",
         [](auto&) { return level() && level()->getStone()->numberOfRunningActions() > 0; }},
        {"level02.txt", "level02-success", [](auto&) { return shown<ModalLayer4GameWin>() != nullptr; }},
        {"level03.txt", "level03-lifted",
         [](auto&) { return level() && level()->getStone()->getPositionY() > 320 + 128; }},
        {"level03.txt", "level03-step1", [](auto&) { return level() && level()->getStone()->getTag() == 1; }},
        {"level03.txt", "level03-sunk", [](auto&) { return level() && level()->getStone()->getTag() == 4; }},
        {"level03.txt", "level03-success", [](auto&) { return shown<ModalLayer4GameWin>() != nullptr; }},
        {"level03-lose.txt", "level03-failure",
         [](auto&) { return shown<ModalLayer4GameOver>() != nullptr; }},
        {"level04.txt", "level04-bomb-lit",
         [](auto&) { return level() && level()->getStone()->isVisible(); }},
        {"level04.txt", "level04-stone-gone",
         [](auto&) { return level() && !level()->getStone()->isVisible(); }},
        {"level04.txt", "level04-success", [](auto&) { return shown<ModalLayer4GameWin>() != nullptr; }},
        {"level04-lose.txt", "level04-failure",
         [](auto&) { return shown<ModalLayer4GameOver>() != nullptr; }},
        {"level05.txt", "level05-stone-gone",
         [](auto&) { return level() && !level()->getStone()->isVisible(); }},
        {"level05.txt", "level05-success", [](auto&) { return shown<ModalLayer4GameWin>() != nullptr; }},
        {"level05-lose.txt", "level05-failure",
         [](auto&) { return shown<ModalLayer4GameOver>() != nullptr; }},
        {"level12.txt", "level12-flying",
         [](auto&) { return level() && level()->getCar()->getPositionY() > 320 - 123 + 100; }},
        {"level12.txt", "level12-success", [](auto&) { return shown<ModalLayer4GameWin>() != nullptr; }},
        {"level12-lose.txt", "level12-failure",
         [](auto&) { return shown<ModalLayer4GameOver>() != nullptr; }},

        {"whole-game.txt", "whole-level08-won",
         [](auto&) {
             return wonLevel("GameSceneSlopeHill") &&
                    LevelControler::shareControler()->getLastLevelTag() == 9;
         }},
        {"whole-game.txt", "whole-ending",
         [](auto& trace) {
             // Every level opened, and the coins' ledger adds up to the count the player sees.
             int sum = 0, last = 0;
             // The comma keeps both assignments under the if. With a semicolon instead, last would
             // be overwritten by every later event, and those that aren't "score" carry 0.
             for (const Event& e : trace)
                 if (e.ev == "score") sum += e.delta, last = e.value;
             // The sum of the changes, the last count logged and the game's own count must agree.
             // That works only if the opening 150 is logged as a change too: 150 - 40 + 25 * 10 =
             // 360.
             return screen() == "GameSceneFinal" &&
                    LevelControler::shareControler()->getLastLevelTag() == 26 && sum == last &&
                    last == GameConfig::shareConfig()->getScore();
         }},
        {"road.txt", "road-level2", [](auto&) { return screen() == "GameScenePushStoneAway"; }},
        {"road.txt", "road-level3", [](auto&) { return screen() == "GameSceneBreakGround"; }},
        {"road.txt", "road-level4", [](auto&) { return screen() == "GameSceneBlowUpStone"; }},
        {"road.txt", "road-level5", [](auto&) { return screen() == "GameSceneLightningStone"; }},
        {"road.txt", "road-level6", [](auto&) { return level() && level()->getLevelTag() == 6; }},
        {"road.txt", "road-level7", [](auto&) { return level() && level()->getLevelTag() == 7; }},
        {"road.txt", "road-level8", [](auto&) { return level() && level()->getLevelTag() == 8; }},
        {"road.txt", "road-map",
         [](auto&) {
             // Seven levels won or skipped leave level 8 as the highest opened.
             return screen() == "LevelSelectScene" &&
                    LevelControler::shareControler()->getLastLevelTag() == 8;
         }},
        {"level15.txt", "level15",
         [](auto&) { return playing() && level()->getStone()->getPositionX() < kStoneHomeX; }},
        {"level15.txt", "level15-tilted",
         [](auto& t) { return stoneShown() && stoneRolledRight() && timesPlayed(t, "stone_roll.mp3") == 2; }},
        {"level15.txt", "level15-stone-gone", [](auto&) { return playing() && !stoneShown(); }},
        {"level15.txt", "level15-success", [](auto&) { return shown<ModalLayer4GameWin>() != nullptr; }},
        {"level15-lose.txt", "level15-crash", [](auto& t) { return crashing(t); }},
        {"level15-lose.txt", "level15-lost", [](auto& t) { return lostWith(t, 15); }},
        {"level23.txt", "level23", [](auto&) { return playing(); }},
        {"level23.txt", "level23-stone-lifted",
         [](auto&) { return level() && level()->getStone()->getPositionY() > kStoneHomeY; }},
        {"level23.txt", "level23-rolling", [](auto&) { return stoneShown() && stoneRolledRight(); }},
        {"level23.txt", "level23-success", [](auto&) { return shown<ModalLayer4GameWin>() != nullptr; }},
        {"level23-lose.txt", "level23-crash", [](auto& t) { return crashing(t); }},
        {"level23-lose.txt", "level23-lost", [](auto& t) { return lostWith(t, 23); }},
        {"level24.txt", "level24", [](auto&) { return playing(); }},
        {"level24.txt", "level24-sinking",
         [](auto&) { return stoneShown() && level()->getStone()->getPositionY() < kStoneHomeY; }},
        {"level24.txt", "level24-stone-gone", [](auto&) { return playing() && !stoneShown(); }},
        {"level24.txt", "level24-success", [](auto&) { return shown<ModalLayer4GameWin>() != nullptr; }},
        {"level24-lose.txt", "level24-crash", [](auto& t) { return crashing(t); }},
        {"level24-lose.txt", "level24-lost", [](auto& t) { return lostWith(t, 24); }},
        {"level06.txt", "level06-round-the-world",
         [](auto&) {
             // Out on the left, in on the right, turned round, but not home yet.
             const GameScene* l = level();
             // The flipped car shows that it has turned round, and the gap of more than 80 to the
             // right of the signpost shows that it isn't home yet. With no dialog shown, the shot
             // can't have been taken after the end.
             return l && l->getCar()->isFlipX() && !shown<ModalLayer>() &&
                    l->getCar()->getPositionX() - l->getSignpost()->getPositionX() > 80;
         }},
        {"level06-lose.txt", "level06-lost", [](auto&) { return shown<ModalLayer4GameOver>() != nullptr; }},
        {"level08.txt", "level08-stone-rolling",
         [](auto&) {
             const GameScene* l = level();
             // Both the car's tilt and the stone's state are checked, against the level's own
             // constants, so a new slope in the level needs no change here.
             return l && l->getCar()->getRotation() > GameSceneSlopeHill::kRollSlope &&
                    l->getStone()->getTag() == GameSceneSlopeHill::kRolling;
         }},
        {"level08.txt", "level08-success", [](auto&) { return shown<ModalLayer4GameWin>() != nullptr; }},
        {"level11.txt", "level11-bomb-on-stone",
         [](auto&) {
             const auto* l = dynamic_cast<GameSceneExplosiveCharge*>(level());
             // Measured between the two positions, not the edges of the pictures, and against the
             // level's own reach, so the look moves with that constant.
             return l && l->getBomb()->getPosition().distance(l->getStone()->getPosition()) <
                             GameSceneExplosiveCharge::kReach;
         }},
        {"level11.txt", "level11-stone-gone",
         [](auto&) { return level() && !level()->getStone()->isVisible(); }},
        {"level11-lose.txt", "level11-lost", [](auto&) { return shown<ModalLayer4GameOver>() != nullptr; }},
        {"level13.txt", "level13-chanting",
         [](auto&) {
             const auto* l = dynamic_cast<GameSceneRescueMonkey*>(level());
             // The monk must be drawn in front of the tree while the stone is still there. The
             // next look wants the stone gone and the monk to the right of the monkey, so the two
             // shots can't be swapped.
             return l && l->getMonk()->getZOrder() > l->getTree()->getZOrder() && l->getStone()->isVisible();
         }},
        {"level13.txt", "level13-walking-off",
         [](auto&) {
             const auto* l = dynamic_cast<GameSceneRescueMonkey*>(level());
             return l && !l->getStone()->isVisible() && stage::testkit::TestStage::isShown(l->getMonkey()) &&
                    l->getMonk()->getPositionX() > l->getMonkey()->getPositionX();
         }},
        {"level17.txt", "level17-road-closed",
         [](auto&) {
             // The ground must have no running action left, so a shot taken while the road is
             // still closing fails even if the stone is already out of sight.
             return level() && !stage::testkit::TestStage::isShown(level()->getStone()) &&
                    level()->getGroundLeft()->numberOfRunningActions() == 0;
         }},
        {"level21.txt", "level21-car-beneath",
         [](auto&) { return level() && level()->getStone()->getPositionY() > kStoneHomeY + 106; }},
        {"level21-mouse.txt", "level21-mouse-stone-held",
         [](auto&) { return level() && level()->getStone()->getPositionY() > kStoneHomeY + 106; }},
        {"level22.txt", "level22-big-car",
         [](auto&) { return level() && level()->getCar()->getScale() == 2; }},
        {"level22-mouse.txt", "level22-mouse-big-car",
         [](auto&) { return level() && level()->getCar()->getScale() == 2; }},
        {"level25.txt", "level25-storm",
         [](auto&) {
             // The node is found by its tag, which gives null when there is none, so that is
             // tested before its visibility. The car's tag must be 1 at the same moment.
             return level() && level()->getChildByTag(11) && level()->getChildByTag(11)->isVisible() &&
                    level()->getCar()->getTag() == 1;
         }},
        {"level25-lose.txt", "level25-failure",
         [](auto&) { return shown<ModalLayer4GameOver>() != nullptr; }},
        {"level09.txt", "level09", [](auto&) { return weight() && weight()->getLabel_00k(); }},
        {"level09.txt", "level09-pulling",
         [](auto&) {
             // The label can be null while the level runs, and level09-off expects just that, so
             // it is checked apart from the level before its height is read.
             return weight() && weight()->getLabel_00k() && weight()->getLabel_00k()->getPositionY() < 65.5f;
         }},
        {"level09.txt", "level09-off", [](auto&) { return weight() && !weight()->getLabel_00k(); }},
        {"level09.txt", "level09-2g",
         [](auto&) { return weight() && weight()->getStone()->getScale() < 0.5f; }},
        {"level09.txt", "level09-success", [](auto&) { return shown<ModalLayer4GameWin>() != nullptr; }},
        {"level09-lose.txt", "level09-lost", [](auto&) { return shown<ModalLayer4GameOver>() != nullptr; }},
        {"level09-mouse.txt", "level09-mouse-2g",
         [](auto&) { return weight() && weight()->getStone()->getScale() < 0.5f; }},
        {"level10.txt", "level10-covering",
         [](auto&) { return level() && level()->getStone()->isVisible(); }},
        {"level10.txt", "level10-covered",
         [](auto&) { return level() && !level()->getStone()->isVisible(); }},
        {"level10.txt", "level10-through",
         [](auto&) {
             // The car's right edge must be past the stone's left edge while the stone is hidden.
             // The hidden stone's box still serves as the mark of where it stood.
             return level() && !level()->getStone()->isVisible() &&
                    level()->getCar()->boundingBox().getMaxX() > level()->getStone()->boundingBox().getMinX();
         }},
        {"level10.txt", "level10-success", [](auto&) { return shown<ModalLayer4GameWin>() != nullptr; }},
        {"level10-lose.txt", "level10-crash",
         [](auto&) { return level() && level()->getStone()->isVisible(); }},
        {"level10-lose.txt", "level10-lost", [](auto&) { return shown<ModalLayer4GameOver>() != nullptr; }},
        {"level10-mouse.txt", "level10-mouse-covered",
         [](auto&) { return level() && !level()->getStone()->isVisible(); }},
        {"level14.txt", "level14-squeezed",
         [](auto&) {
             // With no level on screen the scale is taken as 0, which lies outside 0.5 to 0.7, so
             // the look fails without reading a missing stone.
             const float scale = level() ? level()->getStone()->getScale() : 0;
             return scale >= 0.5f && scale <= 0.7f;
         }},
        {"level14.txt", "level14-pebble",
         [](auto&) { return level() && level()->getStone()->getScale() < 0.2f; }},
        {"level14.txt", "level14-success", [](auto&) { return shown<ModalLayer4GameWin>() != nullptr; }},
        {"level14-lose.txt", "level14-sprung-back",
         [](auto&) { return level() && level()->getStone()->getScale() == 1; }},
        {"level14-lose.txt", "level14-lost", [](auto&) { return shown<ModalLayer4GameOver>() != nullptr; }},
        {"level14-mouse.txt", "level14-mouse-squeezed",
         [](auto&) { return level() && level()->getStone()->getScale() < 0.5f; }},
        {"level16.txt", "level16-carried",
         [](auto&) { return level() && level()->getCar()->getPositionY() > kCarRoadY + 104; }},
        {"level16.txt", "level16-dropped",
         [](auto&) {
             return level() && level()->getCar()->getPositionX() > level()->getStone()->getPositionX() + 95;
         }},
        {"level16.txt", "level16-success", [](auto&) { return shown<ModalLayer4GameWin>() != nullptr; }},
        {"level16-lose.txt", "level16-crash",
         [](auto&) { return level() && level()->getStone()->getPositionX() > kStoneHomeX; }},
        {"level16-lose.txt", "level16-lost", [](auto&) { return shown<ModalLayer4GameOver>() != nullptr; }},
        {"level07.txt", "level07-lifted",
         [](auto&) { return level() && level()->getStone()->getPositionY() >= 360; }},
        {"level07.txt", "level07-cracked",
         [](auto&) { return level() && pictureOf(level()->getStone()) == "stoneCrack1.png"; }},
        {"level07.txt", "level07-deep-cracks",
         [](auto&) { return level() && pictureOf(level()->getStone()) == "stoneCrack2.png"; }},
        {"level07.txt", "level07-smashed",
         [](auto&) { return level() && level()->getStone()->getTag() == 0; }},
        {"level07.txt", "level07-success", [](auto&) { return wonLevel("GameSceneBreakStone"); }},
        {"level07-lose.txt", "level07-hint", [](auto&) { return hintShown(); }},
        {"level07-lose.txt", "level07-lost", [](auto&) { return failed(); }},

        {"level18.txt", "level18-cloud-over-stone",
         [](auto&) {
             // The cloud may be off to either side by less than 20. With the stone at 739, a cloud
             // at 720 passes (19 away) and one at 719 doesn't (20 away).
             return level() && std::fabs(level()->getRainCloud()->getPositionX() -
                                         level()->getStone()->getPositionX()) < 20;
         }},
        {"level18.txt", "level18-raining",
         [](auto&) { return level() && pictureOf(level()->getRainCloud()) == "cloudWeep.png"; }},
        {"level18.txt", "level18-stone-gone",
         [](auto&) { return level() && !level()->getStone()->isVisible(); }},
        {"level18.txt", "level18-success", [](auto&) { return wonLevel("GameSceneDropHollows"); }},
        {"level18-lose.txt", "level18-hint", [](auto&) { return hintShown(); }},
        {"level18-lose.txt", "level18-lost", [](auto&) { return failed(); }},

        {"level19.txt", "level19-carried",
         [](auto&) {
             // Touching boxes of sign and car are enough, but only with no dialog shown, so the
             // same overlap after the level has ended doesn't count.
             return level() && !shown<ModalLayer>() &&
                    level()->getSignpost()->boundingBox().intersectsRect(level()->getCar()->boundingBox());
         }},
        {"level19.txt", "level19-success", [](auto&) { return wonLevel("GameSceneMobileSigns"); }},
        {"level19-lose.txt", "level19-hint", [](auto&) { return hintShown(); }},
        {"level19-lose.txt", "level19-lost", [](auto&) { return failed(); }},

        {"level20.txt", "level20-digging",
         [](auto&) { return level() && pictureOf(level()->getGroundLeft()) == "tunnel2.png"; }},
        {"level20.txt", "level20-car-in-tunnel",
         [](auto&) { return level() && level()->getCar()->getPositionY() < kStoneHomeY - 100; }},
        {"level20.txt", "level20-success", [](auto&) { return wonLevel("GameSceneTunnel"); }},
        {"level20-lose.txt", "level20-hint", [](auto&) { return hintShown(); }},
        {"level20-lose.txt", "level20-lost", [](auto&) { return failed(); }},

        {"tour.txt", "title", [](auto&) { return screen() == "MainScene"; }},
        {"tour.txt", "map", [](auto&) { return screen() == "LevelSelectScene"; }},
        {"tour.txt", "level1-guide",
         [](auto&) { return screen() == "GameSceneDifferentLayer" && shown<GuideLayer>(); }},
        {"tour.txt", "level1",
         [](auto&) { return screen() == "GameSceneDifferentLayer" && !shown<ModalLayer>(); }},
        {"tour.txt", "level1-won",
         [](auto&) { return screen() == "GameSceneDifferentLayer" && shown<ModalLayer4GameWin>(); }},
        {"tour.txt", "level2", [](auto&) { return screen() == levelTwoClass() && !shown<ModalLayer>(); }},
        {"tour.txt", "level2-paused",
         [](auto&) { return screen() == levelTwoClass() && shown<ModalLayer4Menu>(); }},
        {"tour.txt", "map-after", [](auto&) { return screen() == "LevelSelectScene"; }},
        {"tour.txt", "about", [](auto&) { return screen() == "AboutScene"; }},
        {"tour.txt", "title-again",
         [](const std::vector<Event>& trace) {
             // Every screen on the way entered once, and the title's music plays on.
             const std::vector<std::string> expected = {
                 "MainScene",     "LevelSelectScene", "GameSceneDifferentLayer",
                 levelTwoClass(), "LevelSelectScene", "MainScene",
                 "AboutScene",    "MainScene"};
             // Ends up as the last looped sound before the shot. A different loop started on a
             // later screen would replace the title's music here and fail the look, even with
             // music playing.
             std::string music;
             for (const Event& e : trace)
                 if (e.ev == "sound" && e.loop) music = e.file;
             return screen() == "MainScene" && scenesOf(trace) == expected && music == "entireBG.mp3" &&
                    stage::Director::shared().audio().isMusicPlaying() &&
                    LevelControler::shareControler()->getLastLevelTag() == 2;
         }},
    };
    return all;
}

// --- The runs ---------------------------------------------------------------------------

struct Play {
    std::string file;
    std::string language;  // "en" or "zh"
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as Play.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Play& play, std::ostream* os) {
    *os << play.file << " in " << play.language;
}

// Starts from the folder, not from the table, so a script without a row still gets a test, which
// then fails. GoogleTest calls this while it registers the tests, before any of them runs.
std::vector<Play> plays() {
    std::vector<std::string> files;
    // Only the folder itself is listed, not its subfolders. CMakeLists.txt ends in .txt as well,
    // so it has to be left out by name. A missing folder throws here.
    for (const auto& entry : fs::directory_iterator(KNOTWORK_WALKTHROUGHS))
        if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
            files.push_back(entry.path().filename().string());
    // A directory listing comes in no fixed order, so sorting is what keeps the tests in the same
    // order on every machine.
    std::sort(files.begin(), files.end());
    std::vector<Play> all;
    for (const std::string& f : files)
        for (const char* language : {"en", "zh"}) all.push_back({f, language});
    return all;
}

// The name serves both as the test's name and as its output folder: level08-lose.txt in English
// becomes level08_lose_en. Names must differ, so two scripts can't be told apart by punctuation
// alone: a-b.txt and a_b.txt would clash.
std::string playName(const ::testing::TestParamInfo<Play>& info) {
    std::string name = fs::path(info.param.file).stem().string() + "_" + info.param.language;
    // GoogleTest doesn't accept a hyphen in a parameter's name. The lambda takes an unsigned char
    // because isalnum is undefined for negative values, which a plain char may hold.
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

// Null means that the script has no row. The caller must stop there, as it reads the row straight
// afterwards.
const Walkthrough* rowFor(const std::string& file) {
    for (const Walkthrough& row : kWalkthroughs)
        if (file == row.file) return &row;
    return nullptr;
}

// The level a levelNN*.txt script plays, from its name.
std::optional<int> levelInName(const std::string& file) {
    // The length is checked before the sixth character is read. tour.txt fails the first test and
    // level.txt the last one, and both give no level.
    if (file.rfind("level", 0) != 0 || file.size() < 6 || !std::isdigit(static_cast<unsigned char>(file[5])))
        return std::nullopt;
    // std::stoi reads in base ten and stops at the first character that isn't a digit, so
    // level08-lose.txt gives 8: the leading zero doesn't make it octal, and the rest of the name
    // is ignored.
    return std::stoi(file.substr(5));
}

// Holds no state of its own, so the runs share nothing through the fixture.
class WalkthroughScript : public ::testing::TestWithParam<Play> {};

// Plays one script in one language and checks it twice: at each shot against the live screen, and
// after the run against the whole trace. The setup failures that would make later lines
// meaningless use ASSERT and stop the test; the rest use EXPECT, so one run reports all that has
// changed.
TEST_P(WalkthroughScript, ShowsWhatItsRowSays) {
    const Play& play = GetParam();
    const Walkthrough* row = rowFor(play.file);
    ASSERT_NE(row, nullptr) << play.file << " has no row in kWalkthroughs: add one that says what it shows";
    // The level is written in both the file name and the row. This catches a row whose number was
    // mistyped or copied from its neighbour, before the run starts in the wrong level.
    EXPECT_EQ(row->start, levelInName(play.file).value_or(kTitleScreen))
        << "a script named levelNN starts in level NN, any other at the title screen";

    // Each script and language gets its own folder, so two runs don't write over each other. The 0
    // only fills the index that GoogleTest's struct wants, and playName doesn't use it.
    const std::string out = std::string(WALKTHROUGH_OUTPUT) + "/" + playName({play, 0});
    // The saved game lies inside this folder. Left over from an earlier run, its coins and opened
    // levels would spoil the rows' counts, which all start from a fresh 150. Nothing happens if
    // the folder isn't there.
    fs::remove_all(out);
    const std::string trace = out + "/trace.jsonl";
    // The seed is the same in every run, so what a script meets doesn't change from one run to the
    // next. With another number the scripts and rows may no longer fit.
    std::vector<std::string> args = {"--headless", "--lang", play.language, "--seed", "7"};
    // In-process, the program is this test: its resources are the build's.
    args.insert(args.end(), {"--resources", KNOTWORK_RESOURCES});
    args.insert(args.end(), {"--script", std::string(KNOTWORK_WALKTHROUGHS) + "/" + play.file});
    // The saved game goes under the folder just emptied, and the trace goes to the very path that
    // the looks read while the game runs.
    args.insert(args.end(), {"--data-dir", out + "/data", "--screenshots", out + "/shots", "--trace", trace});
    // Left out for the title screen, so that kTitleScreen never reaches the program as a level
    // number.
    if (row->start != kTitleScreen) args.insert(args.end(), {"--level", std::to_string(row->start)});

    // The callback below holds this list, the trace path and the script by reference, so they have
    // to outlive the call to runDesktop.
    std::vector<std::string> taken;
    knotwork::DesktopRunWatch watch;
    // Called from inside runDesktop at each shot. The looks must be checked here, as they need the
    // scene that is on screen at that moment.
    watch.shot = [&](const std::string& shot) {
        taken.push_back(shot);
        // No early exit, so several looks for one shot are all checked. A shot without a look is
        // only added to the list, which is no error.
        for (const Look& look : looks()) {
            if (play.file == look.file && shot == look.shot) {
                EXPECT_TRUE(look.shows(readTrace(trace))) << "the screen at the shot " << shot;
            }
        }
    };
    // A failed run stops the test here, since checks on a half-finished trace would only bury the
    // real cause.
    ASSERT_EQ(knotwork::runDesktop(args, watch), 0);

    // Read again after the run, because the looks saw only the part up to their own shot.
    const std::vector<Event> events = readTrace(trace);
    // Has to stop the test: calling back() on an empty list, as the next line does, is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().ev, "quit");
    const std::vector<std::string> scenes = scenesOf(events);
    EXPECT_EQ(scenes.empty() ? "" : scenes.back(), row->finalScene);
    std::vector<int> wins;
    // Stays empty if no "score" event comes. An empty optional equals no number, so a missing
    // count can't pass for a count of 0.
    std::optional<int> coins;
    for (const Event& e : events) {
        if (e.ev == "win") wins.push_back(e.level);
        // Each event overwrites the one before, which leaves the final count.
        if (e.ev == "score") coins = e.value;
    }
    EXPECT_EQ(wins, row->wins);
    EXPECT_EQ(coins, row->coins);
    // A look is checked only when its shot is taken, so one whose shot was renamed or dropped from
    // the script would otherwise pass unseen.
    for (const Look& look : looks()) {
        if (play.file == look.file) {
            EXPECT_NE(std::find(taken.begin(), taken.end(), look.shot), taken.end())
                << "the script no longer takes the shot " << look.shot;
        }
    }
}

// The last argument replaces GoogleTest's running numbers with readable names, so a single run can
// be picked by its script and language, for example with a filter on level01_en.
INSTANTIATE_TEST_SUITE_P(InBothLanguages, WalkthroughScript, ::testing::ValuesIn(plays()), playName);

// The other direction of the check: the runs are made from the files in the folder, so a row whose
// script is gone would never be looked up. All missing files are reported, not just the first.
TEST(WalkthroughTable, EveryRowHasItsScript) {
    for (const Walkthrough& row : kWalkthroughs)
        EXPECT_TRUE(fs::exists(fs::path(KNOTWORK_WALKTHROUGHS) / row.file)) << row.file;
}

}  // namespace
