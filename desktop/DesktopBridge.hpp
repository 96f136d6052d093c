// DesktopBridge: the desktop's end of the bridge to the platform shell. On a phone
// the game sends JSON commands to the shell and the shell calls back with a few
// native notifications; on the desktop there is no shell, so commands are only
// reported (to the trace) and notifications come from scripts (`notify NAME ARG`).
//
//     DesktopBridge::shared().setNotificationHandler([](const std::string& name, const std::string& arg)
//     {...}); DesktopBridge::shared().send(R"({"group":"ad","func":"show","attr":""})");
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
    // "domoUpdateScore, addScore, ..." for messages.
    [[nodiscard]] static std::string notificationList();

    // The game installs this; without it notifications are only logged.
    void setNotificationHandler(NotificationHandler handler) { handler_ = std::move(handler); }
    void notify(const std::string& name, const std::string& argument);
    // A command from the game to the shell: reported to the event observer.
    void send(const std::string& json);

  private:
    NotificationHandler handler_;
};

}  // namespace knotwork
