// What a player hears during a level, from the mix itself.
#include "engine/audio/audio_source.h"
#include "level_fixture.h"

namespace level_test {
namespace {

TEST_F(LevelTest, APickupIsHeardInTheFrameItHappensAndNothingWithEffectsOff) {
  for (bool off : {false, true}) {
    audio->listen(true);
    // Both switches change together, since music left on would keep the silent round's peak above
    // zero.
    vt::SoundPlayer::setSoundOff(e(), off);
    vt::SoundPlayer::setMusicOff(e(), off);
    startAndSettle(6);
    e().runFrames(1);
    // The level may already be sounding, so the coin has to add more than 0.05 to this frame's
    // peak.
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

}  // namespace
}  // namespace level_test
