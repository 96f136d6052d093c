// BridgeAnswer: what the desktop program does with the commands the game sends to the
// platform shell, since there is no phone shell to answer them.
//
// - Sharing ("share" group): the share text (for a help request also the path of the
//   level's "share.png") goes to the clipboard, a message box says so, and the share
//   is reported as successful through the shell's own notification, so the coins come
//   the same way as on the phone.
// - Links (feedback, rating, more games, the new game, "forward" with its url): opened
//   in the user's browser through the system opener, called with an argument list,
//   and only for http and https addresses.
// - Advertising and analytics have no desktop counterpart: logged.
//
// The clipboard, the opener, the message box and the success report are seams, so
// the class is tested without a desktop.
//
//     BridgeAnswer answer(BridgeAnswer::desktopSeams());
//     answer.install();                  // every JniUtil::callJni now lands here
#pragma once

#include <functional>
#include <string>
#include <string_view>

class BridgeAnswer {
  public:
    struct Seams {
        // Each returns whether it worked.
        std::function<bool(const std::string& text)> setClipboard;
        std::function<bool(const std::string& url)> openUrl;
        std::function<void(const std::string& text, const std::string& title)> messageBox;
        std::function<void()> reportShareSuccess;
        // Ends with a separator; "share.png" is written there.
        std::function<std::string()> writablePath;
    };

    // The pages that the link commands without a url stand for on the desktop.
    struct Links {
        std::string feedback = "https://knotwork.example/feedback";
        std::string rating = "https://knotwork.example/rate";
        std::string moreGames = "https://knotwork.example/games";
        std::string newGame = "https://knotwork.example/new";
        std::string about = "https://knotwork.example/about";
    };

    explicit BridgeAnswer(Seams seams);
    BridgeAnswer(Seams seams, Links links);
    ~BridgeAnswer();
    BridgeAnswer(const BridgeAnswer&) = delete;
    BridgeAnswer& operator=(const BridgeAnswer&) = delete;

    // SDL's clipboard, xdg-open, the platform's message box, the share-success
    // notification and the platform's writable folder.
    [[nodiscard]] static Seams desktopSeams();

    // Becomes the receiver of every command (until destroyed).
    void install();
    void answer(const std::string& json);

    // http:// or https:// (any case), a host, and no blanks or control bytes.
    [[nodiscard]] static bool isWebAddress(std::string_view url);
    // Starts "xdg-open <url>" without a shell; false when it could not be started.
    static bool openInBrowser(const std::string& url);

  private:
    void share(const class BridgeCommand& command);
    void open(const std::string& what, const std::string& url);

    Seams seams_;
    Links links_;
    bool installed_ = false;
};
