/*
 * Schedules and cancels reminders, either by starting systemd's command line tools or by recording
 * the request in memory. Both ways put a notification through the same acceptable() check first,
 * so a headless run refuses what the desktop would refuse. The real way keeps no list of its own:
 * the timers live in the user's systemd instance and are found again by their unit name.
 */
#include "engine/services/notifications.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/log.h"

// POSIX leaves this declaration to the program. The children get the game's environment, through
// which the tools find the user's session.
extern char** environ;

namespace vt {

namespace {

// Scheduling and cancelling both build on this prefix; if they differed, cancelAll() would no
// longer find the timers.
constexpr const char* kUnitPrefix = "vantrova-reminder-";
// In bytes, so a text in a non-Latin script reaches it with fewer characters.
constexpr size_t kMaxText = 512;

// The bytes are read as unsigned, so those of UTF-8 letters, 0x80 and up, are not mistaken for
// control characters. Line breaks and tabs are refused.
bool plainText(const std::string& s) {
  if (s.size() > kMaxText) return false;
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// Runs a program with its arguments (no shell) and waits for it; systemd-run and systemctl hand
// the work to the user's manager and return at once.
bool run(const std::vector<std::string>& args) {
  // posix_spawnp wants writable char pointers and a null at the end. argv points into these
  // copies, so they must stay unchanged until the spawn is done.
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Their own complaints (no user session, say) would only clutter the game's output: the
  // outcome is what counts, and it is logged by the caller.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // Looks the program up in PATH and returns the error number itself instead of setting errno.
  const int spawned = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) {
    logLine("notifications: " + args[0] + " is not installed");
    return false;
  }
  int status = 0;
  // Waiting also reaps the child, which would otherwise stay a zombie. A program ended by a signal
  // counts as failed, as does any exit code but 0.
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

RecordingNotifications::RecordingNotifications(std::function<std::chrono::system_clock::time_point()> now)
    : now_(std::move(now)) {}

void RecordingNotifications::cancelAll() {
  pending_.clear();
  ++cancels_;
}

bool RecordingNotifications::schedule(const LocalNotification& n) {
  std::string why;
  if (!SystemdNotifications::acceptable(n, why)) {
    logLine("notification refused: " + why);
    return false;
  }
  pending_.push_back({n, now_()});
  logLine("notification " + std::to_string(n.id) + " scheduled in " + std::to_string(n.delay.count()) + " s: " +
          n.title);
  return true;
}

// The first rule broken sets the reason; when all hold, why is left untouched. The empty-title
// test has to come before title[0] is read. smallIcon is not checked because scheduleCommand()
// does not pass it on.
bool SystemdNotifications::acceptable(const LocalNotification& n, std::string& why) {
  if (n.id < 0 || n.id > 9999) why = "identifier out of range";
  else if (n.delay.count() < 1 || n.delay > std::chrono::hours(24 * 365)) why = "delay out of range";
  else if (n.title.empty() || !plainText(n.title) || !plainText(n.message) || !plainText(n.largeIcon))
    why = "text with control characters, empty title or too long";
  else if (n.title[0] == '-' || n.largeIcon.starts_with("-")) why = "text that reads as an option";
  else if (n.largeIcon.find('/') != std::string::npos) why = "an icon is a name, not a path";
  else return true;
  return false;
}

std::vector<std::string> SystemdNotifications::scheduleCommand(const LocalNotification& n) {
  // Order matters: what stands before notify-send are options of systemd-run, what follows belongs
  // to the notifier. An id of 7 and a delay of an hour give "--unit=vantrova-reminder-7" and
  // "--on-active=3600". --collect unloads the unit even after a failure, which frees its name, and
  // the accuracy setting lets the timer fire up to a minute late.
  std::vector<std::string> cmd = {"systemd-run", "--user", "--collect", "--quiet",
                                  "--unit=" + std::string(kUnitPrefix) + std::to_string(n.id),
                                  "--on-active=" + std::to_string(n.delay.count()),
                                  "--timer-property=AccuracySec=1min",
                                  "notify-send", "--app-name=Vantrova"};
  if (!n.largeIcon.empty()) cmd.push_back("--icon=" + n.largeIcon);
  // "--" ends the notifier's options: the title and message are taken as they are.
  cmd.insert(cmd.end(), {"--", n.title, n.message});
  return cmd;
}

// Stops the timers alone, so a notifier that has already been started is left to finish.
std::vector<std::string> SystemdNotifications::cancelCommand() {
  // systemctl matches the pattern itself against the loaded units; no shell expands it.
  return {"systemctl", "--user", "stop", std::string(kUnitPrefix) + "*.timer"};
}

void SystemdNotifications::cancelAll() {
  if (!run(cancelCommand())) logLine("notifications: could not stop the scheduled reminders");
}

bool SystemdNotifications::schedule(const LocalNotification& n) {
  std::string why;
  if (!acceptable(n, why)) {
    logLine("notification refused: " + why);
    return false;
  }
  if (!run(scheduleCommand(n))) {
    logLine("notifications: the user's systemd did not take the reminder");
    return false;
  }
  logLine("notification " + std::to_string(n.id) + " scheduled in " + std::to_string(n.delay.count()) + " s: " +
          n.title);
  return true;
}

// The clock is used by the recording kind only; with real set it is ignored.
std::unique_ptr<LocalNotifications> makeLocalNotifications(bool real,
                                                           std::function<std::chrono::system_clock::time_point()> now) {
  if (real) return std::make_unique<SystemdNotifications>();
  return std::make_unique<RecordingNotifications>(std::move(now));
}

}  // namespace vt
