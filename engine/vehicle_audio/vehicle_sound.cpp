#include "engine/vehicle_audio/vehicle_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/scene/scene_object.h"
#include "engine/physics/components.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vt {

namespace {

// Where each gear ends, as a share of the top speed; the engine climbs through a gear and drops
// back at the change, as a player expects to hear.
constexpr float kGearTops[] = {0.14f, 0.3f, 0.5f, 0.74f, 1.0f};

float gearRevs(float speedShare) {
  float low = 0;
  for (float top : kGearTops) {
    if (speedShare <= top) return (speedShare - low) / (top - low);
    low = top;
  }
  return 1;
}

float approach(float now, float target, float rate, float dt) { return now + (target - now) * std::min(1.0f, rate * dt); }

}  // namespace

void VehicleSound::update() {
  AudioSystem* audio = AudioSystem::of(engine());
  VehicleController* car = gameObject().getComponentInParent<VehicleController>();
  if (!audio || !car) return;
  Mixer& mixer = audio->mixer();
  // Real time: the engine keeps its voice through the jump's slow motion, only deeper.
  const float dt = static_cast<float>(engine().time().unscaledDeltaTime());
  const float timeScale = engine().time().timeScale();

  if (!car->engineRunning()) {
    silence();
    return;
  }
  const float kmh = std::fabs(car->speed());
  const DriveCommand command = car->command();
  const float push = std::max(command.throttle, kmh < 3 ? 0.0f : command.brake * 0.5f);
  const float target = std::clamp(gearRevs(std::min(1.0f, kmh / std::max(topSpeed, 1.0f))) * 0.8f + push * 0.2f, 0.0f, 1.0f);
  revs_ = approach(revs_, target, 10, dt);
  const float slowMotion = 0.55f + 0.45f * std::clamp(timeScale, 0.0f, 1.0f);
  const float pitch = pitch_ = (0.7f + 1.1f * revs_) * slowMotion;
  const float gain = volume * (0.35f + 0.35f * push + 0.3f * revs_);
  if (!mixer.playing(engine_))
    engine_ = mixer.play(audio->clips().get(engineClip), VoiceParams{gain, pitch, true, 0, VoiceGroup::Source});
  mixer.setPitch(engine_, pitch);
  mixer.setVolume(engine_, gain);

  flight(*audio, *car, kmh, static_cast<float>(engine().time().deltaTime()));

  float sliding = 0;
  if (car->wheelsOnGround() >= 2) {
    if (RigidBody* body = car->rigidBody()) {
      const float sideways = std::fabs(dot(body->velocity(), car->gameObject().transform().right()));
      sliding = std::clamp((sideways - 2.5f) / 5.0f, 0.0f, 1.0f);
    }
    if (command.handbrake && kmh > 15) sliding = std::max(sliding, 0.6f);
  }
  slide_ = approach(slide_, sliding, 12, dt);
  if (slide_ < 0.03f) {
    mixer.stop(skid_);
    skid_ = {};
    return;
  }
  const float skidGain = volume * 0.7f * slide_;
  const float skidPitch = (0.9f + 0.2f * slide_) * slowMotion;
  if (!mixer.playing(skid_))
    skid_ = mixer.play(audio->clips().get(skidClip), VoiceParams{skidGain, skidPitch, true, 0, VoiceGroup::Source});
  mixer.setVolume(skid_, skidGain);
  mixer.setPitch(skid_, skidPitch);
}

// Off a jump: a whoosh once the car has been in the air a moment at speed (not every bump), and
// a thud on landing that is louder the longer it flew.
void VehicleSound::flight(AudioSystem& audio, const VehicleController& car, float kmh, float dt) {
  constexpr float kWhooshAfter = 0.2f, kThudAfter = 0.35f;
  if (car.wheelsOnGround() == 0) {
    airborne_ += dt;
    if (!whooshed_ && airborne_ >= kWhooshAfter && kmh > 25) {
      whooshed_ = true;
      audio.mixer().play(audio.clips().get(jumpClip), VoiceParams{volume, 1, false, 0, VoiceGroup::Source});
    }
    return;
  }
  if (airborne_ >= kThudAfter) {
    const float hard = std::clamp(airborne_ / 1.5f, 0.4f, 1.0f);
    audio.mixer().play(audio.clips().get(landingClip), VoiceParams{volume * hard, 1, false, 0, VoiceGroup::Source});
  }
  airborne_ = 0;
  whooshed_ = false;
}

void VehicleSound::silence() {
  if (AudioSystem* audio = AudioSystem::of(engine())) {
    audio->mixer().stop(engine_);
    audio->mixer().stop(skid_);
  }
  engine_ = skid_ = {};
  revs_ = slide_ = pitch_ = airborne_ = 0;
  whooshed_ = false;
}

void VehicleSound::onDisable() { silence(); }
void VehicleSound::onDestroy() { silence(); }

}  // namespace vt
