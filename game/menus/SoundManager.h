#pragma once
// The run's own effects and music player, apart from the sound player: two audio sources of its
// scene object, offered to the scenes' controls and events. It bypasses the sound player and its
// switches. The first one of the run stays for the whole run; a later one destroys its own
// object.
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_object.h"

class SoundManager : public vt::Behaviour {
  VT_BEHAVIOUR(SoundManager)

 public:
  vt::BehaviourRef<vt::AudioSource> EffectsSource;
  vt::BehaviourRef<vt::AudioSource> MusicSource;
  float LowPitchRange = 0.95f;
  float HighPitchRange = 1.05f;
  static SoundManager* instance;

  static void bind(vt::Bindings<SoundManager>& b) {
    b.field("EffectsSource", &SoundManager::EffectsSource)
        .field("MusicSource", &SoundManager::MusicSource)
        .field("LowPitchRange", &SoundManager::LowPitchRange)
        .field("HighPitchRange", &SoundManager::HighPitchRange)
        .method("Play", &SoundManager::Play)
        .method("PlayMusic", &SoundManager::PlayMusic)
        .method("RandomSoundEffect", &SoundManager::RandomSoundEffectList);
  }

  void Play(const std::string& clip);
  void PlayMusic(const std::string& clip);
  // One clip of `clips`, each as likely, at a pitch between the two ranges.
  void RandomSoundEffect(const std::vector<std::string>& clips);
  // The same for a button or script: the clips' names separated by commas.
  void RandomSoundEffectList(const std::string& clips);

  // Chance is seeded per object, so a test can fix it.
  void seed(uint32_t s) { random_.seed(s); }

  void awake() override;
  void onDestroy() override;

 private:
  std::mt19937 random_{std::random_device{}()};
};
