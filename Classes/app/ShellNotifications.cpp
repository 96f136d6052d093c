/*
 * Translates reports from the platform shell into changes of game state. Most handlers write
 * straight to the shared GameConfig, while the ad-wall total goes to DMScoreManager and a finished
 * share to CommonInterface. Integer flags count as true for any nonzero value.
 */
#include "app/ShellNotifications.hpp"

#include <string>
#include <string_view>

#include "app/CommonInterface.hpp"
#include "app/DMScoreManager.hpp"
#include "app/GameConfig.hpp"
#include "app/Utf8.hpp"
#include "stage/core/Log.hpp"

namespace {

// The log shows at most this much of a list text.
constexpr std::size_t kLoggedTextBytes = 1024;

}  // namespace

void ShellNotifications::domoUpdateScore(int total) {
    stage::log("java call c++....");
    DMScoreManager::shareDMScoreManager()->updata(total);
}

void ShellNotifications::addScore(int value) {
    stage::log("java call c++ addScore(int value)....");
    // Widened before negation, because the lowest int has no positive counterpart: -2147483648 is
    // logged as 2147483648.
    if (value < 0) stage::log("addScore: the shell takes %lld coins", -static_cast<long long>(value));
    GameConfig::shareConfig()->addScore(value);
}

void ShellNotifications::removeAd(int) {
    stage::log("java call c++ removeAd(int value)....");
    GameConfig::shareConfig()->setIsRemoveAD(true);
}

void ShellNotifications::shareSuccess(int) {
    stage::log("java call c++ shareSuccess(int value)....");
    CommonInterface::successShare();
}

void ShellNotifications::addMoreVersion(const char* text) {
    stage::log("java call c++ addMoreVersion(jstring jdata)....");
    const std::string_view all = text ? text : "";
    // Shortened and repaired for the log only: the list parser judges the text itself.
    const std::string_view head = Utf8::prefix(all, kLoggedTextBytes);
    // The view has no terminator of its own; this copy supplies the one that %s needs.
    const std::string shown = Utf8::sanitized(head);
    // Only a shortened text gets the total: 1025 ASCII bytes are logged as the first 1024 plus the
    // full size.
    if (head.size() < all.size())
        stage::log("从ueng处取到的数据：%s… (%zu bytes in all)", shown.c_str(), all.size());
    else
        stage::log("从ueng处取到的数据：%s", shown.c_str());
    // The original pointer goes on, null included, and its type selects the parsing overload, not
    // the one taking an Array.
    GameConfig::shareConfig()->setMoreVersion(text);
}

void ShellNotifications::setIsHidden(int hidden) {
    stage::log("java call c++ setIsHidden(jint a)....");
    GameConfig::shareConfig()->setIsHidden(hidden != 0);
}

void ShellNotifications::setIsShowGameKey(int show) {
    GameConfig::shareConfig()->setIsShowGameKey(show != 0);
}
