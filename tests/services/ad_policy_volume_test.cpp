// The ad placement policy starts the run's sound at half volume.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_app.h"
#include "core/test_support.h"

namespace {

TEST(AdPolicyVolume, TheRunPlaysAtHalfVolumeOnceTheAdPolicyHasStarted) {
  const auto dir = vt::test::tempDir("vt-volume");
  {
    app::Options o;
    o.headless = true;
    o.level = 1;
    o.dataDir = dir;
    app::Run run;
    std::string error;
    ASSERT_TRUE(app::prepare(o, true, run, error)) << error;
    // Still at full volume after preparing: the halving comes with the first frames.
    EXPECT_EQ(vt::globalVolume(*run.engine), 1.0f);
    run.engine->runFrames(2);
    EXPECT_EQ(vt::globalVolume(*run.engine), 0.5f);
  }
  // With an error code, a failed removal does not throw.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
