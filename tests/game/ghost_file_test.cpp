// A ghost file is outside input: it round-trips to the millimetre, and anything that is not
// exactly a ghost of this format (cut short, damaged, of another version or level, too large,
// not a regular file) is refused with a reason and ignored with one log line, never a crash.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/scene/engine.h"
#include "game/state/GhostRun.h"
#include "game/state/GhostStore.h"
#include "tests/core/test_support.h"

namespace {

// A car driving a curve and rolling over a bump: smooth, as a real run is.
game::GhostRun sampleRun(int level, int ticks) {
  game::GhostRun run;
  run.level = level;
  run.car = 3;
  for (int i = 0; i < ticks; ++i) {
    const float t = i / 120.0f;
    run.poses.push_back({{20 * std::sin(t * 0.3f), 20 + 0.5f * std::sin(t * 2), 19.4f * t},
                         vt::Quat::angleAxis(17 * t, {0, 1, 0}) * vt::Quat::angleAxis(5 * std::sin(t), {0, 0, 1})});
  }
  return run;
}

TEST(GhostFile, ARunComesBackToTheMillimetreInAThirdOfItsSize) {
  const game::GhostRun run = sampleRun(7, 3000);
  const std::string bytes = game::encodeGhost(run);
  EXPECT_LT(bytes.size(), run.poses.size() * 28 / 3) << "28 bytes a pose in memory";
  std::string error;
  auto back = game::decodeGhost(bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->level, 7);
  EXPECT_EQ(back->car, 3);
  ASSERT_EQ(back->ticks(), 3000);
  for (size_t i = 0; i < run.poses.size(); i += 97) {
    EXPECT_LT(vt::distance(back->poses[i].position, run.poses[i].position), 0.001f) << i;
    const vt::Quat a = back->poses[i].rotation, b = run.poses[i].rotation;
    EXPECT_GT(std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 0.99999f) << i;
  }
}

TEST(GhostFile, WhatIsNotExactlyAGhostIsRefusedWithAReason) {
  const std::string good = game::encodeGhost(sampleRun(2, 200));
  auto with = [&](size_t at, char c) {
    std::string b = good;
    b[at] = c;
    return b;
  };
  struct Case { std::string bytes; const char* reason; };
  const Case cases[] = {
      {"", "not a ghost file"},
      {"VTGHOST", "not a ghost file"},
      {"PK\3\4" + good.substr(4), "not a ghost file"},
      {with(8, 2), "format version 2"},
      {with(16, 0).replace(17, 3, std::string(3, '\0')), "0 samples"},
      {with(19, '\x7f'), "samples, outside"},
      {good.substr(0, good.size() - 5), "checksum"},
      {with(good.size() - 3, static_cast<char>(good[good.size() - 3] ^ 1)), "checksum"},
      {std::string(game::kMaxGhostFileBytes + 1, 'x'), "larger than"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(game::decodeGhost(c.bytes, error)) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(GhostStore, KeepsTheFastestRunAndIgnoresAFileItCannotUseWithOneLine) {
  const std::string dir = vt::test::tempDir("vt-ghosts");
  {
    vt::Engine e(vt::EngineConfig{dir, false, false});
    game::GhostStore& store = game::GhostStore::of(e);
    EXPECT_EQ(store.best(1), nullptr);
    EXPECT_TRUE(store.offer(sampleRun(1, 500)));
    EXPECT_FALSE(store.offer(sampleRun(1, 600))) << "a slower run keeps the ghost";
    EXPECT_FALSE(store.offer(sampleRun(1, 500))) << "so does an equal one";
    EXPECT_TRUE(store.offer(sampleRun(1, 450)));
    EXPECT_EQ(store.best(1)->ticks(), 450);
  }
  {
    // Kept across runs of the game.
    vt::Engine e(vt::EngineConfig{dir, false, false});
    ASSERT_NE(game::GhostStore::of(e).best(1), nullptr);
    EXPECT_EQ(game::GhostStore::of(e).best(1)->ticks(), 450);
  }
  // Level 2's file holds level 5's ghost, level 3's is damaged, level 4's is a folder, level 6's
  // a FIFO that would hang a read: each is ignored with one line, and a new best replaces it.
  std::filesystem::copy_file(dir + "/ghosts/level1.ghost", dir + "/ghosts/level2.ghost");
  {
    std::string bytes = game::encodeGhost(sampleRun(5, 100));
    std::ofstream(dir + "/ghosts/level5-as-2.tmp", std::ios::binary) << bytes;
    std::filesystem::rename(dir + "/ghosts/level5-as-2.tmp", dir + "/ghosts/level2.ghost");
    std::ofstream(dir + "/ghosts/level3.ghost", std::ios::binary) << bytes.substr(0, 40);
    std::filesystem::create_directories(dir + "/ghosts/level4.ghost");
    ASSERT_EQ(mkfifo((dir + "/ghosts/level6.ghost").c_str(), 0644), 0);
  }
  {
    vt::Engine e(vt::EngineConfig{dir, false, false});
    game::GhostStore& store = game::GhostStore::of(e);
    for (int level : {2, 3, 4, 6}) {
      EXPECT_EQ(store.best(level), nullptr) << level;
      EXPECT_EQ(store.best(level), nullptr) << "looked at once";
    }
    int lines = 0;
    for (const auto& line : e.log().lines())
      if (line.find("ghost file") != std::string::npos && line.find("ignored") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 4);
    EXPECT_TRUE(store.offer(sampleRun(3, 300)));
    EXPECT_EQ(store.best(3)->ticks(), 300);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
