// The lifecycle order the game relies on: wake once, enable on every activation, start once
// before the first frame step, frame steps only while live, disable on every deactivation.
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using vt::Behaviour;
using vt::SceneObject;

// Writes one line for each hook it receives into a list shared by the recorders of a test, so the
// order across objects can be compared as well as within one. It keeps a reference, so the list
// must outlive the component.
struct Recorder : Behaviour {
  VT_BEHAVIOUR(Recorder)
 public:
  explicit Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void awake() override { log_.push_back(name_ + ".awake"); }
  void onEnable() override { log_.push_back(name_ + ".enable"); }
  void start() override { log_.push_back(name_ + ".start"); }
  void update() override { log_.push_back(name_ + ".update"); }
  void lateUpdate() override { log_.push_back(name_ + ".late"); }
  void onDisable() override { log_.push_back(name_ + ".disable"); }
  void onDestroy() override { log_.push_back(name_ + ".destroy"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// Overrides no frame hook: the frame loop never visits it.
struct Quiet : Behaviour {
  VT_BEHAVIOUR(Quiet)
};

class Lifecycle : public vt::test::EngineTest {
 protected:
  // Members of a derived class are destroyed before those of its base, so left to the destructors
  // `log` would go before the engine.
  void TearDown() override {
    EngineTest::TearDown();  // the engine goes first: its last callbacks still write to `log`
  }
  std::vector<std::string> log;
};

TEST_F(Lifecycle, BuildWakesInCreationOrderThenStartsBeforeFirstStep) {
  e().scenes().registerScene("S", [&](vt::Engine& en) {
    SceneObject& parent = en.createObject("Parent");
    SceneObject& child = en.createObject("Child", &parent);
    parent.addComponent<Recorder>(log, "p");
    child.addComponent<Recorder>(log, "c");
    log.push_back("built");  // nothing wakes while the scene is being built
  });
  ASSERT_TRUE(e().scenes().switchNow("S"));
  // The parent is both woken and enabled before the child is woken. No start appears yet, as it
  // waits for a frame.
  EXPECT_EQ(log, (std::vector<std::string>{"built", "p.awake", "p.enable", "c.awake", "c.enable"}));
  log.clear();
  e().runFrames(2);
  // The first frame runs by phase, not by object: both starts, both updates, then both late
  // updates. The second has no start.
  EXPECT_EQ(log, (std::vector<std::string>{"p.start", "c.start", "p.update", "c.update", "p.late",
                                           "c.late", "p.update", "c.update", "p.late", "c.late"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationAndEnablesEveryTime) {
  SceneObject& parent = e().createObject("Parent");
  SceneObject& page = e().createObject("Page", &parent);
  // Switched off before the component is added, so that adding it does not wake it.
  page.setActive(false);
  page.addComponent<Recorder>(log, "page");
  e().runFrames(1);
  EXPECT_TRUE(log.empty());

  page.setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"page.awake", "page.enable"}));
  parent.setActive(false);  // hiding a parent hides the page too
  EXPECT_FALSE(page.activeInHierarchy());
  parent.setActive(true);
  e().runFrames(1);
  // Enabled twice but woken once; start comes with the first frame in which the page is live,
  // after both enables.
  EXPECT_EQ(log, (std::vector<std::string>{"page.awake", "page.enable", "page.disable", "page.enable",
                                           "page.start", "page.update", "page.late"}));
}

// A behaviour that starts late still takes its frame steps in creation order, before those made
// after it; one enabled during a frame step takes its first step the next frame.
TEST_F(Lifecycle, FrameStepsKeepCreationOrderWhateverOrderTheyStartedIn) {
  SceneObject& early = e().createObject("Early");
  early.setActive(false);
  early.addComponent<Recorder>(log, "early");
  SceneObject& late = e().createObject("Late");
  late.addComponent<Recorder>(log, "late");
  e().runFrames(1);
  log.clear();

  struct Shows : Behaviour {
    VT_BEHAVIOUR(Shows)
   public:
    SceneObject* target = nullptr;
    void update() override {
      if (target) target->setActive(true);
      target = nullptr;
    }
  };
  late.addComponent<Shows>().target = &early;
  e().runFrames(1);  // Shows starts and, in its step, shows Early
  EXPECT_EQ(log, (std::vector<std::string>{"late.update", "early.awake", "early.enable", "late.late"}));
  log.clear();
  e().runFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"early.start", "early.update", "late.update", "early.late", "late.late"}));
}

