// The real reminder path: the user's systemd timer is asked for through posix_spawn with the
// texts as plain arguments. Stand-in `systemd-run` and `systemctl` programs on the PATH record
// what they were given, so the test runs anywhere, with or without a desktop session.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/test_support.h"
#include "engine/services/notifications.h"

namespace {

class SystemdStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = vt::test::tempDir("vt-systemd");
    for (const char* program : {"systemd-run", "systemctl"}) {
      const std::string path = dir + "/" + program;
      std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" << dir << "/" << program
                          << ".args\"\necho --- >> \"" << dir << "/" << program << ".args\"\n";
      std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    const char* old = std::getenv("PATH");
    oldPath = old ? old : "";
    setenv("PATH", (dir + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    std::filesystem::remove_all(dir);
  }
  std::string args(const char* program) {
    std::ifstream in(dir + "/" + program + ".args");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir, oldPath;
};

TEST_F(SystemdStandIn, SchedulesAndCancelsWithThePlainTexts) {
  vt::test::ScopedLog log;
  vt::SystemdNotifications notifications;
  vt::LocalNotification n;
  n.id = 0;
  n.title = "Vantrova";
  n.message = "Back in $(touch " + dir + "/owned); `id` | tee";
  n.delay = std::chrono::hours(24);
  notifications.cancelAll();
  ASSERT_TRUE(notifications.schedule(n));
  EXPECT_EQ(args("systemctl"), "--user\nstop\nvantrova-reminder-*.timer\n---\n");
  const std::string run = args("systemd-run");
  EXPECT_NE(run.find("--on-active=86400\n"), std::string::npos);
  EXPECT_NE(run.find("--\nVantrova\nBack in $(touch " + dir + "/owned); `id` | tee\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir + "/owned"));  // no shell ever read the message

  n.title = "-h";
  EXPECT_FALSE(notifications.schedule(n));
}

TEST_F(SystemdStandIn, AMissingSystemdIsLoggedNotFatal) {
  vt::test::ScopedLog log;
  setenv("PATH", "/nonexistent", 1);
  vt::SystemdNotifications notifications;
  vt::LocalNotification n;
  n.title = "Vantrova";
  n.delay = std::chrono::seconds(60);
  EXPECT_FALSE(notifications.schedule(n));
  notifications.cancelAll();
  bool said = false;
  for (const std::string& l : log.log.lines()) said = said || l.find("systemd-run") != std::string::npos;
  EXPECT_TRUE(said);
}

}  // namespace
