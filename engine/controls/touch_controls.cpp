/*
 * Turns finger touches, wheel rotation and tilt into a DriveCommand. A touch is tied to the zone
 * it went down on, and command reads the zones held at that moment, so no pedal state is stored
 * apart from touches_. layout works out the zones afresh from the steering mode on each call, and
 * hit testing, the wheel angle and drivable all use it. awake publishes the object as the
 * TouchDriveInput service and adds its surface, which onDestroy takes back.
 */
#include "engine/controls/touch_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/ui/touch_overlay.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "engine/controls/touch_controls_surface.h"

namespace vt {

namespace {

constexpr float kWheelReturnDegreesPerSecond = 540;
constexpr float kWheelSize = 264;
constexpr float kPedalWidth = 136, kGasHeight = 232, kBrakeHeight = 192, kHandbrakeHeight = 88;
constexpr float kArrowWidth = 152, kArrowHeight = 176;
constexpr float kSwitchWidth = 120, kSwitchHeight = 80;

}  // namespace

void TouchDrivingControls::setMode(SteeringMode m) {
  mode_ = m;
  // The zones differ between modes, so touches from the old one are dropped. A finger resting on
  // the gas has to go down again.
  releaseAll();
}

void TouchDrivingControls::switchSteering() {
  // Cycles 0, 1, 2 and back to 0, which relies on SteeringMode having exactly these values, as
  // start does.
  int next = (static_cast<int>(mode_) + 1) % 3;
  engine().prefs().setInt(kSteeringKey, next);
  setMode(static_cast<SteeringMode>(next));
}

void TouchDrivingControls::start() {
  int stored = engine().prefs().getInt(kSteeringKey, 0);
  // A value from an older or damaged store falls back to the arrows.
  setMode(stored >= 0 && stored <= 2 ? static_cast<SteeringMode>(stored) : SteeringMode::Arrows);
}

// The service stays published while the controls are hidden: hidden controls close the gate for
// keys and gamepads too, rather than leaving them to drive on their own.
void TouchDrivingControls::awake() {
  engine().setService<TouchDriveInput>(this);
  surface_ = std::make_unique<TouchControlsSurface>(*this);
  engine().ownedService<ScreenOverlays>().addSurface(surface_.get());
}

void TouchDrivingControls::onEnable() { engine().setService<TouchDriveInput>(this); }

void TouchDrivingControls::onDisable() {
  releaseAll();
  // surface_ is null until awake has run.
  if (surface_) surface_->forgetTouches();
}

void TouchDrivingControls::onDestroy() {
  // Another instance may have published itself since, and its registration must not be cleared.
  if (engine().service<TouchDriveInput>() == this) engine().setService<TouchDriveInput>(nullptr);
  // The overlays were given a raw pointer, so it has to be taken out before surface_ is destroyed.
  if (surface_) engine().ownedService<ScreenOverlays>().removeSurface(surface_.get());
}

TouchDrivingControls::TouchDrivingControls() = default;
// Defined here because the unique_ptr in surface_ needs the complete TouchControlsSurface type to
// delete it.
TouchDrivingControls::~TouchDrivingControls() = default;

bool TouchDrivingControls::live() const {
  if (!isActiveAndEnabled()) return false;
  // Starts at the object itself and climbs to the root: one disabled canvas on the way is enough
  // to make the controls dead.
  for (const SceneObject* o = &gameObject(); o; o = o->parent())
    if (const Canvas* c = o->getComponent<Canvas>(); c && !c->enabled()) return false;
  return true;
}

bool TouchDrivingControls::drivable() const {
  if (!live()) return false;
  const UiSystem* ui = engine().service<UiSystem>();
  // Without a UI system nothing can cover the pedals.
  if (!ui) return true;
  const EdgePlacement placement = this->placement(ui->screenWidth(), ui->screenHeight());
  for (const Zone& z : layout()) {
    if (z.name != "Gas") continue;
    const ScreenRect r = placement.place({z.x, z.y, z.w, z.h, z.anchorX, z.anchorY});
    // The centre of the gas pedal stands for all the controls.
    return !ui->covered(r.centerX(), r.centerY());
  }
  return true;
}

EdgePlacement TouchDrivingControls::placement(int width, int height) const {
  const UiSystem* ui = engine().service<UiSystem>();
  return EdgePlacement(width, height, ui ? ui->reserved() : ScreenInsets{});
}

std::vector<TouchDrivingControls::Zone> TouchDrivingControls::layout() const {
  const float W = kReferenceWidth, H = kReferenceHeight, M = kSafeMargin;
  // x of a zone `inset` from the edge of its side (the corner is inset 0), as the left edge.
  auto fromSide = [&](bool right, float inset, float width) { return right ? W - M - inset - width : M + inset; };
  std::vector<Zone> zones;
  zones.push_back({"SteeringSwitch", W * 0.5f - kSwitchWidth / 2, M, kSwitchWidth, kSwitchHeight, 0.5f, 0});
  const bool right = pedalsOnRight();
  const float side = right ? 1.0f : 0.0f;
  const float inner = kPedalWidth + kGap;
  zones.push_back({"Gas", fromSide(right, 0, kPedalWidth), H - M - kGasHeight, kPedalWidth, kGasHeight, side, 1});
  zones.push_back({"Brake", fromSide(right, inner, kPedalWidth), H - M - kBrakeHeight, kPedalWidth, kBrakeHeight, side, 1});
  // Sits directly above the brake, with kGap between them.
  zones.push_back({"Handbrake", fromSide(right, inner, kPedalWidth), H - M - kBrakeHeight - kGap - kHandbrakeHeight,
                   kPedalWidth, kHandbrakeHeight, side, 1});
  const float steerSide = right ? 0.0f : 1.0f;
  switch (mode_) {
    case SteeringMode::Arrows:
      // Left has to stay to the left of Right on both sides of the screen. Insets count from the
      // outer edge, so when steering is on the right, Left takes the larger one.
      zones.push_back({"Left", fromSide(!right, right ? 0 : kArrowWidth + kGap, kArrowWidth), H - M - kArrowHeight,
                       kArrowWidth, kArrowHeight, steerSide, 1});
      zones.push_back({"Right", fromSide(!right, right ? kArrowWidth + kGap : 0, kArrowWidth), H - M - kArrowHeight,
                       kArrowWidth, kArrowHeight, steerSide, 1});
      break;
    case SteeringMode::Tilt:
      break;
    case SteeringMode::Wheel:
      zones.push_back({"Wheel", fromSide(!right, 8, kWheelSize), H - M - 8 - kWheelSize, kWheelSize, kWheelSize,
                       steerSide, 1});
      break;
  }
  return zones;
}

std::optional<TouchDrivingControls::Zone> TouchDrivingControls::zoneAt(float x, float y) const {
  for (const Zone& z : layout())
    if (z.contains(x, y)) return z;
  return std::nullopt;
}

// Degrees clockwise from straight up, with y growing downwards: a point right of the centre gives
// 90, one to the left -90. Without a wheel in the layout the result is 0.
float TouchDrivingControls::angleAroundWheel(float x, float y) const {
  for (const Zone& z : layout())
    if (z.name == "Wheel") return std::atan2(x - (z.x + z.w * 0.5f), -(y - (z.y + z.h * 0.5f))) * kRadToDeg;
  return 0;
}

void TouchDrivingControls::touchDown(int finger, float x, float y) {
  if (!live()) return;
  bringBack();
  std::optional<Zone> z = zoneAt(x, y);
  if (!z) return;
  if (z->name == "SteeringSwitch") {
    switchSteering();
    // The switch acts on the press and is not kept as a touch; switchSteering has just cleared the
    // others.
    return;
  }
  Touch t{z->name, x, y, 0};
  if (t.zone == "Wheel") t.lastAngle = angleAroundWheel(x, y);
  touches_[finger] = t;
}

// The zone is not looked up again, so a finger that slides off a pedal keeps holding it until it
// lifts.
void TouchDrivingControls::touchMove(int finger, float x, float y) {
  auto it = touches_.find(finger);
  if (it == touches_.end()) return;
  Touch& t = it->second;
  t.x = x;
  t.y = y;
  if (t.zone == "Wheel") {
    float a = angleAroundWheel(x, y);
    float delta = a - t.lastAngle;
    // Crossing the bottom of the wheel wraps the angle; take the short way round.
    if (delta > 180) delta -= 360;
    // From 170 to -170 the raw difference is -340, which becomes a turn of 20.
    if (delta < -180) delta += 360;
    t.lastAngle = a;
    // Adding up differences lets the wheel be grabbed anywhere without jumping.
    wheelDegrees_ = std::clamp(wheelDegrees_ + delta, -kWheelMaxDegrees, kWheelMaxDegrees);
  }
}

void TouchDrivingControls::touchUp(int finger) { touches_.erase(finger); }

void TouchDrivingControls::releaseAll() {
  touches_.clear();
  wheelDegrees_ = 0;
}

bool TouchDrivingControls::held(const std::string& zone) const {
  for (const auto& [finger, t] : touches_)
    if (t.zone == zone) return true;
  return false;
}

void TouchDrivingControls::update() {
  // A released wheel springs back to the centre.
  if (mode_ == SteeringMode::Wheel && !held("Wheel")) {
    // Unscaled time keeps the spring independent of the game's time scale.
    float step = kWheelReturnDegreesPerSecond * static_cast<float>(engine().time().unscaledDeltaTime());
    // Within one step of the centre it snaps to 0 instead of overshooting. For a frame of 0.02 s
    // the step is 10.8 degrees: 30 becomes 19.2, and 5 becomes 0.
    wheelDegrees_ = std::abs(wheelDegrees_) <= step ? 0 : wheelDegrees_ - std::copysign(step, wheelDegrees_);
  }
}

DriveCommand TouchDrivingControls::command() const {
  DriveCommand c;
  c.throttle = held("Gas") ? 1.0f : 0.0f;
  c.brake = held("Brake") ? 1.0f : 0.0f;
  c.handbrake = held("Handbrake");
  switch (mode_) {
    case SteeringMode::Arrows:
      // Holding both arrows cancels out to 0.
      c.steer = (held("Right") ? 1.0f : 0.0f) - (held("Left") ? 1.0f : 0.0f);
      break;
    case SteeringMode::Tilt: {
      float t = std::clamp(tilt, -1.0f, 1.0f);
      float a = std::abs(t);
      // Rescaled so that steering starts from 0 at the edge of the dead zone, without a jump, and
      // still reaches 1 at full tilt.
      c.steer = a <= kTiltDeadZone ? 0 : std::copysign((a - kTiltDeadZone) / (1 - kTiltDeadZone), t);
      break;
    }
    case SteeringMode::Wheel:
      // touchMove clamps the angle, so this stays within -1 to 1.
      c.steer = wheelDegrees_ / kWheelMaxDegrees;
      break;
  }
  return c;
}

}  // namespace vt
