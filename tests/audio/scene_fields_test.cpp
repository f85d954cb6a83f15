// The sound fields a scene file sets: an audio source, and a page's sound record.
#include <fstream>

#include "audio_fixture.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_file.h"

namespace audio_test {
namespace {

// Writes small JSON scenes to disk, builds them with the engine's scene file loader and checks
// what reaches the components. Jingle exposes a bound sound field for the record cases, and the
// fixture registers it beside the audio components before a scene is built. The last test goes
// further and runs a frame to measure the sound produced.
class Jingle : public vt::Behaviour {
  VT_BEHAVIOUR(Jingle)
 public:
  vt::SoundSetting winAudio;
  static void bind(vt::Bindings<Jingle>& b) { b.field("winAudio", &Jingle::winAudio); }
};

class SoundFieldsTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    e().sceneFiles().setRoot(dataDir);
    vt::registerAudioComponents(e().sceneFiles().components());
    e().sceneFiles().components().add<Jingle>();
  }
  // Splices the component JSON into a single object. The temporary stream closes at the end of its
  // statement, so the text is on disk before the loader reads it.
  std::vector<vt::SceneObject*> build(const std::string& components) {
    std::ofstream(dataDir + "/s.json") << R"({"objects": [{"name": "O", "components": [)" + components + "]}]}";
    // Each call rewrites the same file name, so what was kept under it is dropped before building
    // again.
    e().sceneFiles().forget("s.json");
    return e().sceneFiles().build("s.json");
  }
};

TEST_F(SoundFieldsTest, ASoundRecordIsWrittenWholeOrAsABareClipName) {
  struct Case {
    const char* value;
    vt::SoundSetting expected;
  };
  // Flags left out come out false: the second record omits onlyOne, and the bare name sets
  // neither.
  const Case cases[] = {
      {R"({"clip": "win_jingle", "onlyOne": true, "music": false})", {"win_jingle", true, false}},
      {R"({"clip": "tune_a", "music": true})", {"tune_a", false, true}},
      {R"("fail_jingle")", {"fail_jingle", false, false}},
  };
  for (const Case& c : cases) {
    auto built = build(std::string(R"({"type": "Jingle", "winAudio": )") + c.value + "}");
    ASSERT_EQ(built.size(), 1u) << c.value;
    const vt::SoundSetting& s = built[0]->getComponent<Jingle>()->winAudio;
    EXPECT_EQ(s.clip, c.expected.clip) << c.value;
    EXPECT_EQ(s.onlyOne, c.expected.onlyOne) << c.value;
    EXPECT_EQ(s.music, c.expected.music) << c.value;
    e().destroy(*built[0]);
  }
  // A wrongly typed flag rejects the whole build, not just the field.
  EXPECT_TRUE(build(R"({"type": "Jingle", "winAudio": {"clip": "x", "music": "yes"}})").empty());
  EXPECT_TRUE(e().log().contains("music: expected true or false"));
}

TEST_F(SoundFieldsTest, AnAudioSourceFromAFilePlaysWhenShownAndKeepsQuietWithEffectsOff) {
  for (bool off : {false, true}) {
    vt::SoundPlayer::setSoundOff(e(), off);
    auto built = build(R"({"type": "AudioSource", "clip": "fx_a", "volume": 0.5, "playOnAwake": true, "soundEffect": true})");
    ASSERT_EQ(built.size(), 1u);
    e().runFrames(1);
    EXPECT_NEAR(framePeak(), off ? 0.0f : 0.25f, 1e-3) << off;
    e().destroy(*built[0]);
    e().runFrames(40);
  }
}

}  // namespace
}  // namespace audio_test
