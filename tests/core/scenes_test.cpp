// Scene changes: survivors, background loads with activation held, unknown names.
#include "test_support.h"

namespace {

using Scenes = vt::test::TwoScenesTest;

TEST_F(Scenes, SurvivorsLiveOnAndTheRestIsReplaced) {
  vt::SceneObject& keep = e().createObject("Keeper");
  e().dontDestroyOnLoad(keep);
  // The id is read before the switch so that the last check can prove the same object survived:
  // same id and same address, not a rebuilt copy.
  uint64_t keepId = keep.id();
  e().scenes().loadScene("InGame");
  EXPECT_NE(e().find("Menupage"), nullptr);  // the switch waits for the end of the frame
  e().runFrames(1);
  EXPECT_EQ(e().scenes().activeScene(), "InGame");
  EXPECT_EQ(e().find("Menupage"), nullptr);
  EXPECT_NE(e().find("GameManager"), nullptr);
  EXPECT_EQ(e().objectById(keepId), &keep);
}

TEST_F(Scenes, BackgroundLoadHeldUntilAllowed) {
  auto op = e().scenes().loadSceneAsync("InGame");
  // Must be cleared before any frame runs, since a load left free to activate can finish within a
  // frame or two.
  op->allowSceneActivation = false;
  e().runFrames(5);
  EXPECT_FALSE(op->isDone());
  // Held loads stop at 0.9 however many frames pass; the rest comes with activation.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(e().scenes().activeScene(), "Menu");
  op->allowSceneActivation = true;
  e().runFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(e().scenes().activeScene(), "InGame");
}

TEST_F(Scenes, BackgroundLoadTakesAtLeastOneFrame) {
  struct Loader : vt::Behaviour {
    VT_BEHAVIOUR(Loader)
   public:
    std::shared_ptr<vt::AsyncOperation> op;
    void update() override {
      // Without the null test each update would start another load and replace the operation being
      // watched.
      if (!op) op = engine().scenes().loadSceneAsync("InGame");
    }
  };
  auto& l = e().createObject("Loader").addComponent<Loader>();
  e().runFrames(1);  // asked for during this frame: not done at its end
  ASSERT_TRUE(l.op);
  // The switch destroys the Loader along with the menu, so `l` dangles after the next frame; this
  // shared copy keeps the operation readable.
  auto op = l.op;
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(e().scenes().activeScene(), "Menu");
  e().runFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(e().scenes().activeScene(), "InGame");
}

TEST_F(Scenes, UnknownSceneIsLoggedAndChangesNothing) {
  e().scenes().loadScene("Nowhere");
  auto op = e().scenes().loadSceneAsync("Nowhere");
  e().runFrames(2);
  EXPECT_EQ(e().scenes().activeScene(), "Menu");
  EXPECT_NE(e().find("Menupage"), nullptr);
  // A failed load also counts as done, so a caller polling isDone() does not wait for ever.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  // One line from each of the two calls above.
  EXPECT_EQ(e().log().count("Scene 'Nowhere' couldn't be loaded"), 2u);
}

TEST_F(Scenes, TemplatesAreBuiltByNameAtAPose) {
  e().resources().registerPrefab("level12_", [](vt::Engine& en) -> vt::SceneObject& {
    vt::SceneObject& root = en.createObject("Track");
    en.createObject("FinalCarPos", &root).setTag("FinalCarPos");
    return root;
  });
  vt::SceneObject* t = e().resources().instantiate("level12_", {0, 5, 0});
  ASSERT_NE(t, nullptr);
  // The builder sets no position, so the 5 comes from the pose given to instantiate().
  EXPECT_FLOAT_EQ(t->transform().position().y, 5);
  EXPECT_NE(e().findWithTag("FinalCarPos"), nullptr);
  EXPECT_EQ(e().resources().instantiate("level99_"), nullptr);
  EXPECT_TRUE(e().log().contains("level99_"));
}

}  // namespace
