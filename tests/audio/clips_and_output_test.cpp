/*
 * Checks sound from file to output: clips that fail to load, the decoding of the game's own
 * sounds, length-only clips for a silent run, the WAV recording and the audio source component.
 * The tests share the fixture's engine and in-memory clips, and some replace its audio system with
 * one using other options. Steady clips make levels predictable, so expected peaks and samples
 * follow from simple arithmetic.
 */
#include <filesystem>
#include <fstream>

#include "audio_fixture.h"
#include "engine/audio/audio_source.h"

namespace audio_test {
namespace {

TEST_F(AudioTest, AMissingOrBrokenSoundIsLoggedOnceAndPlaysNothing) {
  const std::string folder = dataDir + "/sounds";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/broken.ogg") << "this is not an Ogg Vorbis file";
  // The old system has to go first: assignment alone would free it only after the new one had been
  // installed on the same engine.
  audio.reset();
  audio = vt::installAudio(e(), vt::AudioOptions{folder, nullptr, ""});
  // The third name reaches the broken file by a path instead of a plain name, and must be refused
  // too.
  for (const char* name : {"missing", "broken", "../sounds/broken"}) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(vt::SoundPlayer::play(e(), name, false)) << name;
      EXPECT_FALSE(vt::SoundPlayer::play(e(), name, true)) << name;
    }
    // Six attempts per name, three of them with the other flag, leave one log line. The quotes in
    // the searched text keep "broken" from matching the line for "../sounds/broken".
    EXPECT_EQ(e().log().count(std::string("sound \"") + name + "\" plays nothing"), 1u) << name;
  }
  e().runFrames(2);  // and the game goes on
}

TEST_F(AudioTest, EveryCommittedSoundDecodes) {
  vt::ClipLibrary library(vt::defaultSoundFolder());
  for (const auto& entry : std::filesystem::directory_iterator(vt::defaultSoundFolder())) {
    if (entry.path().extension() != ".ogg") continue;
    const std::string name = entry.path().stem().string();
    vt::ClipPtr clip = library.get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->sampleRate, vt::Mixer::kRate) << name;
    // More than a fiftieth of a second, so a file that decodes to next to nothing fails.
    EXPECT_GT(clip->frames, vt::Mixer::kRate / 50) << name;
  }
  EXPECT_TRUE(library.get("menu_music")->streamed()) << "music is decoded as it plays";
}

// A run nobody hears decodes no sound: its clips know their length from the files' Ogg pages, the
// same length the decoder finds, so a voice still lasts as long; when someone starts to listen,
// the clips are decoded at their next use.
TEST_F(AudioTest, NobodyListeningDecodesNothingButEverySoundKeepsItsLength) {
  vt::ClipLibrary decoded(vt::defaultSoundFolder());
  vt::ClipLibrary unheard(vt::defaultSoundFolder());
  // Set before the first get, because a clip is decoded or merely measured when it is fetched.
  unheard.setHeard(false);
  for (const auto& entry : std::filesystem::directory_iterator(vt::defaultSoundFolder())) {
    if (entry.path().extension() != ".ogg") continue;
    const std::string name = entry.path().stem().string();
    vt::ClipPtr full = decoded.get(name), length = unheard.get(name);
    ASSERT_TRUE(full && length) << name;
    EXPECT_TRUE(length->lengthOnly && length->pcm.empty() && length->encoded.empty()) << name;
    EXPECT_EQ(length->frames, full->frames) << name;
    EXPECT_EQ(length->channels, full->channels) << name;
    EXPECT_EQ(length->sampleRate, full->sampleRate) << name;
  }
  std::string error;
  // Neither plain junk nor a lone "OggS" page marker without the rest of its header may yield a
  // length.
  EXPECT_FALSE(vt::readClipLength("junk", std::vector<unsigned char>(100, 'x'), error));
  EXPECT_FALSE(vt::readClipLength("short", {'O', 'g', 'g', 'S'}, error));

  // A voice of a length-only clip plays out in silence, as long as the decoded one.
  vt::Mixer mixer;
  const vt::ClipPtr clip = unheard.get("click");
  const vt::VoiceHandle voice = mixer.play(clip, vt::VoiceParams{});
  ASSERT_TRUE(mixer.playing(voice));
  std::vector<float> out(static_cast<size_t>(clip->frames) * vt::Mixer::kChannels);
  // Stops one frame short of the end, so the voice must still be playing; the two frames mixed
  // below run past the end and finish it.
  mixer.mix(out.data(), static_cast<int>(clip->frames) - 1);
  EXPECT_TRUE(mixer.playing(voice));
  for (float v : out) ASSERT_EQ(v, 0.0f);
  mixer.mix(out.data(), 2);
  EXPECT_FALSE(mixer.playing(voice));

  // The same name fetched again must now come back decoded, so the earlier length-only clip may
  // not be handed out again.
  unheard.setHeard(true);
  EXPECT_FALSE(unheard.get("click")->lengthOnly);
}

