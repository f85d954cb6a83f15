/*
 * Runs short automation scripts against a headless UI and checks both their effect on the widgets
 * and the failure text they return, where an empty string means the script passed. The fixture
 * registers the UI commands once the base UI is set up, and each test then builds its widgets and
 * passes script text through run(). The last two tests need no script: they check how a mesh is
 * built from bad indices and which camera is picked as active.
 */
#include <gtest/gtest.h>

#include "engine/automation/automation.h"
#include "engine/visuals/scene_visuals.h"
#include "engine/ui/ui_script_commands.h"
#include "tests/ui/ui_fixture.h"

namespace vt::test {
namespace {

class ScriptPressTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    registerUiScriptCommands(commands);
  }
  // Runs a script to its end and returns the failure, empty when it passed.
  std::string run(const std::string& text) { return runScript(commands, text); }
  ScriptCommands commands;
};

TEST_F(ScriptPressTest, PressGoesThroughTheClickPath) {
  int n = 0;
  button("Start", {0, 0, 0}, {200, 80, 0}, &n);
  // A path from the canvas and a bare name find the same button, so its one counter reaches 2.
  EXPECT_EQ(run("press Canvas/Start\npress Start\n"), "");
  EXPECT_EQ(n, 2);
}

// Each obstacle is lifted before the next is set up, so that every message has a single cause; the
// counter staying at 0 shows that no failed press got through.
TEST_F(ScriptPressTest, FailuresSayWhy) {
  int n = 0;
  Button& b = button("Start", {0, 0, 0}, {200, 80, 0}, &n);
  SceneObject& hidden = widget("Hidden", {300, 0, 0}, {50, 50, 0});
  hidden.setActive(false);
  SceneObject& es = engine->createObject("EventSystem");
  es.addComponent<EventSystem>();
  es.setActive(false);
  EXPECT_NE(run("press Start").find("event system is disabled"), std::string::npos);
  es.setActive(true);
  EXPECT_NE(run("press Nowhere").find("no object Nowhere"), std::string::npos);
  EXPECT_NE(run("press Hidden").find("Hidden is inactive"), std::string::npos);
  b.interactable = false;
  EXPECT_NE(run("press Start").find("not interactable"), std::string::npos);
  b.interactable = true;
  // Larger than the button, on the same centre and created after it, so it lies over the whole of
  // it.
  SceneObject& cover = widget("Cover", {0, 0, 0}, {400, 200, 0});
  cover.addComponent<Image>();
  EXPECT_NE(run("press Start").find("covered by Canvas/Cover"), std::string::npos);
  EXPECT_EQ(n, 0);
}

TEST_F(ScriptPressTest, ExpectTextReadsTheLabel) {
  int n = 0;
  Button& b = button("Next", {0, 0, 0}, {200, 80, 0}, &n);
  SceneObject& label = widget("Label", {0, 0, 0}, {200, 80, 0}, &b.gameObject());
  label.addComponent<Text>().text = "2:05";
  EXPECT_EQ(run("expect text Canvas/Next \"2:05\""), "");
  EXPECT_NE(run("expect text Next/Label \"2:04\"").find("shows \"2:05\""), std::string::npos);
  EXPECT_NE(run("expect text Canvas \"x\"").find("2:05"), std::string::npos);  // first label below
  // Without the quoted text the command is malformed, and the failure must begin with the usage
  // line.
  EXPECT_EQ(run("expect text Next").rfind("usage", 0), 0u);
}

TEST_F(ScriptPressTest, ScreenshotWithoutAWindowIsSkipped) {
  EXPECT_EQ(run("screenshot shots/a.png"), "");
  EXPECT_TRUE(engine->log().contains("skipped"));
}

TEST(SceneVisuals, MeshFromBadIndicesDropsTriangles) {
  // Of the seven indices, 0 1 2 form a triangle, 0 1 7 names a vertex past the last one (2), and
  // the final 2 is an incomplete triple, so three remain.
  auto m = Mesh::fromTriangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 1, 7, 2});
  EXPECT_EQ(m->indices.size(), 3u);
  EXPECT_EQ(m->normals[0].z, 1.0f);
}

TEST(SceneVisuals, ActiveCameraIsTheLiveOneWithHighestDepth) {
  Engine e(EngineConfig{"", false, false});
  EXPECT_EQ(activeCamera(e), nullptr);
  Camera& main = e.createObject("Main").addComponent<Camera>();
  SceneObject& jump = e.createObject("JumpCam");
  Camera& jc = jump.addComponent<Camera>();
  jc.depth = 2;
  EXPECT_EQ(activeCamera(e), &jc);
  // An inactive object's camera is passed over despite its higher depth.
  jump.setActive(false);
  EXPECT_EQ(activeCamera(e), &main);
}

}  // namespace
}  // namespace vt::test
