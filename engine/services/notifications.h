#pragma once
// Local notifications: cancel every reminder the game has scheduled, and schedule one that the
// player sees after a delay even when the game is closed.
//
// Implemented: on a Linux desktop, a transient timer of the user's systemd instance
// (`systemd-run --user --on-active=SECONDS`) that runs the desktop's notifier (`notify-send`) when
// it fires; every unit the game makes is named "vantrova-reminder-ID", so cancelling stops exactly
// those, also the ones an earlier run left. Headless runs and tests use the recording twin, which
// keeps what was asked for and tells when each would be due.
// Left out: sound, vibration, the light and the icon colour (the desktop notifier decides how a
// notification looks and sounds); the large icon is passed by name.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vt {

struct LocalNotification {
  int id = 0;
  std::string title;
  std::string message;
  std::chrono::seconds delay{0};
  std::string largeIcon;  // an icon name the desktop's theme knows
  std::string smallIcon;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual void cancelAll() = 0;
  // False (with a log line) when the notification is refused or the system would not take it.
  virtual bool schedule(const LocalNotification& n) = 0;
};

// Keeps what was scheduled, with the moment it was asked for, as headless runs and tests see it.
class RecordingNotifications : public LocalNotifications {
 public:
  struct Pending {
    LocalNotification notification;
    std::chrono::system_clock::time_point scheduledAt;
  };
  // The clock gives the moment of scheduling (the engine's wall clock, so scripts can move it).
  explicit RecordingNotifications(std::function<std::chrono::system_clock::time_point()> now);
  void cancelAll() override;
  bool schedule(const LocalNotification& n) override;
  const std::vector<Pending>& pending() const { return pending_; }
  int cancelCount() const { return cancels_; }

 private:
  std::function<std::chrono::system_clock::time_point()> now_;
  std::vector<Pending> pending_;
  int cancels_ = 0;
};

// The real reminder on a Linux desktop, through the user's systemd instance.
class SystemdNotifications : public LocalNotifications {
 public:
  void cancelAll() override;
  bool schedule(const LocalNotification& n) override;

  // The command lines it runs, for tests: argument vectors, never a shell line.
  static std::vector<std::string> scheduleCommand(const LocalNotification& n);
  static std::vector<std::string> cancelCommand();
  // Texts go to another program as arguments: no control characters, a sane length, and no
  // leading '-' that could read as an option. Ids are small non-negative numbers.
  static bool acceptable(const LocalNotification& n, std::string& why);
};

// The recording twin for headless runs, the systemd timer otherwise.
std::unique_ptr<LocalNotifications> makeLocalNotifications(bool real,
                                                           std::function<std::chrono::system_clock::time_point()> now);

}  // namespace vt
