#pragma once
// A fresh engine per test, with its own temporary data folder and a quiet log.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/scene/engine.h"

namespace vt::test {

inline std::string tempDir(const std::string& stem) {
  static std::mt19937_64 rng{std::random_device{}()};
  auto dir = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(rng()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

// Collects what is logged while it lives, for code tested without an engine.
class ScopedLog {
 public:
  ScopedLog() {
    log.setEcho(false);
    Log::pushCurrent(&log);
  }
  ~ScopedLog() { Log::popCurrent(&log); }
  Log log;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = tempDir("vt-test");
    engine = std::make_unique<Engine>(EngineConfig{dataDir, false, false});
  }
  void TearDown() override {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  Engine& e() { return *engine; }

  std::string dataDir;
  std::unique_ptr<Engine> engine;
};

// Two scenes to change between, "Menu" (holding "Menupage") and "InGame" (holding
// "GameManager"), started in the menu.
class TwoScenesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    e().scenes().registerScene("Menu", [](Engine& en) { en.createObject("Menupage"); });
    e().scenes().registerScene("InGame", [](Engine& en) { en.createObject("GameManager"); });
    ASSERT_TRUE(e().scenes().switchNow("Menu"));
  }
};

}  // namespace vt::test
