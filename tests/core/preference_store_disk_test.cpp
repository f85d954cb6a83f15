// The preference store on a small file system of its own: a full disk and a read-only folder
// keep the player's progress and save it once they can. Needs the right to mount (root in a
// container or CI runner); elsewhere each case skips with a line saying so.
#include <sys/mount.h>

#include <filesystem>
#include <fstream>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

class SmallDisk : public ::testing::Test {
 protected:
  // GTEST_SKIP leaves SetUp, but TearDown still runs, so `mounted` is set only after the mount
  // succeeded. At 512 KB the disk fills quickly and still has room for what the tests store later.
  void SetUp() override {
    dir = vt::test::tempDir("vt-smalldisk");
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") != 0)
      GTEST_SKIP() << "full-disk test skipped: cannot mount a small file system here (needs root)";
    mounted = true;
    path = dir + "/prefs.db";
  }
  void TearDown() override {
    // Unmounted first, since a mount point cannot be removed; the detach works even while a file
    // on it is open.
    if (mounted) umount2(dir.c_str(), MNT_DETACH);
    fs::remove_all(dir);
  }
  // Fills what is left of the disk with one file.
  void fill() {
    std::ofstream f(dir + "/filler", std::ios::binary);
    std::string block(4096, 'x');
    // The loop ends when a write fails, which is how a full disk shows.
    while (f.write(block.data(), block.size())) {
    }
  }
  void freeSpace() { fs::remove(dir + "/filler"); }
  // The store closes when the function returns, so the progress is in the file before a test fills
  // or remounts the disk.
  void saveProgress(int coins) {
    vt::PreferenceStore s;
    ASSERT_TRUE(s.open(path));
    s.setInt("totalcash", coins);
    s.setString("IsFirst", "false");
  }
  bool anyKeptCopy() const {
    for (const auto& f : fs::directory_iterator(dir))
      if (f.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
  }

  std::string dir, path;
  bool mounted = false;
};

TEST_F(SmallDisk, FullAtStartKeepsProgressAndSavesOnceThereIsRoom) {
  saveProgress(4200);
  fill();
  vt::test::ScopedLog captured;
  {
    vt::PreferenceStore s;
    // Whatever open reports on the full disk, the stored value must be readable and later writes
    // must be held.
    s.open(path);
    EXPECT_EQ(s.getInt("totalcash", 0), 4200);
    EXPECT_FALSE(anyKeptCopy()) << "a full disk is not damage";
    s.addInt("totalcash", 50);
    for (int i = 0; i < 100; ++i) s.setString("filler" + std::to_string(i), std::string(2000, 'y'));
    EXPECT_EQ(s.getInt("totalcash", 0), 4250);
    // Freed before the block ends, so the closing store can write what waited: 4200 + 50 coins and
    // 100 strings of 2000 bytes, about 200 KB.
    freeSpace();
  }
  vt::PreferenceStore s;
  ASSERT_TRUE(s.open(path));
  EXPECT_EQ(s.getInt("totalcash", 0), 4250);
  EXPECT_EQ(s.getString("IsFirst", "true"), "false");
  EXPECT_EQ(s.getString("filler99").size(), 2000u);
}

TEST_F(SmallDisk, FullDuringPlayTellsOnceAndLosesNothing) {
  saveProgress(10);
  vt::test::ScopedLog captured;
  {
    vt::PreferenceStore s;
    ASSERT_TRUE(s.open(path));
    fill();
    for (int i = 0; i < 60; ++i) s.setString("big" + std::to_string(i), std::string(4000, 'z'));
    s.addInt("totalcash", 5);
    EXPECT_FALSE(s.saveProblem().empty());
    // Sixty writes of 4000 bytes, about 240 KB, run into the full disk, yet one notice is handed
    // out; taking it clears it.
    EXPECT_TRUE(s.takeNotice());
    EXPECT_FALSE(s.takeNotice());
    freeSpace();
  }
  EXPECT_EQ(captured.log.count("the disk is full"), 1u);
  vt::PreferenceStore s;
  ASSERT_TRUE(s.open(path));
  EXPECT_EQ(s.getInt("totalcash", 0), 15);
  EXPECT_EQ(s.getString("big59").size(), 4000u);
  EXPECT_FALSE(anyKeptCopy());
}

TEST_F(SmallDisk, ReadOnlyFolderPlaysFromMemoryWithTheStoredProgress) {
  saveProgress(777);
  ASSERT_EQ(mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  vt::test::ScopedLog captured;
  {
    vt::PreferenceStore s;
    EXPECT_FALSE(s.open(path));
    EXPECT_EQ(s.getInt("totalcash", 0), 777);
    s.addInt("totalcash", 3);
    EXPECT_EQ(s.getInt("totalcash", 0), 780);
    auto notice = s.takeNotice();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->text.find("Progress cannot be saved"), std::string::npos) << notice->text;
    EXPECT_NE(notice->text.find("read-only"), std::string::npos) << notice->text << " / " << s.saveProblem();
  }
  // The store is gone by now, so its 780 has no chance to reach the file once writing is allowed
  // again.
  ASSERT_EQ(mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT, nullptr), 0);
  vt::PreferenceStore s;
  ASSERT_TRUE(s.open(path));
  EXPECT_EQ(s.getInt("totalcash", 0), 777) << "the file on the read-only folder stays as it was";
  EXPECT_FALSE(anyKeptCopy());
}

}  // namespace
