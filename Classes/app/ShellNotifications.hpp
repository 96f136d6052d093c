// ShellNotifications: what the game does when the platform shell reports something.
// The native library's exported functions convert their Java arguments and call
// these; the desktop program calls them where it stands in for the shell. Each writes
// its log line first. They run on the render thread (the shell's duty).
//
//     ShellNotifications::addScore(50);                       // +50 coins
//     ShellNotifications::addMoreVersion("Game A|https://a.example");
#pragma once

class ShellNotifications {
  public:
    // The ad wall's cumulative point total.
    static void domoUpdateScore(int total);
    // Coins granted (negative: taken) by the shell.
    static void addScore(int value);
    static void removeAd(int ignored);
    static void shareSuccess(int ignored);
    // A more-versions list text; null, empty or "null" adds nothing.
    static void addMoreVersion(const char* text);
    static void setIsHidden(int hidden);
    static void setIsShowGameKey(int show);
};
