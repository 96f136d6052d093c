/*
 * Passes named shell notifications on to one handler that the game installs, and supplies the list
 * of known names for checks and messages. All callers share the one bridge from shared().
 */
#include "desktop/DesktopBridge.hpp"

#include <algorithm>

#include "stage/core/Log.hpp"

namespace knotwork {

DesktopBridge& DesktopBridge::shared() {
    static DesktopBridge bridge;
    return bridge;
}

const std::vector<std::string>& DesktopBridge::notificationNames() {
    static const std::vector<std::string> names = {"domoUpdateScore", "addScore",       "removeAd",
                                                   "shareSuccess",    "addMoreVersion", "setIsHidden",
                                                   "setIsShowGameKey"};
    return names;
}

// Exact, case-sensitive match against the list.
bool DesktopBridge::isNotification(const std::string& name) {
    const auto& names = notificationNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string DesktopBridge::notificationList() {
    std::string out;
    // The separator goes in front of each name except the first, when out is still empty.
    for (const std::string& n : notificationNames()) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The name is not checked here; a caller that wants only known names asks isNotification() first.
// Without a handler the notification is logged and dropped, not kept for later.
void DesktopBridge::notify(const std::string& name, const std::string& argument) {
    if (handler_) {
        handler_(name, argument);
        return;
    }
    stage::log("bridge: notification %s(%s) has no handler yet", name.c_str(), argument.c_str());
}

}  // namespace knotwork
