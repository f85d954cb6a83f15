// What a player hears during a level, from the mix itself.
#include <functional>

#include "app/game_app.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/vehicle_sound.h"
#include "level_fixture.h"

namespace level_test {
namespace {

TEST_F(LevelTest, APickupIsHeardInTheFrameItHappensAndNothingWithEffectsOff) {
  for (bool off : {false, true}) {
    audio->listen(true);
    vt::SoundPlayer::setSoundOff(e(), off);
    vt::SoundPlayer::setMusicOff(e(), off);
    startAndSettle(6);
    e().runFrames(1);
    const float before = audio->lastFramePeak();
    touch(tagged("coin"));
    e().runFrames(1);
    if (off) {
      EXPECT_EQ(audio->lastFramePeak(), 0.0f) << "effects and music off: the level is silent";
    } else {
      EXPECT_GT(audio->lastFramePeak(), before + 0.05f) << "the coin is heard at once";
    }
  }
}


namespace car_sound_test {

class CarSoundTest : public testing::Test {
 protected:
  void SetUp() override {
    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.level = 2;
    o.car = 0;
    std::string error;
    ASSERT_TRUE(app::prepare(o, true, run, error)) << error;
    e().prefs().setString("IsFirst", "false");
    ASSERT_TRUE(runUntil([this] { return Car_Manager::instance && vt::VehicleController::current(e()); }, 5));
  }
  vt::Engine& e() { return *run.engine; }
  vt::VehicleController& controller() { return *vt::VehicleController::current(e()); }
  vt::VehicleSound& sound() {
    return *Car_Manager::instance->gameObject().findChild("All Audio Sources")->getComponent<vt::VehicleSound>();
  }
  bool runUntil(const std::function<bool()>& done, double seconds) {
    for (int frames = 0; frames < seconds * 60; ++frames) {
      if (done()) return true;
      e().frame(vt::Time::kFixedFrame);
    }
    return done();
  }
  app::Run run;
};

TEST_F(CarSoundTest, TheEngineFollowsTheSpeedTheTyresSquealInASlideAndAPausedCarIsQuiet) {
  e().runFrames(10);
  const float idle = sound().enginePitch();
  EXPECT_GT(idle, 0.6f) << "the engine idles before the start";
  EXPECT_LT(idle, 1.0f);
  ASSERT_TRUE(runUntil([&] { return controller().speed() > 45; }, 20));
  e().runFrames(5);
  EXPECT_GT(sound().enginePitch(), idle + 0.15f) << "revving with the speed";
  EXPECT_FALSE(sound().skidding());

  // The player yanks the handbrake at speed: the tyres squeal.
  controller().setAutopilot(false);
  controller().usePlayerControls = false;
  controller().setCommand(vt::DriveCommand{0, 0, 1, true});
  ASSERT_TRUE(runUntil([&] { return sound().skidding(); }, 1)) << "slide " << sound().slide();

  GameManager::instance->PauseBtn();
  e().runFrames(2);
  EXPECT_EQ(sound().enginePitch(), 0.0f) << "the pause stops the engine, and its sound";
  EXPECT_FALSE(sound().skidding());
}

}  // namespace car_sound_test

}  // namespace
}  // namespace level_test
