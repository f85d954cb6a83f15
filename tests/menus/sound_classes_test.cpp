/*
 * Drives the click, music and SoundManager components through a test engine and judges them by the
 * peak of the mixed frame, the player's music state and the audio sources. The first fixture
 * builds its objects by hand, while the second registers the real game content and builds the same
 * pieces from their scene files. Both share the static SoundManager::instance, which outlives a
 * test's engine, so each fixture clears it on the way down. Sound and state are read after the
 * engine has run a frame, except where a call takes effect at once.
 */
#include <set>

#include "../audio/audio_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/widgets.h"
#include "game/menus/GUI_ButtonPlaySound.h"
#include "game/menus/GUI_MusicPlaySound.h"
#include "game/menus/SoundManager.h"
#include "game/scenes/GameContent.h"

namespace menus_test {
namespace {

class SoundClassesTest : public audio_test::AudioTest {
 protected:
  void TearDown() override {
    audio_test::AudioTest::TearDown();
    // Left set, the pointer would make the next test's first manager look like a later one, and
    // such a manager destroys its own object.
    SoundManager::instance = nullptr;
  }
  // Registration happens inside addComponent: the tests see SoundManager::instance set as soon as
  // this returns, without a frame. The two sources are assigned only after that.
  SoundManager& soundManager(const std::string& name) {
    vt::SceneObject& o = e().createObject(name);
    auto& effects = e().createObject("Effects", &o).addComponent<vt::AudioSource>();
    auto& music = e().createObject("Music", &o).addComponent<vt::AudioSource>();
    auto& m = o.addComponent<SoundManager>();
    m.EffectsSource = effects;
    m.MusicSource = music;
    return m;
  }
};

TEST_F(SoundClassesTest, AButtonClicksThroughTheSoundPlayerWhenPressed) {
  vt::SceneObject& o = e().createObject("PlayBtn");
  auto& button = o.addComponent<vt::Button>();
  o.addComponent<GUI_ButtonPlaySound>().audioClip = "fx_a";
  e().runFrames(1);
  EXPECT_EQ(framePeak(), 0.0f) << "silent until pressed";
  button.press();
  e().runFrames(1);
  // The press is heard in the very next frame, at half of full scale.
  EXPECT_NEAR(framePeak(), 0.5f, 1e-3);
  // With effects switched off a press is silent.
  e().runFrames(60);
  // The sixty frames just run let the first click die away, so its tail cannot be mistaken for a
  // second one.
  vt::SoundPlayer::setSoundOff(e(), true);
  button.press();
  e().runFrames(1);
  EXPECT_EQ(framePeak(), 0.0f);
}

TEST_F(SoundClassesTest, ASoundOnAnObjectWithoutAButtonPlaysNothingAndRaisesNothing) {
  vt::SceneObject& o = e().createObject("NotAButton");
  auto& sound = o.addComponent<GUI_ButtonPlaySound>();
  sound.audioClip = "fx_a";
  e().runFrames(2);
  // The component finds no button on its own object and leaves the reference empty; the two frames
  // show that it copes with that.
  EXPECT_FALSE(sound.button);
  EXPECT_EQ(framePeak(), 0.0f);
}

TEST_F(SoundClassesTest, EachSceneStartsItsOwnMusicUnlessMusicIsOff) {
  for (bool off : {false, true}) {
    // A new engine for each pass keeps the music remembered with the switch on from showing up in
    // the pass with it off.
    makeEngine();
    vt::SoundPlayer::setMusicOff(e(), off);
    e().createObject("Music").addComponent<GUI_MusicPlaySound>().audioClip = "tune_a";
    e().runFrames(1);
    EXPECT_EQ(player().musicPlaying(), !off);
    // With music off the clip is not even remembered, so the name stays empty.
    EXPECT_EQ(player().rememberedMusic(), off ? "" : "tune_a");
  }
  // The next scene's music replaces it.
  e().prefs().setString(vt::SoundPlayer::kMusicOffKey, "False");
  // The engine here is the one from the last pass, where music was off; that is why the stored
  // switch is first set back to "False" by hand.
  e().createObject("Music").addComponent<GUI_MusicPlaySound>().audioClip = "tune_b";
  e().runFrames(1);
  EXPECT_EQ(player().rememberedMusic(), "tune_b");
}

TEST_F(SoundClassesTest, TheFirstSoundManagerStaysAndALaterOneDestroysItsOwnObject) {
  SoundManager& first = soundManager("SoundManager");
  EXPECT_EQ(SoundManager::instance, &first);
  // The id is taken before the frame runs. A reference to the later manager would dangle once its
  // object is destroyed, whereas an id can still be looked up and gives null.
  const uint64_t secondObject = soundManager("SoundManager (later scene)").gameObject().id();
  e().runFrames(1);
  EXPECT_EQ(SoundManager::instance, &first);
  EXPECT_EQ(e().objectById(secondObject), nullptr);
  EXPECT_TRUE(first.gameObject().survivesSceneChange());
}

TEST_F(SoundClassesTest, TheSoundManagerPlaysOnItsOwnSourcesPastTheSwitches) {
  SoundManager& m = soundManager("SoundManager");
  // Both switches act on the shared sound player. The manager plays straight on its own two
  // sources, so they do not hold it back.
  vt::SoundPlayer::setSoundOff(e(), true);
  vt::SoundPlayer::setMusicOff(e(), true);
  m.Play("fx_a");
  m.PlayMusic("tune_a");
  EXPECT_TRUE(m.EffectsSource->isPlaying());
  EXPECT_TRUE(m.MusicSource->isPlaying());
  m.Play("fx_b");
  EXPECT_EQ(m.EffectsSource->clip, "fx_b") << "the new clip replaces what it played";
}

TEST_F(SoundClassesTest, ARandomEffectIsAnyOfItsClipsAtAPitchInRange) {
  SoundManager& m = soundManager("SoundManager");
  // A fixed seed makes the 200 picks repeatable. With three clips, the chance that an even pick
  // leaves one unheard is negligible.
  m.seed(5);
  std::set<std::string> heard;
  for (int i = 0; i < 200; ++i) {
    m.RandomSoundEffect({"fx_a", "fx_b", "tune_a"});
    heard.insert(m.EffectsSource->clip);
    ASSERT_GE(m.EffectsSource->pitch, m.LowPitchRange);
    ASSERT_LE(m.EffectsSource->pitch, m.HighPitchRange);
  }
  EXPECT_EQ(heard.size(), 3u) << "every clip of the array, the last one too";
  m.RandomSoundEffect({});  // nothing to pick: nothing happens
  m.RandomSoundEffectList("fx_b");
  // The empty array left the manager usable, and with a single name there is only one possible
  // pick.
  EXPECT_EQ(m.EffectsSource->clip, "fx_b");
}

}  // namespace
}  // namespace menus_test

namespace menus_test {
namespace {

class SoundContentTest : public audio_test::AudioTest {
 protected:
  void SetUp() override {
    audio_test::AudioTest::SetUp();
    game::registerGameContent(e());
  }
  void TearDown() override {
    audio_test::AudioTest::TearDown();
    SoundManager::instance = nullptr;
  }
};

TEST_F(SoundContentTest, EveryButtonOfTheGameClicksAndTheSoundManagerPrefabIsWired) {
  auto built = e().sceneFiles().build("ui/button.json");
  ASSERT_EQ(built.size(), 1u);
  e().runFrames(1);
  built[0]->getComponent<vt::Button>()->press();
  e().runFrames(1);
  // The bound is loose because only an audible click matters here, not its exact level.
  EXPECT_GT(framePeak(), 0.1f) << "the click is heard in the frame of the press";

  ASSERT_EQ(e().sceneFiles().build("sound_manager.json").size(), 1u);
  // Checked straight after the build: the prefab's manager registers itself without waiting for a
  // frame.
  ASSERT_NE(SoundManager::instance, nullptr);
  SoundManager::instance->Play("fx_a");
  EXPECT_TRUE(SoundManager::instance->EffectsSource->isPlaying());
}

}  // namespace
}  // namespace menus_test
