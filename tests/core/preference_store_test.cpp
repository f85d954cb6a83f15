// The preference store keeps every write across a reopen and a killed process, and recovers from
// a damaged database without losing the damaged file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

class Prefs : public ::testing::Test {
 protected:
  void SetUp() override { dir = vt::test::tempDir("vt-prefs"); path = dir + "/prefs.db"; }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir, path;
};

TEST_F(Prefs, ValuesSurviveReopenAndReadDefaultsOtherwise) {
  {
    vt::PreferenceStore s;
    ASSERT_TRUE(s.open(path));
    EXPECT_EQ(s.getInt("totalcash", 0), 0);
    EXPECT_EQ(s.getString("IsFirst", "true"), "true");
    s.setInt("totalcash", 1250);
    s.setFloat("volume", 0.5f);
    s.setString("IsFirst", "false");
    s.setInt("gone", 3);
    s.deleteKey("gone");
  }
  vt::PreferenceStore s;
  ASSERT_TRUE(s.open(path));
  EXPECT_EQ(s.getInt("totalcash", 0), 1250);
  EXPECT_FLOAT_EQ(s.getFloat("volume", 1), 0.5f);
  EXPECT_EQ(s.getString("IsFirst", "true"), "false");
  EXPECT_FALSE(s.hasKey("gone"));
  // A key read as another type than it was stored reads as absent.
  EXPECT_EQ(s.getInt("IsFirst", 7), 7);
  EXPECT_EQ(s.getString("totalcash", "none"), "none");
}

TEST_F(Prefs, WriteSurvivesProcessKilledRightAfter) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    vt::PreferenceStore s;
    s.open(path);
    s.setInt("LevelsUnlocked_Mode_1Theme_1", 12);
    s.setString("IsFirst", "false");
    kill(getpid(), SIGKILL);  // no destructor, no close, no flush
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  vt::PreferenceStore s;
  ASSERT_TRUE(s.open(path));
  EXPECT_EQ(s.getInt("LevelsUnlocked_Mode_1Theme_1", 1), 12);
  EXPECT_EQ(s.getString("IsFirst", "true"), "false");
}

TEST_F(Prefs, CorruptDatabaseIsKeptAsideAndReplaced) {
  {
    std::ofstream junk(path, std::ios::binary);
    junk << "this is not a database, just some bytes that happen to be here.................";
  }
  vt::test::ScopedLog captured;
  vt::PreferenceStore s;
  EXPECT_TRUE(s.open(path));
  EXPECT_TRUE(captured.log.contains("is corrupt"));
  s.setInt("totalcash", 5);
  EXPECT_EQ(s.getInt("totalcash", 0), 5);
  int kept = 0;
  for (const auto& f : fs::directory_iterator(dir))
    if (f.path().filename().string().find("prefs.db.corrupt-") == 0) ++kept;
  EXPECT_EQ(kept, 1);
}

TEST_F(Prefs, MissingDatabaseStartsEmptyWithALogLine) {
  vt::test::ScopedLog captured;
  vt::PreferenceStore s;
  EXPECT_TRUE(s.open(path));
  EXPECT_TRUE(captured.log.contains("no saved preferences"));
  EXPECT_EQ(s.getInt("anything", 42), 42);
}

}  // namespace
