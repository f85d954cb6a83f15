/*
 * Builds one DriveCommand per frame from the key, gamepad and touch state. PlayerControls::read
 * checks the gate first, then reads each source and merges them. Steering from keys stays apart
 * from stick steering until the end, because only the digital request goes through
 * DigitalSteering, whose value carries over from frame to frame.
 */
#include "engine/vehicle/player_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"

namespace vt {

namespace {

constexpr float kStickDeadZone = 0.12f;

// Rescales what lies beyond the zone so the output starts at 0 at its edge instead of jumping, and
// still reaches 1 at full travel: with a zone of 0.12, an input of 0.56 gives 0.44 / 0.88 = 0.5.
// The zone must stay below 1.
float deadZone(float v, float zone) {
  float a = std::abs(v);
  if (a <= zone) return 0;
  return std::copysign((a - zone) / (1.0f - zone), v);
}

}  // namespace

DriveCommand readKeyboard(Engine& engine) {
  Input& in = engine.input();
  DriveCommand c;
  c.throttle = in.getKey("up") || in.getKey("w") ? 1.0f : 0.0f;
  c.brake = in.getKey("down") || in.getKey("s") ? 1.0f : 0.0f;
  float right = in.getKey("right") || in.getKey("d") ? 1.0f : 0.0f;
  float left = in.getKey("left") || in.getKey("a") ? 1.0f : 0.0f;
  // Both directions held cancel out to 0.
  c.steer = right - left;
  c.handbrake = in.getKey("space");
  return c;
}

DriveCommand readGamepad(const GamepadState& pad) {
  DriveCommand c;
  if (!pad.connected) return c;
  c.steer = deadZone(std::clamp(pad.leftX, -1.0f, 1.0f), kStickDeadZone);
  c.throttle = deadZone(std::clamp(pad.rightTrigger, 0.0f, 1.0f), 0.05f);
  c.brake = deadZone(std::clamp(pad.leftTrigger, 0.0f, 1.0f), 0.05f);
  c.handbrake = pad.handbrake;
  return c;
}

DriveCommand merge(const DriveCommand& a, const DriveCommand& b) {
  DriveCommand c;
  c.throttle = std::max(a.throttle, b.throttle);
  c.brake = std::max(a.brake, b.brake);
  // Steering is signed, so magnitudes are compared; on a tie the first argument wins.
  c.steer = std::abs(a.steer) >= std::abs(b.steer) ? a.steer : b.steer;
  c.handbrake = a.handbrake || b.handbrake;
  return c;
}

bool playerControlsOpen(Engine& engine) {
  const TouchDriveInput* touch = engine.service<TouchDriveInput>();
  return !touch || touch->drivable();
}

// 1 up to 20 km/h, then falling: at 100 km/h, 80 over, it is 20 / 100 = 0.2. Reversing counts the
// same.
float DigitalSteering::lockAt(float speedKmh) {
  const float over = std::max(0.0f, std::abs(speedKmh) - kFullLockBelowKmh);
  return kFullLockBelowKmh / (kFullLockBelowKmh + over);
}

float DigitalSteering::step(float request, float speedKmh, float dt) {
  const float target = request * lockAt(speedKmh);
  // Towards the centre (or through it) at the return rate, away from it at the ramp-up rate.
  const bool easingIn = target != 0 && std::signbit(target) == std::signbit(value_) && std::abs(target) > std::abs(value_);
  // Zero has a positive sign bit, so a left request from the centre would fail the sign test
  // above; the check for 0 gives it the ramp-up rate too.
  const float rate = easingIn || value_ == 0 ? 1.0f / kRampUpSeconds : 1.0f / kReturnSeconds;
  const float d = target - value_;
  const float most = rate * std::max(dt, 0.0f);
  // Landing on the target when it is within reach prevents overshoot. A dt of 0.035 s allows 0.1
  // when ramping up and 0.175 when returning.
  value_ = std::abs(d) <= most ? target : value_ + std::copysign(most, d);
  return value_;
}

DriveCommand PlayerControls::read(Engine& engine, float speedKmh, float dt) {
  TouchDriveInput* touch = engine.service<TouchDriveInput>();
  if (!playerControlsOpen(engine)) {
    // Steering held when the gate closed must not linger: it starts from the centre once the gate
    // opens.
    digital_.reset();
    return {};
  }
  const DriveCommand keys = readKeyboard(engine);
  DriveCommand pad;
  if (const GamepadState* state = engine.service<GamepadState>()) pad = readGamepad(*state);
  const auto drives = [](const DriveCommand& c) { return c.throttle > 0 || c.brake > 0 || c.steer != 0 || c.handbrake; };
  // Keys or a gamepad at work: the touch controls stop covering the corners of the road.
  if (touch && (drives(keys) || drives(pad))) touch->putAway();

  DriveCommand touched = touch ? touch->command() : DriveCommand{};
  float digitalRequest = keys.steer;
  if (touch && touch->digitalSteering()) {
    if (std::abs(touched.steer) > std::abs(digitalRequest)) digitalRequest = touched.steer;
    // Cleared so the raw touch request cannot bypass the easing as analog steering below.
    touched.steer = 0;
  }
  DriveCommand c = merge(merge(keys, pad), touched);
  const float analog = std::abs(pad.steer) >= std::abs(touched.steer) ? pad.steer : touched.steer;
  const float eased = digital_.step(digitalRequest, speedKmh, dt);
  // Replaces the steering merge picked, which used the uneased keys. With a key just pressed
  // (eased 0.1) and the stick at 0.4, the stick steers until the eased value catches up.
  c.steer = std::abs(eased) >= std::abs(analog) ? eased : analog;
  return c;
}

}  // namespace vt
