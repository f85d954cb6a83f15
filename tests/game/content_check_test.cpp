// The start-up check of the content folder: a whole copy passes; a folder that is missing, or any
// file the game needs that is missing, unreadable as its format or empty, is named in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "core/planted_fifo.h"
#include "core/test_support.h"
#include "game/content/ContentCheck.h"

namespace {

namespace fs = std::filesystem;

// Copies the project's content folder to a temporary place, damages one file or the folder itself,
// and checks the line that contentProblem() returns. An empty line means that nothing is wrong.
// The damage is done to the copy, never to the source folder, and each case starts from a fresh
// copy, so one fault cannot hide another.
class ContentCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    root = vt::test::tempDir("vt-content-check");
    // The copy sits one level below root, so a case can remove the whole folder and TearDown still
    // has its parent to clear.
    dir = fs::path(root) / "content";
    fs::copy(fs::path(VT_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(root); }
  // Opening the stream truncates the file, so the text replaces the old content.
  void write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }

  std::string root;
  fs::path dir;
};

TEST_F(ContentCheck, AWholeCopyPasses) { EXPECT_EQ(game::contentProblem(dir.string()), ""); }

TEST_F(ContentCheck, EachDamageIsNamedInOneLine) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string expected;  // a fragment of the line, which also names the folder
  };
  std::optional<vt::test::PlantedFifo> fifo;
  const Case cases[] = {
      {"folder gone", [&] { fs::remove_all(dir); }, "is missing: reinstall the game"},
      {"a track gone", [&] { fs::remove(dir / "levels/level17.json"); }, "levels/level17.json cannot be read"},
      {"the free track cut short", [&] { write("levels/free.json", "{\"name\": "); }, "levels/free.json is broken"},
      {"a track not a track", [&] { write("levels/level1.json", "[1, 2]"); }, "levels/level1.json is broken"},
      {"the coin table gone", [&] { fs::remove(dir / "levels/LevelScore.json"); }, "levels/LevelScore.json cannot be read"},
      {"no car", [&] { write("cars/cars.json", "{\"cars\": []}"); }, "cars/cars.json is broken"},
      {"settings not an object", [&] { write("settings/services.json", "42"); }, "settings/services.json is broken"},
      {"the level scene gone", [&] { fs::remove(dir / "scenes/level.json"); }, "scenes/level.json cannot be read"},
      {"a prefab cut short", [&] { write("scenes/ui/button.json", "{\"objects\": ["); }, "scenes/ui/button.json is broken"},
      {"a catalog broken", [&] { write("lang/en/level.po", "msgid \"a\"\nmsgstr \"b\nmsgid"); }, "lang/en/level.po is broken"},
      {"a catalog past any size", [&] { write("lang/fr/extra.po", std::string((1 << 20) + 1, '#')); }, "lang/fr/extra.po cannot be read"},
      // The game's loaders take every such name, so what is not a regular file is damage too.
      {"a catalog that is a FIFO", [&] { fifo.emplace((dir / "lang/fr/extra.po").string()); },
       "lang/fr/extra.po cannot be read (a FIFO)"},
      {"a prefab linked to a device", [&] { fs::create_symlink("/dev/zero", dir / "scenes/ui/extra.json"); },
       "scenes/ui/extra.json cannot be read (a device)"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    c.damage();
    const std::string line = game::contentProblem(dir.string());
    EXPECT_NE(line.find(c.expected), std::string::npos) << c.what << ": " << line;
    EXPECT_NE(line.find(dir.string()), std::string::npos) << c.what << ": " << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << c.what;
  }
  ASSERT_TRUE(fifo);
  EXPECT_FALSE(fifo->wasOpened());
}

}  // namespace
