/*
 * Turns the game's JSON commands into desktop actions. A command arrives at answer(), is parsed
 * and routed by group and then by func, and ends in share(), in open() or in a log line. Those two
 * reach the outside through the function seams, each tested for being set before it is called.
 * Openers started for links are kept in one process-wide list, so that later calls can collect
 * them without blocking.
 */
#include "BridgeAnswer.hpp"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/BridgeCommand.hpp"
#include "app/GameConfig.hpp"
#include "app/JniUtil.hpp"
#include "app/ShellNotifications.hpp"
#include "stage/core/Log.hpp"
#include "stage/platform/Platform.hpp"
#include "stage/scene/Director.hpp"

extern char** environ;

namespace {

// Openers that have not been waited for yet; reaped at the next start and at exit.
std::vector<pid_t>& openers() {
    static std::vector<pid_t> running;
    return running;
}

// WNOHANG makes this a poll: 0 means the child still runs and stays listed. A pid means it has
// ended and is now collected, and -1 means there is nothing to wait for, so both leave the list.
void reapOpeners() {
    std::vector<pid_t>& running = openers();
    for (auto it = running.begin(); it != running.end();) {
        int status = 0;
        if (waitpid(*it, &status, WNOHANG) == 0)
            ++it;
        else
            it = running.erase(it);
    }
}

bool chinese() {
    const GameConfig* config = GameConfig::shareConfig();
    return config && config->getIsLanguageChinese();
}

std::string shareText(const BridgeCommand& command, const std::string& screenshot) {
    const bool help = command.boolAttr("isHelp").value_or(false);
    const bool passedAll = command.boolAttr("isPassAll").value_or(false);
    const std::string level = std::to_string(command.intAttr("levelTag").value_or(0));
    if (chinese()) {
        if (!help) return "Knotwork：一条小路，一块石头，每一关都藏着一个窍门。你能让小车开过去吗？";
        if (passedAll) return "我已经通关 Knotwork 的全部关卡，你也来试试？截图：" + screenshot;
        return "我卡在 Knotwork 第" + level + "关了，快来帮帮我！截图：" + screenshot;
    }
    if (!help)
        return "Knotwork: a little road, one stone, and a trick hidden in every level. Can you get the car "
               "through?";
    if (passedAll) return "I have passed every level of Knotwork. Can you? Screenshot: " + screenshot;
    return "I am stuck on level " + level + " of Knotwork. Can you help? Screenshot: " + screenshot;
}

}  // namespace

BridgeAnswer::BridgeAnswer(Seams seams) : BridgeAnswer(std::move(seams), Links()) {}

BridgeAnswer::BridgeAnswer(Seams seams, Links links) : seams_(std::move(seams)), links_(std::move(links)) {}

BridgeAnswer::~BridgeAnswer() {
    // The receiver holds a raw this, so it must be cleared before the object goes. An object that
    // never called install() leaves the receiver alone.
    if (installed_) JniUtil::setReceiver(nullptr);
    reapOpeners();
}

BridgeAnswer::Seams BridgeAnswer::desktopSeams() {
    Seams seams;
    seams.setClipboard = [](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) == 0) return true;
        stage::log("clipboard: %s", SDL_GetError());
        return false;
    };
    seams.openUrl = &BridgeAnswer::openInBrowser;
    seams.messageBox = [](const std::string& text, const std::string& title) {
        stage::Director::shared().platform().messageBox(text, title);
    };
    seams.reportShareSuccess = [] { ShellNotifications::shareSuccess(0); };
    seams.writablePath = [] { return stage::Director::shared().platform().writablePath(); };
    return seams;
}

void BridgeAnswer::install() {
    JniUtil::setReceiver([this](const std::string& json) { answer(json); });
    installed_ = true;
}

