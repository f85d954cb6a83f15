// The one routine scenes are left through: a load that gets in, its progress, a hold, a scene
// that does not exist, and a second request while a scene is already on its way.
#include "engine/scene/background_load.h"

#include <vector>

#include "test_support.h"

namespace {

struct Owner : vt::Behaviour {
  VT_BEHAVIOUR(Owner)
};

class BackgroundLoadTest : public vt::test::TwoScenesTest {
 protected:
  // A behaviour of the old scene (stops with it) or of one that survives the change.
  vt::Behaviour& owner(bool survives) {
    vt::SceneObject& o = e().createObject(survives ? "Keeper" : "Page");
    if (survives) e().dontDestroyOnLoad(o);
    return o.addComponent<Owner>();
  }
  vt::BackgroundLoad load(std::string scene, double hold = 0) {
    return {std::move(scene), hold, [this](float p) { progress.push_back(p); }};
  }
  std::vector<float> progress;
};

TEST_F(BackgroundLoadTest, TheSceneGetsInAtTheEndOfTheNextFrameAndASurvivorHearsItDone) {
  owner(true).startRoutine(vt::loadInBackground(e(), load("InGame")));
  EXPECT_EQ(e().scenes().activeScene(), "Menu");
  EXPECT_EQ(e().scenes().sceneOnItsWay(), "InGame");
  e().runFrames(1);
  EXPECT_EQ(e().scenes().activeScene(), "InGame");
  EXPECT_EQ(e().scenes().activeHandle(), 2);
  e().runFrames(1);
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f}));
  EXPECT_FALSE(e().scenes().loadPending());
}

TEST_F(BackgroundLoadTest, AHeldLoadWaitsItsTimeAtNineTenths) {
  owner(false).startRoutine(vt::loadInBackground(e(), load("InGame", 1.5)));
  e().advance(1.4);
  EXPECT_EQ(e().scenes().activeScene(), "Menu") << "held back";
  EXPECT_EQ(e().scenes().sceneOnItsWay(), "InGame");
  EXPECT_EQ(progress, (std::vector<float>{0.0f}));
  e().advance(0.2);
  EXPECT_EQ(e().scenes().activeScene(), "InGame");
  // The page that asked went with the old scene: it heard the release, not the end.
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.9f}));
}

TEST_F(BackgroundLoadTest, ASceneThatDoesNotExistEndsTheRoutineAndChangesNothing) {
  vt::Behaviour& keeper = owner(true);
  EXPECT_FALSE(keeper.startRoutine(vt::loadInBackground(e(), load("Nowhere")))) << "over at once";
  e().runFrames(3);
  EXPECT_EQ(e().scenes().activeScene(), "Menu");
  EXPECT_EQ(e().scenes().activeHandle(), 1);
  EXPECT_TRUE(progress.empty());
  EXPECT_TRUE(e().log().contains("Scene 'Nowhere' couldn't be loaded"));
  // Nothing is left on its way: the next change goes ahead.
  keeper.startRoutine(vt::loadInBackground(e(), load("InGame")));
  e().runFrames(2);
  EXPECT_EQ(e().scenes().activeScene(), "InGame");
}

TEST_F(BackgroundLoadTest, ASecondRequestWhileOneIsOnItsWayIsDropped) {
  struct Case {
    const char* what;
    double firstHold;
    int framesBetween;
  };
  const Case cases[] = {{"in the same frame", 0, 0}, {"a frame later, while held", 1.5, 1}, {"in the same frame, held", 1.5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(e().scenes().switchNow("Menu"));
    const int handle = e().scenes().activeHandle();
    e().log().clearMemory();
    owner(false).startRoutine(vt::loadInBackground(e(), load("InGame", c.firstHold)));
    e().runFrames(c.framesBetween);
    owner(false).startRoutine(vt::loadInBackground(e(), load("Menu")));
    EXPECT_TRUE(e().log().contains("scene change to Menu dropped: InGame is already on its way"));
    e().advance(3);
    EXPECT_EQ(e().scenes().activeScene(), "InGame");
    EXPECT_EQ(e().scenes().activeHandle(), handle + 1) << "one scene change";
  }
  // A direct load asked for this frame is on its way too.
  e().scenes().loadScene("Menu");
  owner(false).startRoutine(vt::loadInBackground(e(), load("InGame")));
  EXPECT_TRUE(e().log().contains("scene change to InGame dropped: Menu is already on its way"));
}

// A page hidden while its load is held stops the routine that would have let the load in: the
// load is given up with it, and does not stand in the way of every later change.
TEST_F(BackgroundLoadTest, AHeldLoadWhoseRoutineStoppedBlocksNothing) {
  vt::Behaviour& page = owner(false);
  page.startRoutine(vt::loadInBackground(e(), load("InGame", 1.5)));
  e().runFrames(2);
  page.gameObject().setActive(false);
  EXPECT_FALSE(e().scenes().loadPending());
  owner(false).startRoutine(vt::loadInBackground(e(), load("InGame")));
  e().runFrames(2);
  EXPECT_EQ(e().scenes().activeScene(), "InGame");
  EXPECT_EQ(e().scenes().activeHandle(), 2);
  e().advance(3);
  EXPECT_EQ(e().scenes().activeHandle(), 2) << "the given-up load never came in";
}

}  // namespace
