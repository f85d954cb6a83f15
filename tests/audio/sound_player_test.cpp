/*
 * Drives the sound player through play, stop and switch calls, then checks its state and often the
 * peak of the frame just mixed, so that a sound reported as playing must also be heard. Play
 * returns a voice handle that tests false when nothing was started. The two switches live in the
 * preferences and outlast an engine, while voices and the remembered music go with it. A frame has
 * to run between a call and a peak check. The expected peaks rest on clip levels of 0.5 for the
 * effect and 0.25 for the tunes.
 */
#include "audio_fixture.h"

namespace audio_test {
namespace {

using vt::SoundPlayer;

TEST_F(AudioTest, AFreshInstallHasSoundAndMusicOnAndBothSwitchesSurviveARestart) {
  EXPECT_FALSE(SoundPlayer::soundOff(e()));
  EXPECT_FALSE(SoundPlayer::musicOff(e()));
  SoundPlayer::setSoundOff(e(), true);
  SoundPlayer::setMusicOff(e(), true);
  // A new engine over the same stored preferences acts as the restart, so the flags can only come
  // from what was saved.
  makeEngine();
  EXPECT_TRUE(SoundPlayer::soundOff(e()));
  EXPECT_TRUE(SoundPlayer::musicOff(e()));
  EXPECT_EQ(e().prefs().getString("AudionSetting_SoundOff"), "True");
}

TEST_F(AudioTest, WhatPlaysFollowsTheSwitches) {
  struct Case {
    const char* what;
    bool soundOff, musicOff, music;
    const char* clip;
    bool plays;
  };
  const Case cases[] = {
      {"an effect", false, false, false, "fx_a", true},
      {"no clip", false, false, false, "", false},
      {"no clip as music", false, false, true, "", false},
      {"an effect with effects off", true, false, false, "fx_a", false},
      {"music with effects off", true, false, true, "tune_a", true},
      {"music with music off", false, true, true, "tune_a", false},
      {"an effect with music off", false, true, false, "fx_a", true},
  };
  for (const Case& c : cases) {
    // The new engine drops the voices of the case before, which would add to the peak. The
    // switches do carry over, so both are written for each case, false as well as true.
    makeEngine();
    SoundPlayer::setSoundOff(e(), c.soundOff);
    SoundPlayer::setMusicOff(e(), c.musicOff);
    const vt::VoiceHandle h = SoundPlayer::play(e(), c.clip, c.music);
    EXPECT_EQ(static_cast<bool>(h), c.plays) << c.what;
    e().runFrames(1);
    EXPECT_EQ(framePeak() > 0, c.plays) << c.what;
    if (c.music && !c.plays) {
      EXPECT_EQ(player().rememberedMusic(), "") << c.what << ": nothing is remembered";
    }
  }
}

TEST_F(AudioTest, OnlyOneRestartsTheClipWhereItPlaysInsteadOfAddingAChannel) {
  const vt::VoiceHandle first = SoundPlayer::play(e(), "fx_a", false);
  e().runFrames(20);  // a third of a second in
  const int voices = audio->mixer().voiceCount();
  EXPECT_EQ(SoundPlayer::play(e(), "fx_a", false, true), first);
  EXPECT_EQ(audio->mixer().voiceCount(), voices);
  // The clip is 30 frames long. Forty frames after the first play it would be over; restarted at
  // frame 20, it stands at 20 of 30.
  e().runFrames(20);
  EXPECT_TRUE(audio->mixer().playing(first)) << "restarted, so it still has a sixth of a second to go";
  // Without the flag the same clip plays a second time beside it.
  EXPECT_NE(SoundPlayer::play(e(), "fx_a", false), first);
  EXPECT_EQ(audio->mixer().voiceCount(), voices + 1);
  e().runFrames(1);
  // Two peaks of 0.5 add up to 1.0. The part above 0.9 is bent to 0.1 * tanh((1.0 - 0.9) / 0.1),
  // which gives about 0.976 in place of 1.0.
  EXPECT_NEAR(framePeak(), 0.9f + 0.1f * std::tanh(1.0f), 1e-3) << "two at once, under the limiter's knee";
}

TEST_F(AudioTest, AnEffectWaitsForItsDelay) {
  SoundPlayer::play(e(), "fx_a", false, false, 0.5);
  // Half a second is 30 frames, so frame 29 is still silent and by frame 31 the clip is heard.
  e().runFrames(29);
  EXPECT_EQ(framePeak(), 0.0f);
  e().runFrames(2);
  EXPECT_GT(framePeak(), 0.0f);
}

TEST_F(AudioTest, NewMusicReplacesTheOldOnTheOneMusicChannel) {
  SoundPlayer::play(e(), "tune_a", true);
  SoundPlayer::play(e(), "tune_b", true);
  e().runFrames(1);
  EXPECT_NEAR(framePeak(), 0.25f * SoundPlayer::kMusicVolume, 1e-3) << "one music at a time";
  EXPECT_EQ(player().rememberedMusic(), "tune_b");
  e().runFrames(200);
  EXPECT_TRUE(player().musicPlaying()) << "music loops";
  SoundPlayer::stopMusic(e());
  e().runFrames(1);
  EXPECT_EQ(framePeak(), 0.0f);
}

TEST_F(AudioTest, MusicSwitchedOffAndOnAgainPlaysTheSameMusic) {
  SoundPlayer::play(e(), "tune_a", true);
  SoundPlayer::setMusicOff(e(), true);
  e().runFrames(1);
  EXPECT_EQ(framePeak(), 0.0f);
  SoundPlayer::setMusicOff(e(), false);
  e().runFrames(1);
  EXPECT_TRUE(player().musicPlaying());
  EXPECT_EQ(player().rememberedMusic(), "tune_a");
  // Writing the same value again changes nothing.
  const vt::VoiceHandle voice = player().musicVoice();
  SoundPlayer::setMusicOff(e(), false);
  EXPECT_EQ(player().musicVoice(), voice);
}

TEST_F(AudioTest, ASceneStartingWithMusicOffLeavesNothingToPlayWhenMusicIsSwitchedOn) {
  SoundPlayer::setMusicOff(e(), true);
  SoundPlayer::play(e(), "tune_a", true);
  // Unlike music cut off by the switch, a request refused while it was off is not remembered, so
  // there is no tune to bring back.
  SoundPlayer::setMusicOff(e(), false);
  e().runFrames(1);
  EXPECT_FALSE(player().musicPlaying());
  EXPECT_EQ(framePeak(), 0.0f);
}

TEST_F(AudioTest, ASoundSettingPlaysWithItsOwnFlags) {
  SoundPlayer::setSoundOff(e(), true);
  EXPECT_FALSE(SoundPlayer::play(e(), vt::SoundSetting{"fx_a", false, false}));
  EXPECT_TRUE(SoundPlayer::play(e(), vt::SoundSetting{"tune_a", false, true})) << "a music record ignores the effects switch";
  EXPECT_EQ(player().rememberedMusic(), "tune_a");
}

TEST_F(AudioTest, GlobalVolumeStepsScaleTheMix) {
  // The pages' steps: 0.5 by the ad policy, the revive and the garage; 0 while paused; 1 on resume.
  SoundPlayer::play(e(), "tune_a", true);
  // Going from 0 to 1 also shows that the tune keeps running while it is muted.
  for (float v : {0.5f, 0.0f, 1.0f, 0.5f}) {
    vt::setGlobalVolume(e(), v);
    e().runFrames(1);
    EXPECT_NEAR(framePeak(), 0.25f * SoundPlayer::kMusicVolume * v, 1e-3) << v;
    EXPECT_EQ(vt::globalVolume(e()), v);
  }
}

TEST(SoundPlayerWithoutAudio, SwitchesWorkAndPlayingIsANoOp) {
  // This engine has no audio attached. The preference still works, but the volume is not kept and
  // reads as 1.
  vt::Engine e;
  vt::SoundPlayer::setMusicOff(e, true);
  EXPECT_TRUE(vt::SoundPlayer::musicOff(e));
  EXPECT_FALSE(vt::SoundPlayer::play(e, "click", false));
  vt::setGlobalVolume(e, 0);
  EXPECT_EQ(vt::globalVolume(e), 1.0f);
}

}  // namespace
}  // namespace audio_test
