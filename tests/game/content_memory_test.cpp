// The remembered content check: a folder that passed is not parsed again while its files and the
// program are the same, and a file written since (even to the same size) is read again and its
// damage named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/planted_fifo.h"
#include "core/test_support.h"
#include "game/content/ContentCheck.h"
#include "game/content/ContentCheckMemory.h"

namespace {

namespace fs = std::filesystem;

// The start's sequence (app/game_app.cpp) with the file check alone.
std::string rememberedCheck(const std::string& dir, const std::string& record, const std::string& program = "") {
  game::ContentCheckMemory memory(dir, record, program);
  if (memory.vouched()) return "";
  std::string problem = game::contentProblem(dir);
  if (problem.empty()) memory.remember();
  return problem;
}

class RememberedContentCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    root = vt::test::tempDir("vt-content-memory");
    dir = fs::path(root) / "content";
    record = (fs::path(root) / "cache" / "content-check").string();
    fs::copy(fs::path(VT_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(root); }
  std::string check() { return rememberedCheck(dir.string(), record); }
  bool vouched() const { return game::ContentCheckMemory(dir.string(), record).vouched(); }

  std::string root, record;
  fs::path dir;
};

TEST_F(RememberedContentCheck, APassIsRememberedAndDamageSinceIsStillNamed) {
  ASSERT_FALSE(vouched());
  ASSERT_EQ(check(), "");
  ASSERT_TRUE(fs::exists(record));
  EXPECT_TRUE(vouched());
  EXPECT_EQ(check(), "");  // remembered

  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string expected;
  };
  const Case cases[] = {
      // The same size, other bytes: only the file's times tell it apart.
      {"a track overwritten to the same size",
       [&] {
         const auto size = fs::file_size(dir / "levels/level7.json");
         std::ofstream(dir / "levels/level7.json", std::ios::binary) << std::string(size, '#');
       },
       "levels/level7.json is broken"},
      {"a track gone", [&] { fs::remove(dir / "levels/level3.json"); }, "levels/level3.json cannot be read"},
      {"a scene file added that does not parse", [&] { std::ofstream(dir / "scenes/extra.json") << "{"; },
       "scenes/extra.json is broken"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    ASSERT_EQ(check(), "") << c.what;
    c.damage();
    const std::string line = check();
    EXPECT_NE(line.find(c.expected), std::string::npos) << c.what << ": " << line;
    EXPECT_NE(check(), "") << c.what << ": a failed check is not remembered as a pass";
  }
}

TEST_F(RememberedContentCheck, ARecordThatIsDamagedOrAboutAnotherFolderOnlyMeansAWholeCheck) {
  const std::string garbage[] = {"", "vantrova content check 1\n", std::string(300 << 10, 'x')};
  for (const std::string& text : garbage) {
    fs::create_directories(fs::path(record).parent_path());
    std::ofstream(record, std::ios::binary) << text;
    EXPECT_EQ(check(), "");
  }
  // A record of this folder does not stand for a damaged copy elsewhere.
  ASSERT_EQ(check(), "");
  const fs::path other = fs::path(root) / "other";
  fs::copy(dir, other, fs::copy_options::recursive);
  std::ofstream(other / "cars/cars.json") << "{\"cars\": []}";
  EXPECT_NE(rememberedCheck(other.string(), record).find("cars/cars.json is broken"), std::string::npos);
  // No record at all, or one that cannot be written: the check still runs.
  EXPECT_EQ(rememberedCheck(dir.string(), ""), "");
  EXPECT_EQ(rememberedCheck(dir.string(), (fs::path(record) / "x" / "y").string() + "/"), "");
}

// Another build of the game checks again: its rules, or the scenes its classes build, may differ.
TEST_F(RememberedContentCheck, AnotherProgramChecksAgain) {
  const std::string program = (fs::path(root) / "program").string();
  std::ofstream(program) << "one build";
  ASSERT_EQ(rememberedCheck(dir.string(), record, program), "");
  EXPECT_TRUE(game::ContentCheckMemory(dir.string(), record, program).vouched());
  fs::remove(program);
  std::ofstream(program) << "another build";
  EXPECT_FALSE(game::ContentCheckMemory(dir.string(), record, program).vouched());
  EXPECT_FALSE(game::ContentCheckMemory(dir.string(), record, program + "-gone").vouched());
}

// A FIFO where the record belongs would hang the start for ever if it were opened: it is not.
TEST_F(RememberedContentCheck, ARecordThatIsAFifoIsNeverOpened) {
  fs::create_directories(fs::path(record).parent_path());
  fs::remove(record);
  vt::test::PlantedFifo fifo(record);
  ASSERT_TRUE(fifo.made());
  EXPECT_EQ(check(), "");
  EXPECT_FALSE(fifo.wasOpened());
}

}  // namespace
