// Timed invocations by name and routines, on the scaled game clock.
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using vt::Behaviour;
using vt::Routine;
using vt::SceneObject;

struct Clocked : Behaviour {
  VT_BEHAVIOUR(Clocked)
 public:
  std::vector<double> fired;  // game time of each call of "countDownHndl"
  int ticks = 0;
  std::vector<std::string> steps;

  void countDownHndl() { fired.push_back(engine().time().time()); }
  void tick() { ++ticks; }
  void scheduleAgain() { invoke("tick", 0); }
  Routine steady() {
    steps.push_back("begin");
    co_await vt::waitSeconds(1.0);
    steps.push_back("after 1s");
    co_await vt::nextFrame();
    steps.push_back("next frame");
    co_await vt::waitRealSeconds(0.5);
    steps.push_back("after 0.5s real");
  }
  static void bind(vt::Bindings<Clocked>& b) {
    b.method("countDownHndl", &Clocked::countDownHndl)
        .method("tick", &Clocked::tick)
        .method("scheduleAgain", &Clocked::scheduleAgain)
        .routine("steady", &Clocked::steady);
  }
};

// Counts how many copies of itself are alive, so a test can see that a stopped routine has freed
// what it captured.
struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  Counted(const Counted&) { ++alive; }
  ~Counted() { --alive; }
};

Routine holdForever(Counted c, int* resumed) {
  (void)c;
  for (;;) {
    co_await vt::waitSeconds(0.1);
    ++*resumed;
  }
}

class Scheduling : public vt::test::EngineTest {
 protected:
  Clocked& makeClocked() { return e().createObject("Clock").addComponent<Clocked>(); }
};

TEST_F(Scheduling, InvocationFollowsScaledGameTime) {
  struct Case {
    float scale;
    double realSeconds;
    size_t expectedCalls;
  };
  // 2.8 s of game time: 2.8 s real at scale 1, 5.6 s at 0.5, never at 0.
  for (Case c : {Case{1.0f, 2.8, 1}, Case{1.0f, 2.75, 0}, Case{0.5f, 5.6, 1}, Case{0.5f, 5.5, 0},
                 Case{0.0f, 60.0, 0}}) {
    vt::Engine local(vt::EngineConfig{"", false});
    Clocked& k = local.createObject("Clock").addComponent<Clocked>();
    local.time().setTimeScale(c.scale);
    k.invoke("countDownHndl", 2.8);
    local.advance(c.realSeconds);
    EXPECT_EQ(k.fired.size(), c.expectedCalls) << "scale " << c.scale << " after " << c.realSeconds;
  }
}

TEST_F(Scheduling, UnknownNameIsLoggedAndIgnored) {
  Clocked& k = makeClocked();
  k.invoke("noSuchMethod", 0.5);
  EXPECT_TRUE(e().log().contains("noSuchMethod"));
  EXPECT_EQ(e().scheduler().pendingInvocations(), 0u);
  EXPECT_FALSE(k.callMethod("alsoMissing"));
  EXPECT_EQ(k.startRoutine("missingRoutine").value, 0u);
  e().advance(1);
}

TEST_F(Scheduling, InvocationsOutliveDeactivationButNotDestruction) {
  Clocked& k = makeClocked();
  k.invoke("countDownHndl", 0.5);
  k.gameObject().setActive(false);
  e().advance(0.6);
  EXPECT_EQ(k.fired.size(), 1u);

  Clocked& gone = makeClocked();
  gone.invoke("countDownHndl", 0.5);
  e().destroy(gone.gameObject());
  e().advance(0.6);  // the call is dropped: nothing to call, and no crash
  EXPECT_EQ(e().scheduler().pendingInvocations(), 0u);
}

TEST_F(Scheduling, InvocationAddedWhileFiringWaitsForNextFrame) {
  Clocked& k = makeClocked();
  k.invoke("scheduleAgain", 0);
  e().runFrames(1);
  EXPECT_EQ(k.ticks, 0);
  e().runFrames(1);
  EXPECT_EQ(k.ticks, 1);
}

TEST_F(Scheduling, RepeatingAndCancel) {
  Clocked& k = makeClocked();
  k.invokeRepeating("tick", 0.5, 0.5);
  e().advance(2.0);
  EXPECT_EQ(k.ticks, 4);
  EXPECT_TRUE(k.isInvoking("tick"));
  k.cancelInvoke("tick");
  e().advance(2.0);
  EXPECT_EQ(k.ticks, 4);
}

TEST_F(Scheduling, RoutineWaitsOnBothClocks) {
  Clocked& k = makeClocked();
  e().time().setTimeScale(0.5f);
  k.startRoutine("steady");
  EXPECT_EQ(k.steps, (std::vector<std::string>{"begin"}));  // runs to its first wait at once
  e().advance(1.9);
  EXPECT_EQ(k.steps.size(), 1u);  // 0.95 s of game time
  e().advance(0.1);
  EXPECT_EQ(k.steps.size(), 2u);
  e().runFrames(1);
  EXPECT_EQ(k.steps.size(), 3u);
  e().advance(0.5);  // real time: the slow motion does not stretch it
  EXPECT_EQ(k.steps.back(), "after 0.5s real");
}

TEST_F(Scheduling, DeactivationStopsRoutinesAndFreesWhatTheyHeld) {
  Clocked& k = makeClocked();
  int resumed = 0;
  k.startRoutine(holdForever(Counted{}, &resumed));
  k.invoke("countDownHndl", 1.0);
  e().advance(0.5);
  EXPECT_GT(resumed, 0);
  EXPECT_EQ(Counted::alive, 1);

  k.gameObject().setActive(false);
  EXPECT_EQ(Counted::alive, 0);  // the routine's frame is gone with its capture
  int before = resumed;
  e().advance(1.0);
  EXPECT_EQ(resumed, before);
  EXPECT_EQ(k.fired.size(), 1u);  // while the invocation still fired

  // A routine cannot start on an inactive object.
  EXPECT_EQ(k.startRoutine("steady").value, 0u);
  EXPECT_TRUE(e().log().contains("is inactive"));
}

TEST_F(Scheduling, ChildRoutineAndSelfDeactivation) {
  struct Nest : Behaviour {
    VT_BEHAVIOUR(Nest)
   public:
    std::vector<std::string> steps;
    Routine inner() {
      co_await vt::waitSeconds(0.5);
      steps.push_back("inner done");
    }
    Routine outer() {
      co_await inner();
      steps.push_back("outer resumed");
      gameObject().setActive(false);  // stopping itself mid-run is safe
      steps.push_back("still here until the next wait");
      co_await vt::nextFrame();
      steps.push_back("never");
    }
  };
  Nest& n = e().createObject("Nest").addComponent<Nest>();
  n.startRoutine(n.outer());
  e().advance(1.0);
  EXPECT_EQ(n.steps, (std::vector<std::string>{"inner done", "outer resumed", "still here until the next wait"}));
  EXPECT_EQ(e().scheduler().runningRoutines(), 0u);
}

}  // namespace
