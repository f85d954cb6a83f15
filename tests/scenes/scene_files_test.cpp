// Every scene the game registers builds from its files without an error, so a wrong name or a
// broken reference in content/scenes/ fails here rather than in front of a player.
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "game/scenes/GameContent.h"

namespace {

TEST(SceneFiles, EveryRegisteredSceneBuildsWithoutAnError) {
  vt::Engine engine(vt::EngineConfig{"", false, false});
  game::registerGameContent(engine);
  for (const std::string& name : engine.scenes().names()) {
    SCOPED_TRACE(name);
    engine.log().clearMemory();
    ASSERT_TRUE(engine.scenes().switchNow(name));
    for (const std::string& line : engine.log().lines()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    EXPECT_FALSE(engine.roots().empty());
  }
}

// The overlays built once at start-up, over every scene, are built from their own files.
TEST(SceneFiles, TheOverlaysOverEverySceneBuildWithoutAnError) {
  vt::Engine engine(vt::EngineConfig{"", false, false});
  game::registerGameContent(engine);
  ASSERT_TRUE(engine.scenes().switchNow("Menu"));
  for (const char* file : {"pages/ad_overlays.json", "pages/save_notice.json"}) {
    SCOPED_TRACE(file);
    engine.log().clearMemory();
    EXPECT_FALSE(engine.sceneFiles().build(file).empty());
    for (const std::string& line : engine.log().lines()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
  }
}

}  // namespace