TEST_F(Lifecycle, DestroyDisablesThenDestroysAndStopsFrameSteps) {
  SceneObject& o = e().createObject("O");
  o.addComponent<Recorder>(log, "o");
  e().runFrames(1);
  log.clear();
  e().destroy(o);
  // Both hooks have run by the time destroy returns; no frame is needed.
  EXPECT_EQ(log, (std::vector<std::string>{"o.disable", "o.destroy"}));
  EXPECT_EQ(e().find("O", true), nullptr);
  e().runFrames(2);
  EXPECT_EQ(log.size(), 2u);
}

// The frame loop goes by these flags, so a frame hook that is overridden but not flagged would not
// be called.
TEST_F(Lifecycle, ClassTableKnowsWhichHooksAreOverridden) {
  EXPECT_TRUE(Recorder::staticClassInfo().hasUpdate);
  EXPECT_TRUE(Recorder::staticClassInfo().hasLateUpdate);
  EXPECT_FALSE(Quiet::staticClassInfo().hasUpdate);
  EXPECT_FALSE(Quiet::staticClassInfo().hasTriggerEnter);
  EXPECT_EQ(Quiet::staticClassInfo().name, "Quiet");
}

TEST_F(Lifecycle, TagsNamesAndPathsFindLiveObjects) {
  SceneObject& canvas = e().createObject("Canvas");
  SceneObject& page = e().createObject("Completepage", &canvas);
  SceneObject& btn = e().createObject("NextBtn", &page);
  btn.setTag("Button");
  EXPECT_EQ(e().findWithTag("Button"), &btn);
  EXPECT_EQ(e().resolve("Canvas/Completepage/NextBtn"), &btn);
  EXPECT_EQ(e().resolve("Completepage/NextBtn"), &btn);
  EXPECT_EQ(btn.path(), "Canvas/Completepage/NextBtn");
  page.setActive(false);
  EXPECT_EQ(e().findWithTag("Button"), nullptr);  // tag look-ups see live objects only
  EXPECT_EQ(e().resolve("NextBtn"), &btn);         // scripts can still address it
  // A second object of that name, at the root this time, makes the bare name ambiguous; resolve
  // then gives null and sets the flag rather than pick one.
  e().createObject("NextBtn");
  bool ambiguous = false;
  EXPECT_EQ(e().resolve("NextBtn", &ambiguous), nullptr);
  EXPECT_TRUE(ambiguous);
}

TEST_F(Lifecycle, WorldTransformFollowsParents) {
  SceneObject& parent = e().createObject("P");
  SceneObject& child = e().createObject("C", &parent);
  parent.transform().setPosition({10, 0, 0});
  // A quarter turn about the up axis takes local +Z to world +X, so the child's offset of 1 lands
  // at x = 10 + 1 = 11, z = 0.
  parent.transform().setRotation(vt::Quat::angleAxis(90, vt::Vec3::up()));
  child.transform().setLocalPosition({0, 0, 1});
  vt::Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 11, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  // Re-parenting keeps the world pose.
  child.setParent(nullptr);
  EXPECT_NEAR(child.transform().position().x, 11, 1e-5);
  EXPECT_NEAR(vt::angleBetween(child.transform().rotation(), vt::Quat::angleAxis(90, vt::Vec3::up())), 0, 1e-3);
}

}  // namespace
