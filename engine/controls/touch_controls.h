#pragma once
// The touchscreen driving controls: their logic, not their drawing (the window draws the zones
// this class lays out). Three steering modes:
//   0 arrows          left and right buttons on the left, pedals on the right
//   1 tilt            the device's tilt steers (on desktop the window feeds the mouse or a
//                     gamepad stick instead); pedals on the right
//   2 steering wheel  a wheel turned by dragging; "steer_left" in `controlsFlag` puts it on the
//                     left and the pedals on the right, any other value the other way round
// The player's choice is kept in the preference store under "SteeringChange"; the switch button
// advances it 0 -> 1 -> 2 -> 0. Every layout has a neutral state: with no finger on a pedal the
// car coasts to a stop (a tilted phone steers, but never drives on its own), and the brake pedal
// is always there. Wherever the pedals sit, gas is the one in the corner and brake the one
// beside it, so a thumb that finds the corner by habit always finds gas.
//
// Every zone keeps to a named edge of the screen (its anchor), so the layout holds from 4:3 to
// 21:9: the pedals and the steering stay in the bottom corners, the switch at the top centre.
//
// The controls are live while their object is live and no canvas above them is switched off:
// the level's interface canvas stays off until the start countdown ends, and with it every
// player control, keyboard and gamepad included (see player_controls.h), and so does a page
// that lies over them. They are drawn while live unless keys or a gamepad are driving; the next
// touch brings them back.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/class_info.h"
#include "engine/ui/touch_overlay.h"
#include "engine/vehicle/drive_command.h"

namespace vt {

enum class SteeringMode { Arrows = 0, Tilt = 1, Wheel = 2 };

class TouchControlsSurface;

class TouchDrivingControls : public Behaviour, public TouchDriveInput {
  VT_BEHAVIOUR(TouchDrivingControls)

 public:
  static constexpr const char* kSteeringKey = "SteeringChange";
  static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;
  static constexpr float kWheelMaxDegrees = 120;  // full lock
  static constexpr float kTiltDeadZone = 0.08f;

  // The remote setting that places the steering wheel (the game copies "controlsflag" here).
  static constexpr const char* kDefaultControlsFlag = "arrows";
  std::string controlsFlag = kDefaultControlsFlag;
  // -1..1, written every frame by the window from the accelerometer or its desktop stand-in.
  float tilt = 0;

  struct Zone {
    std::string name;  // "Left", "Right", "Gas", "Brake", "Handbrake", "Wheel", "SteeringSwitch"
    float x, y, w, h;  // reference pixels, origin top left
    float anchorX = 0, anchorY = 1;  // the edge it keeps to: 0 left or top, 0.5 centre, 1 right or bottom
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
  };
  // Gaps from the screen's edges and between zones, in reference pixels.
  static constexpr float kSafeMargin = 24, kGap = 16;

  SteeringMode mode() const { return mode_; }
  void setMode(SteeringMode m);
  // The switch button: next mode, stored at once.
  void switchSteering();
  bool wheelOnLeft() const { return controlsFlag == "steer_left"; }
  // The side the pedals are on: right, except with the wheel on the right.
  bool pedalsOnRight() const { return mode_ != SteeringMode::Wheel || wheelOnLeft(); }
  std::vector<Zone> layout() const;
  // How the layout lands on a window of this size: clear of the space a banner reserves.
  EdgePlacement placement(int width, int height) const;

  // Live: the player may drive (see above). Drawn: live, and not put away for keys or a gamepad.
  bool live() const;
  // Live, and no page lies over the gas pedal: a finger on it would reach it. Keys and the
  // gamepad drive only then, so they wait behind the same pages a finger does.
  bool drivable() const override;
  bool drawn() const { return live() && !putAway_; }
  // Keys or a gamepad drive: the controls stop covering the corners until the next touch.
  void putAway() override { putAway_ = true; }
  // A finger on the screen, wherever it lands: the controls are drawn again.
  void bringBack() { putAway_ = false; }

  // Touches in reference pixels; `finger` tells simultaneous touches apart.
  void touchDown(int finger, float x, float y);
  void touchMove(int finger, float x, float y);
  void touchUp(int finger);
  void releaseAll();

  DriveCommand command() const override;
  bool digitalSteering() const override { return mode_ == SteeringMode::Arrows; }
  float wheelDegrees() const { return wheelDegrees_; }  // for drawing the wheel turned

  static void bind(Bindings<TouchDrivingControls>& b) {
    b.method("switchSteering", &TouchDrivingControls::switchSteering);
  }

  TouchDrivingControls();
  ~TouchDrivingControls() override;

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;

 private:
  struct Touch {
    std::string zone;
    float x, y;
    float lastAngle = 0;  // around the wheel's centre, for wheel drags
  };
  bool held(const std::string& zone) const;
  std::optional<Zone> zoneAt(float x, float y) const;
  float angleAroundWheel(float x, float y) const;

  SteeringMode mode_ = SteeringMode::Arrows;
  // The controls on screen, registered with the engine's overlays from wake to destroy.
  std::unique_ptr<TouchControlsSurface> surface_;
  std::map<int, Touch> touches_;
  float wheelDegrees_ = 0;
  bool putAway_ = false;
};

}  // namespace vt
