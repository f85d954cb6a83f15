/*
 * Checks the level clock, the pages and timed props it drives, the tween and animator helpers, and
 * the track content. The level tests load a scene into a fresh engine, change a field or
 * preference by hand, step simulated time and then read texts and active flags, so a frame has to
 * run between a change and its check. Timer, GameManager and Car_Manager are reached through their
 * static instances, which is why the scene is started first. The tween, animator and content tests
 * need no level: they use a bare engine, and the track ones build a definition into objects and
 * hand its root to the validator.
 */
#include "engine/scene/animator.h"
#include "engine/scene/tween.h"
#include "engine/ui/widgets.h"
#include "game/level/Moving_Star.h"
#include "game/level/Self_Destroy.h"
#include "game/level/coinsScript.h"
#include "game/level/introCam.h"
#include "game/content/LevelContent.h"
#include "game/content/track/TrackBuilder.h"
#include "game/content/track/TrackValidator.h"
#include "level_fixture.h"

namespace level_test {
namespace {

// The text is rounded to the nearest whole second before it is split into minutes: 59.6 becomes 60
// and reads 1:00, where rounding only the seconds part would give 0:60. A value just below zero
// must not bring a minus sign with it.
TEST(TimerText, NeverShowsSixtySecondsOrThreeDigits) {
  struct Case {
    float left;
    const char* text;
  };
  for (Case c : {Case{125, "2:05"}, Case{59.2f, "0:59"}, Case{9, "0:09"}, Case{600, "10:00"},
                 Case{59.6f, "1:00"}, Case{119.7f, "2:00"}, Case{-0.01f, "0:00"}, Case{0.4f, "0:00"}})
    EXPECT_EQ(Timer::clockText(c.left), c.text) << c.left;
}

// Nine seconds carry level 2 past its countdown, and 0.01 s is less than one frame, so the clock
// runs out on the next step. The page is then hidden by hand: with doOnce set, three more frames
// at zero must not open it again.
TEST_F(LevelTest, TimeOutFiresOnceAndMoreTimeRestartsTheClock) {
  startLevel(2);
  e().advance(9);
  Timer& t = *Timer::instance;
  t.runningTimer = 0.01f;
  e().runFrames(2);
  EXPECT_TRUE(shown(gm().OutOfTimePage));
  EXPECT_EQ(t.timerText->text, "0:00");  // in the style the clock ran in
  EXPECT_TRUE(t.doOnce);
  gm().OutOfTimePage.setActive(false);
  e().runFrames(3);
  EXPECT_FALSE(shown(gm().OutOfTimePage));

  // After one frame slightly less than 300 s is left, which still rounds to 5:00.
  t.GrantTime(300);
  e().runFrames(1);
  EXPECT_EQ(t.timerText->text, "5:00");
  EXPECT_TRUE(t.canCount);
  // With canCount off the text is not repainted, so the 50 put into runningTimer must not show up
  // as 0:50.
  t.canCount = false;
  t.runningTimer = 50;
  e().runFrames(5);
  EXPECT_EQ(t.timerText->text, "5:00");
}

TEST_F(LevelTest, OutOfTimeNeverCoversAResult) {
  for (const char* result : {"complete", "failed", "finish glide"}) {
    startLevel(2);
    e().advance(9);
    std::string r = result;
    if (r == "complete") gm().Completepage.setActive(true);
    if (r == "failed") gm().failpage.setActive(true);
    // During the finish glide no result page is open yet, so the flag alone has to hold the
    // time-out page back.
    if (r == "finish glide") Car_Manager::instance->finishReached = true;
    Timer::instance->runningTimer = 0.01f;
    e().runFrames(3);
    EXPECT_FALSE(shown(gm().OutOfTimePage)) << result;
  }
}

// The camera is still on at 6.15 s and off at 6.25 s. With a three second showing, that puts its
// start between 3.15 and 3.25 s after the scene was loaded.
TEST_F(LevelTest, IntroCameraHandsOverThreeSecondsAfterItWasShown) {
  startLevel(2);
  e().advance(3.25);
  vt::SceneObject* intro = gm().introcam.get();
  ASSERT_TRUE(intro->activeSelf());
  e().advance(2.9);
  EXPECT_TRUE(intro->activeSelf());
  e().advance(0.1);
  EXPECT_FALSE(intro->activeSelf());
  EXPECT_FALSE(e().find("DummyCam", true)->activeSelf());
}

TEST_F(LevelTest, MovingStarHidesItselfEveryTimeItIsShown) {
  startAndSettle(2);
  vt::SceneObject* star = gm().MovingStar.get();
  // The second round shows that the delay starts afresh with each activation; a timer started only
  // once would pass the first round and fail here.
  for (int round = 0; round < 2; ++round) {
    star->setActive(true);
    e().advance(1.55);
    EXPECT_TRUE(star->activeSelf());
    e().advance(0.1);
    EXPECT_FALSE(star->activeSelf());
  }
}

TEST_F(LevelTest, CoinTextFollowsTheBalance) {
  startAndSettle(2);
  vt::SceneObject& o = e().createObject("Coins");
  auto& text = o.addComponent<vt::Text>();
  o.addComponent<coinsScript>();
  e().runFrames(1);
  EXPECT_EQ(text.text, "0");
  // The preference is written directly and the component is told nothing, so it has to read the
  // balance again by the next frame.
  e().prefs().setInt("totalcash", 250);
  e().runFrames(1);
  EXPECT_EQ(text.text, "250");
}

TEST_F(LevelTest, NonPlayerObjectsSetOffNoProp) {
  startAndSettle(12);
  vt::SceneObject* trig = e().find("ObstacleTrig1");
  ASSERT_NE(trig, nullptr);
  vt::SceneObject& crate = tagged("Untagged");
  // The handlers of the trigger's own components are called here, unlike touch(), which reports
  // the contact to the car.
  for (auto& b : trig->components()) b->onTriggerEnter(crate);
  EXPECT_FALSE(e().find("Obstacle1", true)->activeSelf());
  for (auto& b : trig->components()) b->onTriggerEnter(carObject());
  EXPECT_TRUE(e().find("Obstacle1", true)->activeSelf());
}

TEST(Tween, EasingsEndOnTheTargetAndBounceStaysInside) {
  for (vt::Ease ease : {vt::Ease::Linear, vt::Ease::OutBounce, vt::Ease::OutElastic}) {
    EXPECT_NEAR(vt::ease(ease, 0), 0, 1e-5);
    EXPECT_NEAR(vt::ease(ease, 1), 1, 1e-5);
  }
  for (float t = 0; t <= 1; t += 0.01f) EXPECT_LE(vt::ease(vt::Ease::OutBounce, t), 1.0001f);
  EXPECT_GT(vt::ease(vt::Ease::OutElastic, 0.2f), 1.0f);  // it overshoots
}

TEST(Tween, ScaleTweenTakesDistanceOverSpeedAfterItsDelay) {
  vt::Engine e(vt::EngineConfig{"", false, false});
  vt::SceneObject& o = e.createObject("Panel");
  // The duration is distance over speed: 2 / 0.8 = 2.5 s, after a 0.5 s delay. At 1.75 s half of
  // it has passed, so x is 1; at 3.15 s the tween is past its end at 3.0 s and must sit exactly on
  // the target.
  auto& tween = vt::ScaleTween::start(o, {vt::Vec3::zero(), {2, 0, 0}, 0.8f, 0.5f, vt::Ease::Linear, false});
  EXPECT_FLOAT_EQ(tween.duration(), 2.5f);
  e.advance(0.5);
  EXPECT_NEAR(o.transform().localScale().x, 0, 0.02);
  e.advance(1.25);
  EXPECT_NEAR(o.transform().localScale().x, 1, 0.02);
  e.advance(1.4);
  EXPECT_EQ(o.transform().localScale(), (vt::Vec3{2, 0, 0}));
}

TEST(Animator, PlaysOnlyWhileEnabledAndEndsOnTheLastKey) {
  vt::Engine e(vt::EngineConfig{"", false, false});
  vt::SceneObject& o = e.createObject("Gate");
  auto& anim = o.addComponent<vt::Animator>();
  // The keys are given out of order, the one at 2 s first, so they have to be sorted by time. The
  // second spent disabled does not count: one enabled second later x is halfway from 0 to 4.
  anim.setKeyframes({{2, {4, 0, 0}, {}}, {0, {0, 0, 0}, {}}});
  anim.setEnabled(false);
  e.advance(1);
  EXPECT_EQ(o.transform().localPosition(), vt::Vec3{});
  anim.setEnabled(true);
  e.advance(1);
  EXPECT_NEAR(o.transform().localPosition().x, 2, 0.05);
  e.advance(5);
  EXPECT_EQ(o.transform().localPosition(), (vt::Vec3{4, 0, 0}));
}

// The shipped tracks, checked as CI would: every tag, save point, respawn point and fail trigger.
TEST(Content, EveryTrackAndTheCoinTableAreSound) {
  vt::Engine e(vt::EngineConfig{"", false, false});
  game::LevelContent content = game::loadLevelContent(game::contentDir());
  ASSERT_EQ(content.score.levels.size(), 40u);
  for (int k = 1; k <= 40; ++k) {
    ASSERT_TRUE(content.level(k)) << k;
    vt::SceneObject& root = game::track::buildTrack(e, *content.level(k));
    // Problems are added as failures without stopping, so one run lists them for all the levels.
    for (const auto& p : game::track::validateTrack(root, k)) ADD_FAILURE() << "level " << k << ": " << p;
    e.destroy(root);
  }
  ASSERT_TRUE(content.freeTrack);
  vt::SceneObject& free = game::track::buildTrack(e, *content.freeTrack);
  EXPECT_TRUE(game::track::validateTrack(free, 0).empty());
}

TEST(Content, ValidatorFindsABrokenTrack) {
  vt::Engine e(vt::EngineConfig{"", false, false});
  std::string error;
  // This definition parses but breaks several rules at once: no finish piece, a gap of 30, no
  // fixed camera for level 3 and no par. An unknown piece kind, as in the last case, is refused
  // earlier, by the parser, with the kind named in the error.
  auto def = game::track::parseTrack(
      R"({"name":"level3_","level":3,"time":60,"pieces":[["road",20],["save"],["road",20],["gap",30],["road",20]]})", error);
  ASSERT_TRUE(def);
  vt::SceneObject& root = game::track::buildTrack(e, *def);
  auto problems = game::track::validateTrack(root, 3);
  auto has = [&](const std::string& s) {
    for (auto& p : problems)
      if (p.find(s) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("FinalEffects"));
  EXPECT_TRUE(has("too long"));
  EXPECT_TRUE(has("TargetCam"));
  EXPECT_TRUE(has("no par time"));
  EXPECT_FALSE(game::track::parseTrack(R"({"name":"x","pieces":[["rood",3]]})", error));
  EXPECT_NE(error.find("rood"), std::string::npos);
}

// A par the clock cannot reach, or one no car could drive, is caught; a sound one passes.
TEST(Content, TheParTimeMustBeWithinTheClockAndWithinReach) {
  vt::Engine e(vt::EngineConfig{"", false, false});
  struct Case { const char* par; const char* problem; };
  // A par of 70 exceeds the 60 s clock. A par of 1 fails because 120 km/h covers only about 33 m
  // in a second, and the road pieces add up to 230.
  const Case cases[] = {
      {"70", "not within the time allowance 60.0 s"},
      {"1", "faster than the whole route at 120 km/h"},
      {"20", nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    auto def = game::track::parseTrack(std::string(R"({"name":"level1_","level":1,"time":60,"par":)") + c.par +
                                           R"(,"pieces":[["road",100],["save"],["road",100],["finish"],["road",30]]})", error);
    ASSERT_TRUE(def) << error;
    vt::SceneObject& root = game::track::buildTrack(e, *def);
    std::string found;
    // Only messages that mention the par are collected, so other complaints about this tiny track
    // do not affect the result.
    for (const auto& p : game::track::validateTrack(root, 1))
      if (p.find("par") != std::string::npos) found += p;
    if (c.problem) EXPECT_NE(found.find(c.problem), std::string::npos) << c.par << ": " << found;
    else EXPECT_EQ(found, "") << c.par;
    e.destroy(root);
  }
}

}  // namespace
}  // namespace level_test