void BridgeAnswer::answer(const std::string& json) {
    const auto command = BridgeCommand::parse(json);
    if (!command) {
        stage::log("desktop: not a command, ignored: %s", json.c_str());
        return;
    }
    const std::string& group = command->group();
    const std::string& func = command->func();
    if (group == "share") {
        share(*command);
    } else if (group == "about") {
        if (func == "forward")
            open("forward", command->stringAttr("url").value_or(""));
        else if (func == "feedback")
            open(func, links_.feedback);
        else if (func == "comment")
            open(func, links_.rating);
        else if (func == "otherMoreGameAddress")
            open(func, links_.moreGames);
        else if (func == "newGameAddress")
            open(func, links_.newGame);
        else if (func == "about")
            open(func, links_.about);
        else
            stage::log("desktop: no page for %s/%s", group.c_str(), func.c_str());
    } else if (group == "ad") {
        stage::log("desktop: no advertising here, %s/%s ignored", group.c_str(), func.c_str());
    } else if (group == "umeng") {
        stage::log("desktop: no analytics here, %s/%s ignored", group.c_str(), func.c_str());
    } else {
        stage::log("desktop: unknown command group %s, ignored", group.c_str());
    }
}

void BridgeAnswer::share(const BridgeCommand& command) {
    const bool help = command.boolAttr("isHelp").value_or(false);
    // && binds tighter than ?:, so the path is built only for a help request with the seam set,
    // and is empty otherwise.
    const std::string screenshot = help && seams_.writablePath ? seams_.writablePath() + "share.png" : "";
    const std::string text = shareText(command, screenshot);
    const bool zh = chinese();
    const std::string title = zh ? "分享" : "Share";
    // The copy comes first because the rest depends on it: if it fails, the player is told so and
    // the return skips the success report.
    if (!seams_.setClipboard || !seams_.setClipboard(text)) {
        const std::string failed =
            zh ? "无法复制分享内容到剪贴板。" : "The share text could not be put on the clipboard.";
        if (seams_.messageBox) seams_.messageBox(failed, title);
        return;
    }
    std::string told = zh ? "分享内容已复制到剪贴板，粘贴到任意地方即可。"
                          : "The share text is on the clipboard: paste it anywhere.";
    if (help) told += (zh ? "截图在：" : " The screenshot is at ") + screenshot;
    if (seams_.messageBox) seams_.messageBox(told, title);
    stage::log("desktop: %s share copied to the clipboard", command.func().c_str());
    if (seams_.reportShareSuccess) seams_.reportShareSuccess();
}

void BridgeAnswer::open(const std::string& what, const std::string& url) {
    // Links are checked here, before the seam, so an absent url, which answer() turns into an
    // empty string, is logged and not opened.
    if (!isWebAddress(url)) {
        stage::log("desktop: %s: not an http or https address, not opened: %s", what.c_str(), url.c_str());
        return;
    }
    if (!seams_.openUrl || !seams_.openUrl(url)) {
        stage::warn("desktop: %s: could not open %s", what.c_str(), url.c_str());
        return;
    }
    stage::log("desktop: %s: opened %s", what.c_str(), url.c_str());
}

bool BridgeAnswer::isWebAddress(std::string_view url) {
    const auto startsWith = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    std::size_t rest = 0;
    if (startsWith("https://"))
        rest = 8;
    else if (startsWith("http://"))
        rest = 7;
    else
        return false;
    if (url.size() == rest || url[rest] == '/') return false;  // no host
    // The cast keeps bytes of 0x80 and up, as in UTF-8, from turning negative where char is signed
    // and being refused as control bytes.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

bool BridgeAnswer::openInBrowser(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // In a page there is no program to start; the browser game opens links itself.
    (void)url;
    return false;
#else
    reapOpeners();
    // argv wants writable char pointers, hence the local copies. With no shell in between,
    // characters such as & or ; in url reach the opener as plain text.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns an error number, not -1, on failure. True means only that the opener
    // started, not that a page appeared.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    openers().push_back(pid);
    return true;
#endif
}
