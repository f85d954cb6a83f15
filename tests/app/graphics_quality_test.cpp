// The graphics quality of a windowed run: the command line wins for its run, then the player's
// stored choice, and the first start picks by the GL driver and stores what it picked.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/graphics_quality.h"

namespace {

using vt::GraphicsQuality;

TEST(GraphicsQuality, CommandLineThenStoredChoiceThenFirstStartPick) {
  struct Case {
    const char* commandLine;
    const char* stored;  // null: nothing stored
    bool software;
    GraphicsQuality expected;
    const char* storedAfter;
  };
  const Case cases[] = {
      {"", nullptr, true, GraphicsQuality::Medium, "medium"},   // first start, software GL
      {"", nullptr, false, GraphicsQuality::High, "high"},      // first start, a graphics card
      {"", "low", false, GraphicsQuality::Low, "low"},          // the player's choice stays
      {"high", "low", true, GraphicsQuality::High, "low"},      // this run only
      {"", "ultra", true, GraphicsQuality::Medium, "medium"},   // a damaged value is chosen again
      {"low", nullptr, false, GraphicsQuality::Low, nullptr},   // nothing stored for a one-off run
  };
  for (const Case& c : cases) {
    vt::PreferenceStore prefs;
    if (c.stored) prefs.setString(app::kGraphicsQualityKey, c.stored);
    EXPECT_EQ(app::chooseGraphicsQuality(c.commandLine, prefs, c.software), c.expected)
        << c.commandLine << " / " << (c.stored ? c.stored : "-");
    if (c.storedAfter) {
      EXPECT_EQ(prefs.getString(app::kGraphicsQualityKey), c.storedAfter);
    } else {
      EXPECT_FALSE(prefs.hasKey(app::kGraphicsQualityKey));
    }
  }
}

TEST(GraphicsQuality, TheCommandLineTakesOnlyTheThreeNames) {
  for (const char* name : {"low", "medium", "high"}) {
    const char* argv[] = {"vantrova", "--graphics", name};
    app::Options o;
    std::string error;
    EXPECT_TRUE(app::parseCommandLine(3, argv, o, error)) << error;
    EXPECT_EQ(o.graphics, name);
  }
  const char* argv[] = {"vantrova", "--graphics", "ultra"};
  app::Options o;
  std::string error;
  EXPECT_FALSE(app::parseCommandLine(3, argv, o, error));
  EXPECT_NE(error.find("low, medium or high"), std::string::npos) << error;
}

}  // namespace
