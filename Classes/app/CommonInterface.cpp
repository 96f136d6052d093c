/*
 * Builds the shell's command texts and sends them through two local helpers, one for commands with
 * attr members and one for bare group and func pairs. The share methods for single networks all
 * end in androidShare, which decides what a help request carries. Three methods also change
 * GameConfig: two set the visit marks that GameApp reads when the app leaves and returns, and one
 * credits coins.
 */
#include "app/CommonInterface.hpp"

#include <optional>

#include "app/BridgeCommand.hpp"
#include "app/GameConfig.hpp"
#include "app/JniUtil.hpp"
#include "app/LevelLookup.hpp"
#include "stage/core/Array.hpp"
#include "stage/core/Dictionary.hpp"
#include "stage/core/Log.hpp"
#include "stage/core/String.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"

namespace {
// Not stored, so each process starts with true until a host changes it.
bool g_advertsAvailable = true;

// The string from text() is a temporary that lives until the end of this statement, so the pointer
// holds only during the callJni call.
void send(const BridgeCommand& command) {
    JniUtil::callJni(command.text().c_str());
}

void send(const char* group, const char* func) {
    send(BridgeCommand(group, func));
}

// Fetched anew on each use, because purgeConfig() can drop the instance.
GameConfig& config() {
    return *GameConfig::shareConfig();
}

// The running level's tag, when the running scene's first child is a level.
std::optional<int> runningLevelTag() {
    const stage::Scene* scene = stage::Director::shared().getRunningScene();
    if (!scene || scene->getChildren().empty()) return std::nullopt;
    return LevelLookup::levelTagOf(scene->getChildren().front().get());
}

}  // namespace

void CommonInterface::adWallShow(int) {
    stage::log("展示广告墙");
    send("ad", "openAdWall");
}

void CommonInterface::checkAdWallScore() {
    stage::log("检查积分广告墙");
    send("ad", "checkAdWallScore");
}

void CommonInterface::adScreenShow() {
    stage::log("展示插屏广告");
    send("ad", "openAdFullScreen");
}

void CommonInterface::adGameStartScreenAdShow() {
    stage::log("展示插屏广告");
    send("ad", "adGameStartScreenAdShow");
}

void CommonInterface::adVideo() {
    stage::log("播放视频广告");
    send("ad", config().getIsHidden() ? "openAdFullScreen" : "open17bi");
}

void CommonInterface::goMoreGameAddress() {
    stage::log("小关卡：更多游戏推荐,(备注：不是最后那个板块的，是一直在小关卡的。)");
    send("about", "otherMoreGameAddress");
}

void CommonInterface::goMoreVresion(int index) {
    const stage::Array* list = config().getMoreVersion();
    const std::size_t count = list ? list->count() : 0;
    // The sign is tested before the cast, which would turn -1 into a huge index. An entry that is
    // not a Dictionary becomes null and ends in the log branch.
    const auto* record =
        index >= 0 && list
            ? dynamic_cast<stage::Dictionary*>(list->objectAtIndex(static_cast<std::size_t>(index)))
            : nullptr;
    const auto* url = record ? record->objectForKeyAs<stage::String>("url") : nullptr;
    if (!url) {
        stage::log("goMoreVresion: no entry %d in the more-versions list of %zu, nothing sent", index, count);
        return;
    }
    send(BridgeCommand("about", "forward").withString("url", url->getString()));
}

void CommonInterface::goStartGameShowGameKey() {
    // Marked before sending, so that didEnterBackground() finds the flag and notes the leaving
    // time. Leaving at second 36000 and returning at 36021 earns the coins; returning at 36020
    // does not.
    config().setIsDownNewGame(true);
    send("about", "newGameAddress");
}

void CommonInterface::feedback() {
    send("about", "feedback");
}

void CommonInterface::commentUs() {
    config().setIsCommentLink(true);
    send("about", "comment");
}

void CommonInterface::aboutUs() {
    send("about", "about");
}

void CommonInterface::statisticalPassLevel() {
    send(BridgeCommand("umeng", "pass").withInt("tag", LevelLookup::currentLevelTag()));
}

void CommonInterface::twitterShare(bool help) {
    androidShare("twitter", help);
}
void CommonInterface::faceBookShare(bool help) {
    androidShare("facebook", help);
}
void CommonInterface::weiboShare(bool help) {
    androidShare("sina_weibo", help);
}
void CommonInterface::qzoneShare(bool help) {
    androidShare("qzone", help);
}
void CommonInterface::tencentweiboShare(bool help) {
    androidShare("tencent_weibo", help);
}
void CommonInterface::weixinfriendShare(bool help) {
    androidShare("weixin_circle", help);
}
void CommonInterface::douBanShare(bool help) {
    androidShare("douban", help);
}

void CommonInterface::androidShare(const char* network, bool help) {
    // A std::string must not be built from null, so a null network becomes an empty func.
    BridgeCommand command("share", network ? network : "");
    if (!help) {
        send(command.withBool("isHelp", false));
        return;
    }
    const std::optional<int> level = runningLevelTag();
    if (!level) {
        stage::log("share for help outside a level: nothing sent");
        return;
    }
    // Attr members are written in call order: isHelp, isPassAll, levelTag. isPassAll is left out
    // when its flag is off, not sent as false.
    command.withBool("isHelp", true);
    if (config().getIsPassAllLevelShareHelp()) command.withBool("isPassAll", true);
    send(command.withInt("levelTag", *level));
}

void CommonInterface::successShare() {
    stage::log("分享成功");
    // Each call pays again: a balance of 150 becomes 155, then 160.
    config().addScore(kShareReward);
}

void CommonInterface::gameingShowGoodComment() {
    stage::log("游戏中，过关弹出好评");
}

void CommonInterface::showLOL() {
    stage::log("游戏中，过关弹出好评");
}

void CommonInterface::setAdvertsAvailable(bool available) {
    g_advertsAvailable = available;
}

bool CommonInterface::advertsAvailable() {
    return g_advertsAvailable;
}