TEST_F(AudioTest, TheMixIsWrittenToAWavFileFrameByFrame) {
  const std::string path = dataDir + "/out.wav";
  audio.reset();
  audio = vt::installAudio(e(), vt::AudioOptions{"", nullptr, path});
  // The clips added by the fixture belonged to the system just replaced, so this one needs its
  // own.
  audio->clips().add(steadyClip("fx_a", 0.5));
  e().runFrames(30);
  vt::SoundPlayer::play(e(), "fx_a", false);
  e().runFrames(30);
  audio.reset();  // completes the file
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  // A 44-byte header, then 60 engine frames of 735 samples (44100 / 60), each 4 bytes for two
  // 16-bit channels: 176,444 bytes in all.
  ASSERT_EQ(b.size(), 44u + 60 * 735 * 4) << "one second of 44.1 kHz stereo, 16 bit";
  // WAV numbers are little-endian. The top byte is made unsigned before its shift by 24, which
  // could overflow an int.
  auto u32 = [&](size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24; };
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // Byte 24 of the header holds the sample rate and byte 40 the size of the sample data.
  EXPECT_EQ(u32(24), 44100u);
  EXPECT_EQ(u32(40), 60u * 735 * 4);
  auto sample = [&](size_t frame) { return static_cast<int16_t>(b[44 + 4 * frame] | b[45 + 4 * frame] << 8); };
  EXPECT_EQ(sample(30 * 735 - 1), 0) << "silent before the effect";
  // The clip's level is 0.5 * 32767, cut to 16383; the tolerance of 2 allows for rounding on the
  // way through the float mix.
  EXPECT_NEAR(sample(30 * 735), 16383, 2) << "heard from the frame it was played in";
}

TEST_F(AudioTest, AnAudioSourcePlaysWhileItsObjectIsShownAndFollowsItsVolume) {
  vt::SceneObject& holder = e().createObject("holder");
  auto& source = holder.addComponent<vt::AudioSource>();
  source.clip = "fx_a";
  source.loop = true;
  source.play();
  e().runFrames(1);
  EXPECT_NEAR(framePeak(), 0.5f, 1e-3);
  source.volume = 0.5f;
  // The peak read is that of the second frame, one that starts after the new volume has already
  // been through a mix.
  e().runFrames(2);
  EXPECT_NEAR(framePeak(), 0.25f, 1e-3);
  holder.setActive(false);
  e().runFrames(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(framePeak(), 0.0f);
  // Set while the object is hidden, so the start can only come from showing it again; play() is
  // not called a second time.
  source.playOnAwake = true;
  holder.setActive(true);  // shown again: it starts by itself
  e().runFrames(1);
  EXPECT_TRUE(source.isPlaying());
  source.setEnabled(false);
  // No frame runs in between: disabling the source stops it at once.
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace audio_test
