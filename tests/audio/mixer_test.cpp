#include <fstream>

#include "audio_fixture.h"
#include "engine/audio/mixer.h"

namespace audio_test {
namespace {

constexpr int kFrame = vt::Mixer::kRate / 60;  // 735 sample frames per game frame

std::vector<float> mixFrames(vt::Mixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  m.mix(out.data(), frames);
  return out;
}

TEST(Mixer, VolumePitchLoopAndDelayShapeWhatIsHeard) {
  struct Case {
    const char* what;
    vt::VoiceParams params;
    float level;          // expected sample level while it sounds
    int silentFrames;     // frames of a pending delay
    int audibleFrames;    // how long it sounds before it ends (-1: forever)
  };
  const vt::ClipPtr clip = steadyClip("c", 0.1, 0.5f);  // 4410 frames
  const Case cases[] = {
      {"plain", {}, 0.5f, 0, 4410},
      {"half volume", {0.5f, 1, false, 0, vt::VoiceGroup::Effect}, 0.25f, 0, 4410},
      {"double pitch ends twice as soon", {1, 2, false, 0, vt::VoiceGroup::Effect}, 0.5f, 0, 2205},
      {"looped", {1, 1, true, 0, vt::VoiceGroup::Effect}, 0.5f, 0, -1},
      {"delayed by 50 ms", {1, 1, false, 0.05, vt::VoiceGroup::Effect}, 0.5f, 2205, 4410},
  };
  for (const Case& c : cases) {
    vt::Mixer m;
    const vt::VoiceHandle h = m.play(clip, c.params);
    const std::vector<float> out = mixFrames(m, 20000);
    int firstLoud = -1, loud = 0;
    for (int i = 0; i < 20000; ++i) {
      if (out[2 * i] > 0.01f) {
        if (firstLoud < 0) firstLoud = i;
        ++loud;
        EXPECT_NEAR(out[2 * i], c.level, 1e-3) << c.what << " at " << i;
        EXPECT_EQ(out[2 * i], out[2 * i + 1]) << c.what << ": mono plays on both sides";
      }
    }
    EXPECT_EQ(firstLoud, c.silentFrames) << c.what;
    if (c.audibleFrames < 0) {
      EXPECT_EQ(loud, 20000) << c.what;
      EXPECT_TRUE(m.playing(h)) << c.what;
    } else {
      EXPECT_NEAR(loud, c.audibleFrames, 1) << c.what;
      EXPECT_FALSE(m.playing(h)) << c.what;
    }
  }
}

TEST(Mixer, GlobalVolumeScalesEverythingAndZeroSilences) {
  for (float master : {1.0f, 0.5f, 0.0f}) {
    vt::Mixer m;
    m.setMasterVolume(master);
    m.play(steadyClip("a", 1, 0.2f), {});
    m.play(steadyClip("b", 1, 0.3f), {1, 1, false, 0, vt::VoiceGroup::Music});
    EXPECT_NEAR(peak(mixFrames(m, kFrame)), 0.5f * master, 1e-3) << master;
  }
}

TEST(Mixer, AdvancingWithoutSamplesKeepsTheSameTimingAsMixing) {
  // Headless runs with nobody listening only advance the voices; sounds must still end when
  // they would have been heard to end.
  const vt::ClipPtr clip = steadyClip("c", 0.3);
  vt::Mixer mixed, advanced;
  const vt::VoiceParams p{1, 1.3f, false, 0.1, vt::VoiceGroup::Effect};
  const vt::VoiceHandle a = mixed.play(clip, p), b = advanced.play(clip, p);
  for (int frame = 0; frame < 40; ++frame) {
    mixFrames(mixed, kFrame);
    advanced.advance(kFrame);
    ASSERT_EQ(mixed.playing(a), advanced.playing(b)) << "frame " << frame;
  }
}

TEST(Mixer, AFullMixerMakesRoomByDroppingTheOldestEffectNeverTheMusic) {
  vt::Mixer m(3);
  const vt::VoiceHandle music = m.play(steadyClip("m", 5), {1, 1, true, 0, vt::VoiceGroup::Music});
  const vt::VoiceHandle first = m.play(steadyClip("a", 5), {});
  const vt::VoiceHandle second = m.play(steadyClip("b", 5), {});
  const vt::VoiceHandle third = m.play(steadyClip("c", 5), {});
  EXPECT_TRUE(m.playing(music));
  EXPECT_FALSE(m.playing(first));
  EXPECT_TRUE(m.playing(second));
  EXPECT_TRUE(m.playing(third));
  EXPECT_FALSE(m.play(nullptr, {})) << "no clip plays nothing";
}

TEST(Mixer, AStreamedClipSoundsTheSameAsTheDecodedOne) {
  // Music is decoded as it plays; the window the decoder reads through must give exactly the
  // samples the whole decoded file has, across chunk boundaries and around the loop.
  std::ifstream in(vt::defaultSoundFolder() + "/showroom_music.ogg", std::ios::binary);
  ASSERT_TRUE(in) << "the committed music is missing";
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  const vt::ClipPtr whole = vt::decodeClip("m", bytes, 1ll << 40, error);
  const vt::ClipPtr streamed = vt::decodeClip("m", bytes, 0, error);
  ASSERT_TRUE(whole && streamed) << error;
  ASSERT_TRUE(streamed->streamed());
  ASSERT_FALSE(whole->streamed());
  for (float pitch : {1.0f, 0.83f}) {
    vt::Mixer a, b;
    const vt::VoiceParams p{1, pitch, true, 0, vt::VoiceGroup::Music};
    a.play(whole, p);
    b.play(streamed, p);
    // Past the loop's end once: 20 s of music at this pitch or more.
    const int frames = static_cast<int>(whole->frames / pitch) + 3 * kFrame;
    for (int done = 0; done < frames; done += 4 * kFrame) {
      const std::vector<float> x = mixFrames(a, 4 * kFrame), y = mixFrames(b, 4 * kFrame);
      for (size_t i = 0; i < x.size(); ++i) ASSERT_NEAR(x[i], y[i], 1e-3) << "pitch " << pitch << ", sample " << done * 2 + i;
    }
  }
}

}  // namespace
}  // namespace audio_test
