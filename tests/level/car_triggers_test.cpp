/*
 * Runs scripted contacts between the player's car and the tagged objects of a level, and checks
 * what each contact does to pages, counters, sound, time scale and pickups. A test starts a level
 * with startAndSettle(), finds an object by its tag, passes it to touch(), then moves engine time
 * on with advance() and reads the result from the game manager, the car, the preferences or the
 * clock. Several delays are pinned by one check shortly before they are due and another shortly
 * after. The level has to be started before an object is looked up, while a preference meant to
 * shape the start is written ahead of it.
 */
#include "engine/ui/widgets.h"
#include "level_fixture.h"
#include "game/content/track/Drawing.h"
#include "engine/audio/audio_source.h"
#include "game/content/track/shieldcontro.h"

namespace level_test {
namespace {

TEST_F(LevelTest, FailHandsOverAfterOneAndAHalfSeconds) {
  struct Case {
    bool savePointPassed;
    bool revive;
  };
  // The save point is the only difference between the two rows: without it the hand-over ends on
  // failpage, with it on WatchVid_Page.
  for (Case c : {Case{false, false}, Case{true, true}}) {
    startAndSettle(10);
    if (c.savePointPassed) touch(*e().findWithTag("SavePoint1"));
    touch(tagged("FailTrig"));
    EXPECT_FALSE(gm().resetbtn.activeSelf());
    e().advance(1.4);
    EXPECT_FALSE(shown(gm().failpage) || shown(gm().WatchVid_Page));
    // 1.4 + 0.2 = 1.6 s, so the two looks at the pages lie on either side of the 1.5 s hand-over.
    e().advance(0.2);
    EXPECT_EQ(shown(gm().WatchVid_Page), c.revive);
    EXPECT_EQ(shown(gm().failpage), !c.revive);
    EXPECT_FALSE(car().temp);
  }
}

TEST_F(LevelTest, TwoFailContactsAtOnceShowOnePageAndLaterOnesOnlyHideReset) {
  startAndSettle(10);
  vt::SceneObject& fail = tagged("FailTrig");
  touch(fail);
  e().advance(0.3);
  touch(fail);
  // This ends 1.9 s after the first contact and 1.6 s after the second, so a hand-over started by
  // either one would have happened by now.
  e().advance(1.6);
  EXPECT_TRUE(shown(gm().failpage));
  EXPECT_FALSE(shown(gm().WatchVid_Page));
  // After the hand-over and before a revive another fall changes no page.
  gm().failpage.setActive(false);
  // The button is switched back on by hand, so that finding it off below proves that the third
  // contact hid it.
  gm().resetbtn.setActive(true);
  touch(fail);
  e().advance(2);
  EXPECT_FALSE(shown(gm().failpage));
  EXPECT_FALSE(gm().resetbtn.activeSelf());
}

TEST_F(LevelTest, SavePointPassesAreCountedAndReported) {
  startAndSettle(12);
  vt::SceneObject& sp = *e().findWithTag("SavePoint2");
  touch(sp);
  touch(sp);
  // The key carries the level and the save point number, and its value is a count rather than a
  // flag: two passes leave 2.
  EXPECT_EQ(e().prefs().getInt("Mode_1Theme_1Level_12Save_2", 0), 2);
  EXPECT_EQ(e().analytics().count("level_savepoint"), 2u);
  EXPECT_TRUE(car().Savepoint_Checked2);
}

TEST_F(LevelTest, CollectiblesPayAndComeBackAfterTwentySeconds) {
  struct Case {
    const char* tag;
    int worth;
  };
  for (Case c : {Case{"coin", 1}, Case{"STAR", 10}, Case{"GiftBox", 100}}) {
    startAndSettle(6);
    // Starting each row from zero makes the totals exact: the gift box takes the cash from 0 to
    // 100, and to 200 once it has come back.
    e().prefs().setInt("totalcash", 0);
    vt::SceneObject& box = tagged(c.tag);
    touch(box);
    EXPECT_TRUE(carObject().getComponent<vt::AudioSource>()->isPlaying()) << c.tag;
    EXPECT_EQ(e().prefs().getInt("totalcash", 0), c.worth) << c.tag;
    EXPECT_FALSE(box.activeSelf());
    e().advance(19.9);
    EXPECT_FALSE(box.activeSelf());
    e().advance(0.2);
    // Stops here if the object is still hidden, since the second pickup below depends on its
    // return.
    ASSERT_TRUE(box.activeSelf()) << c.tag;
    touch(box);
    EXPECT_EQ(e().prefs().getInt("totalcash", 0), 2 * c.worth) << c.tag;
    EXPECT_TRUE(carObject().getComponent<vt::AudioSource>()->isPlaying()) << c.tag;
  }
}

TEST_F(LevelTest, SoundOffSilencesPickupsAndTheCar) {
  // Written before the level starts, so that the choice is already stored when the car's audio
  // objects are set up.
  e().prefs().setString("AudionSetting_SoundOff", "True");
  startAndSettle(6);
  touch(tagged("coin"));
  EXPECT_FALSE(carObject().getComponent<vt::AudioSource>()->isPlaying());
  EXPECT_FALSE(carObject().findChild("All Audio Sources")->activeSelf());
  EXPECT_FALSE(carObject().findChild("Exhaust Flame AudioSource")->activeSelf());
}

TEST_F(LevelTest, StarsCountAndTheStarEffectFollows) {
  startAndSettle(6);
  vt::SceneObject& star = *e().findWithTag("Star");
  touch(star);
  EXPECT_FALSE(star.activeSelf());
  EXPECT_EQ(GameManager::StarCount, 1);
  EXPECT_EQ(gm().Star_Count->text, "1");
  EXPECT_TRUE(shown(gm().MovingStar));
  e().advance(1.5);
  EXPECT_FALSE(shown(gm().starEffe));
  e().advance(0.2);
  EXPECT_TRUE(shown(gm().starEffe));
}

TEST_F(LevelTest, ShieldSpriteReturnsThreeSecondsAfterTheFirstPass) {
  startAndSettle(6);
  vt::SceneObject& shield = *e().findWithTag("SavepointShield");
  auto* sprite = shield.getComponent<game::SpriteDrawing>();
  touch(shield);
  EXPECT_FALSE(sprite->enabled());
  e().advance(2);
  touch(shield);
  // The sprite is looked at 2 + 1.05 = 3.05 s after the first pass. Had the second pass restarted
  // the three seconds, it would stay hidden until 5 s.
  e().advance(1.05);
  EXPECT_TRUE(sprite->enabled());
  EXPECT_FALSE(shield.getComponent<shieldcontro>()->enabled());
}

TEST_F(LevelTest, JumpSlowMotionDependsOnTheLevel) {
  struct Case {
    int level;
    bool freeMode;
    float scale;
  };
  for (Case c : {Case{3, false, 0.5f}, Case{15, false, 0.5f}, Case{2, false, 0.6f}}) {
    startAndSettle(c.level, c.freeMode);
    touch(tagged("JumpCamTrig"));
    EXPECT_FLOAT_EQ(e().time().timeScale(), c.scale) << c.level;
    // The camera kind is read off the expected scale. Comparing floats with == works because the
    // value is the same 0.5f literal as in the table.
    bool fixedCam = c.scale == 0.5f;
    if (fixedCam) {
      EXPECT_TRUE(e().findWithTag("TargetCam")->child(0)->activeSelf());
    }
    EXPECT_EQ(car().jumpCamHndlz, !fixedCam);
    touch(tagged("JumpCamTrigExit"));
    EXPECT_FLOAT_EQ(e().time().timeScale(), 1.0f);
    EXPECT_FALSE(car().jumpCamHndlz);
    if (fixedCam) {
      EXPECT_FALSE(e().findWithTag("TargetCam")->child(0)->activeSelf());
    }
  }
}

TEST_F(LevelTest, FreeModeJumpEndsItsSlowMotionAfterTwoSecondsOfGameTime) {
  startAndSettle(1, /*freeMode=*/true);
  touch(tagged("JumpCamTrig"));
  EXPECT_TRUE(car().jumpCamHndlz);
  // The chase camera holds the game at its own 0.4 while the jump view is up.
  e().advance(4.8);  // 1.93 s of game time
  EXPECT_TRUE(car().jumpCamHndlz);
  EXPECT_FLOAT_EQ(e().time().timeScale(), 0.4f);
  // Another 0.4 s at scale 0.4 adds 0.16 s of game time, which takes the total from about 1.93 s
  // past the two-second limit.
  e().advance(0.4);
  EXPECT_FALSE(car().jumpCamHndlz);
  EXPECT_FLOAT_EQ(e().time().timeScale(), 1.0f);
}

TEST_F(LevelTest, FinishGlidesToTheFinalPositionThenShowsTheCompletePage) {
  startAndSettle(1);
  e().advance(12);
  vt::SceneObject& finish = *e().findWithTag("CompleteTrig");
  // The glide should begin at the finish line, so the car is put there before the contact is
  // reported.
  carObject().transform().setPosition(finish.transform().position());
  touch(finish);
  // Read straight after the contact, before the glide uses up any time, as the reference for the
  // clock and page checks below.
  const float leftAtTheFinish = Timer::instance->runningTimer;
  EXPECT_FALSE(gm().MainCanvas->enabled());
  EXPECT_TRUE(gm().FinalEffcts->child(0)->activeSelf());
  EXPECT_TRUE(car().isAnimate);
  e().advance(4.9);
  EXPECT_FALSE(shown(gm().Completepage));
  e().advance(0.2);
  EXPECT_TRUE(shown(gm().Completepage));
  vt::Vec3 goal = e().findWithTag("FinalCarPos")->transform().position();
  EXPECT_LT(vt::distance(carObject().transform().position(), goal), 0.01f);
  // The clock stops at the finish line: the page counts the seconds up to it, as the HUD showed
  // them there, not the five seconds of the car's glide as well.
  EXPECT_FLOAT_EQ(Timer::instance->runningTimer, leftAtTheFinish);
  // nearbyint rounds to the nearest whole second, with halves going to the even one by default:
  // 12.6 s gives "13 Sec" and 12.5 s gives "12 Sec".
  const std::string taken = std::to_string(static_cast<int>(std::nearbyint(Timer::instance->LevelTime - leftAtTheFinish)));
  vt::SceneObject* seconds = e().find("Canvas/Completepage/Panel/TimeRow/timespentTxt");
  ASSERT_NE(seconds, nullptr);
  EXPECT_EQ(seconds->getComponent<vt::Text>()->shown(), taken + " Sec");
}

}  // namespace
}  // namespace level_test
