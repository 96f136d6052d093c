// DesktopBridge: where the shell's notifications come from on the desktop. On a phone
// the shell calls back with a few native notifications; on the desktop there is no
// shell, so they come from scripts (`notify NAME ARG`). The game's commands to the
// shell are answered by BridgeAnswer.
//
//     DesktopBridge::shared().setNotificationHandler([](const std::string& name, const std::string& arg)
//     {...}); DesktopBridge::shared().notify("addScore", "30");
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace knotwork {

class DesktopBridge {
  public:
    using NotificationHandler = std::function<void(const std::string& name, const std::string& argument)>;

    static DesktopBridge& shared();

    // The notifications a shell can send.
    [[nodiscard]] static const std::vector<std::string>& notificationNames();
    [[nodiscard]] static bool isNotification(const std::string& name);
    // Every notification but the more-versions list carries one whole number.
    [[nodiscard]] static bool takesNumber(const std::string& name) { return name != "addMoreVersion"; }
    // "domoUpdateScore, addScore, ..." for messages.
    [[nodiscard]] static std::string notificationList();

    // The game installs this; without it notifications are only logged.
    void setNotificationHandler(NotificationHandler handler) { handler_ = std::move(handler); }
    [[nodiscard]] const NotificationHandler& notificationHandler() const { return handler_; }
    void notify(const std::string& name, const std::string& argument);

  private:
    NotificationHandler handler_;
};

}  // namespace knotwork
