// What the game asks of the device: addresses, reachability, focus, a routine waiting on a load.
#include "test_support.h"

namespace {

class Device : public vt::test::EngineTest {};

TEST_F(Device, OpensOnlyWebAndStoreAddresses) {
  vt::AppServices& app = e().app();
  EXPECT_TRUE(app.openUrl("https://example.org/privacy"));
  EXPECT_TRUE(app.openUrl("market://details?id=com.vantrova.stuntdriving"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "",
                          "https://x.org/\n--help", "; rm -rf ~"})
    EXPECT_FALSE(app.openUrl(bad)) << bad;
  EXPECT_EQ(app.openedUrls().size(), 2u);
}

TEST_F(Device, ForcedReachabilityWins) {
  e().app().forceNetwork(vt::ForcedNetwork::Offline);
  EXPECT_FALSE(e().app().online());
  e().app().forceNetwork(vt::ForcedNetwork::Online);
  EXPECT_EQ(e().app().reachability(), vt::Reachability::ReachableViaLocalArea);
}

TEST_F(Device, FocusChangesReachLiveBehavioursOnce) {
  struct Watcher : vt::Behaviour {
    VT_BEHAVIOUR(Watcher)
   public:
    std::vector<bool> seen;
    void onApplicationFocus(bool f) override { seen.push_back(f); }
  };
  auto& w = e().createObject("W").addComponent<Watcher>();
  e().setFocus(false);
  // A repeat of the same state is no change and is not passed on. The first false is, so the
  // engine starts out focused.
  e().setFocus(false);
  e().setFocus(true);
  EXPECT_EQ(w.seen, (std::vector<bool>{false, true}));
}

TEST_F(Device, RoutineWaitsForABackgroundLoad) {
  e().scenes().registerScene("Next", [](vt::Engine&) {});
  struct Loader : vt::Behaviour {
    VT_BEHAVIOUR(Loader)
   public:
    bool resumed = false;
    vt::Routine go() {
      auto op = engine().scenes().loadSceneAsync("Next");
      // The load is held back until the flag is set again, so the wait decides when the scene may
      // change.
      op->allowSceneActivation = false;
      co_await vt::waitSeconds(0.5);
      op->allowSceneActivation = true;
      co_await vt::waitFor(op);
      resumed = true;
    }
  };
  auto& l = e().createObject("L").addComponent<Loader>();
  // The scene change would otherwise destroy the object, and its routine with it.
  e().dontDestroyOnLoad(l.gameObject());
  l.startRoutine(l.go());
  e().advance(0.4);
  EXPECT_EQ(e().scenes().activeScene(), "");
  // The total is now 0.6 seconds, past the routine's 0.5, so the change goes through; the frame
  // after that lets the routine resume.
  e().advance(0.2);
  EXPECT_EQ(e().scenes().activeScene(), "Next");
  e().runFrames(1);
  EXPECT_TRUE(l.resumed);  // it survived the change and saw the load complete
}

}  // namespace
