/*
 * Plays named clips on two sources, one for effects and one for music, from a single object that
 * outlives scene changes.
 */
#include "game/menus/SoundManager.h"

#include <sstream>

#include "engine/scene/engine.h"

SoundManager* SoundManager::instance = nullptr;

void SoundManager::awake() {
  engine().dontDestroyOnLoad(gameObject());
  if (!instance) {
    instance = this;
  } else if (instance != this) {
    engine().destroy(gameObject());
  }
}

void SoundManager::onDestroy() {
  // A duplicate destroyed by awake also comes through here and must not clear the first one's
  // pointer.
  if (instance == this) instance = nullptr;
}

namespace {
void playOn(vt::AudioSource* source, const std::string& clip) {
  if (!source) return;
  source->clip = clip;
  source->play();
}
}  // namespace

void SoundManager::Play(const std::string& clip) { playOn(EffectsSource.get(), clip); }

void SoundManager::PlayMusic(const std::string& clip) { playOn(MusicSource.get(), clip); }

void SoundManager::RandomSoundEffect(const std::vector<std::string>& clips) {
  vt::AudioSource* source = EffectsSource.get();
  // An empty list has to stop here, as size() - 1 would wrap round to a huge upper bound.
  if (clips.empty() || !source) return;
  std::uniform_int_distribution<size_t> pick(0, clips.size() - 1);
  const std::string& clip = clips[pick(random_)];
  // The distribution needs its lower bound first, so swapped range fields still work.
  std::uniform_real_distribution<float> pitch(std::min(LowPitchRange, HighPitchRange), std::max(LowPitchRange, HighPitchRange));
  source->pitch = pitch(random_);
  playOn(source, clip);
}

void SoundManager::RandomSoundEffectList(const std::string& clips) {
  std::vector<std::string> names;
  std::stringstream in(clips);
  // Empty names are dropped: "a,,b" gives two clips.
  for (std::string name; std::getline(in, name, ',');)
    if (!name.empty()) names.push_back(name);
  RandomSoundEffect(names);
}
