#pragma once
// The car's engine and tyres: a looping engine clip whose pitch and volume follow the car's
// speed through five gears and its throttle, a tyre squeal that rises while the car slides
// sideways on the ground (or skids on the handbrake), a whoosh when it flies off a jump and a
// thud when it lands. It sits on the car's sound holder ("All
// Audio Sources"), below the car's vehicle controller; hiding the holder silences both, which is
// how the game mutes the car when the player switched sound off.
#include <string>

#include "engine/audio/mixer.h"
#include "engine/scene/behaviour.h"

namespace vt {

class AudioSystem;
class VehicleController;

class VehicleSound : public Behaviour {
  VT_BEHAVIOUR(VehicleSound)

 public:
  std::string engineClip = "engine_loop";
  std::string skidClip = "tyre_squeal";
  std::string jumpClip = "jump_whoosh";
  std::string landingClip = "landing";
  float topSpeed = 180;  // km/h at the top of the last gear
  float volume = 0.6f;

  static void bind(Bindings<VehicleSound>& b) {
    b.field("engineClip", &VehicleSound::engineClip)
        .field("skidClip", &VehicleSound::skidClip)
        .field("jumpClip", &VehicleSound::jumpClip)
        .field("landingClip", &VehicleSound::landingClip)
        .field("topSpeed", &VehicleSound::topSpeed)
        .field("volume", &VehicleSound::volume);
  }

  // How far the engine revs (0 idle .. 1 the top of a gear) and how hard the tyres slide (0..1),
  // smoothed; exposed for tests and the debug overlay.
  float revs() const { return revs_; }
  float slide() const { return slide_; }
  float enginePitch() const { return pitch_; }  // 0 while the engine is silent
  bool skidding() const { return static_cast<bool>(skid_); }

  void onDisable() override;
  void onDestroy() override;
  void update() override;

 private:
  void silence();
  void flight(AudioSystem& audio, const VehicleController& car, float kmh, float dt);

  VoiceHandle engine_;
  VoiceHandle skid_;
  float revs_ = 0;
  float slide_ = 0;
  float pitch_ = 0;
  float airborne_ = 0;  // seconds of game time with no wheel on the ground
  bool whooshed_ = false;
};

}  // namespace vt
