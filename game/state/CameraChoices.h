#pragma once
// The player's camera choices from the settings page, kept in the preference store under keys of
// their own ("Camera_" ...) beside the design's keys, whose meaning they never touch:
//
//   Camera_View          integer  0 chase (default), 1 bumper
//   Camera_Distance      integer  0 near, 1 normal (default), 2 far: the chase camera's
//                                 distance and height
//   Camera_FieldOfView   integer  0 narrow, 1 normal (default), 2 wide
//   Camera_SpeedEffect   integer  1 (default): the field of view opens with speed; 0 off
//   Camera_LandingShake  integer  1 (default): a landing shakes the picture a little; 0 off
//
// The last two are there for players who get motion-sick. Stored values are outside input: one
// out of range reads as the default, with a log line. The jump and save-point cameras keep
// their behaviour whatever is chosen.
namespace vt {
class PreferenceStore;
}

namespace game {

inline constexpr const char* kCameraKeyPrefix = "Camera_";

struct CameraChoices {
  enum View { Chase = 0, Bumper = 1 };
  enum Step { Near = 0, Normal = 1, Far = 2 };  // also narrow, normal, wide for the field of view

  int view = Chase;
  int distance = Normal;
  int fieldOfView = Normal;
  bool speedEffect = true;
  bool landingShake = true;

  static CameraChoices load(const vt::PreferenceStore& prefs);
  void save(vt::PreferenceStore& prefs) const;

  // What the choices mean to the chase camera.
  float chaseDistance() const;
  float chaseHeight() const;
  float fieldOfViewDegrees() const;
  float speedFieldOfViewDegrees() const;  // 0 when off
  float landingShakeDegrees() const;      // 0 when off
};

}  // namespace game
