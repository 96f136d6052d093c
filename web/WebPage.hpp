// WebPage: what the game asks of the page around it (web/shell.html): the address's
// query, the screen's orientation, full screen, message boxes drawn by the page,
// and writing the save folder through to the browser's storage.
#pragma once

#include <string>

namespace knotwork::web::page {

// The folder the settings store keeps its file in; the page mounts it on IndexedDB
// and reads it back before the game starts.
inline constexpr const char* kSaveFolder = "/save/";

[[nodiscard]] std::string query();
[[nodiscard]] std::string browserLanguage();
// screen.orientation.angle (or window.orientation), 0 when the browser has neither.
[[nodiscard]] int orientationAngle();
void toggleFullScreen();
// A card over the game with the text and an OK button; the game goes on under it.
void showMessage(const std::string& title, const std::string& text, const std::string& ok);
// Closes the card shown last; false when none was open.
bool closeMessage();
// Writes the save folder to IndexedDB (one write at a time; a save made while one is
// under way is written after it).
void storeSaves();
// The clipboard (false where the browser refuses it) and a link in a new tab (false
// when a pop-up blocker stops it).
bool copyText(const std::string& text);
bool openLink(const std::string& url);
// Opens the page's sound output, which pulls the game's sound from then on; call it
// on the player's first touch, click or key (browsers keep a page silent before).
void startSound();
// The game cannot run here (no WebGL context after all, or it failed to start): the
// page says so in place of its loading card.
void cannotRun();
// The game's first frame is on screen: the page drops its loading card.
void firstFrame();

}  // namespace knotwork::web::page
