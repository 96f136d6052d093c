// CommonInterface: the commands the game sends to the platform shell (advertising,
// the ad wall, sharing, analytics, links), each a BridgeCommand handed to
// JniUtil::callJni. Commands are fire-and-forget; any answer comes later as one of
// the shell's notifications (ShellNotifications).
//
//     CommonInterface::checkAdWallScore();     // {"group":"ad", "func":"checkAdWallScore", "attr":{}}
//     CommonInterface::qzoneShare(false);      // {"group":"share", "func":"qzone", "attr":{"isHelp":false}}
#pragma once

class CommonInterface {
  public:
    // --- advertising ---
    static void adWallShow(int unused);
    static void checkAdWallScore();
    static void adScreenShow();
    static void adGameStartScreenAdShow();
    // A full-screen advertisement while the hidden flag is set, else a video offer.
    static void adVideo();
    // Whether the shell shows adverts at all: true on the phone; a host without any
    // (the desktop) says so, and the store's offers then say so to the player.
    static void setAdvertsAvailable(bool available);
    [[nodiscard]] static bool advertsAvailable();

    // --- links ---
    static void goMoreGameAddress();
    // The url of record `index` of the more-versions list; an index outside the list
    // sends nothing.
    static void goMoreVresion(int index);
    // Also marks a new-game visit as under way (rewarded when the player comes back
    // after more than 20 s).
    static void goStartGameShowGameKey();
    static void feedback();
    // Also marks a rating-page visit as under way (finished after more than 20 s away).
    static void commentUs();
    static void aboutUs();

    // --- analytics ---
    // The pass of the current level.
    static void statisticalPassLevel();
    static void statisticalTips() {}
    static void statisticalSkip() {}

    // --- sharing: help asks friends for help with the running level ---
    static void twitterShare(bool help);
    static void faceBookShare(bool help);
    static void weiboShare(bool help);
    static void qzoneShare(bool help);
    static void tencentweiboShare(bool help);
    static void weixinfriendShare(bool help);
    static void douBanShare(bool help);
    // A help request outside a level (the running scene's first child is no level)
    // sends nothing.
    static void androidShare(const char* network, bool help);

    // --- no command ---
    // The shell reported a successful share: +5 coins.
    static void successShare();
    static void gameingShowGoodComment();
    static void showLOL();

    static constexpr int kShareReward = 5;
};
