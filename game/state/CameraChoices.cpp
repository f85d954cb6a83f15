/*
 * Turns the player's camera settings into metres and degrees for the chase camera, and moves them
 * to and from the preference store. load passes each stored number through readChoice, so its
 * result holds only steps that the tables below have. The getters index those tables unchecked,
 * and save writes the fields as they stand.
 */
#include "game/state/CameraChoices.h"

#include <string>

#include "engine/core/log.h"
#include "engine/preferences/preference_store.h"

namespace game {

namespace {

constexpr const char* kView = "Camera_View";
constexpr const char* kDistance = "Camera_Distance";
constexpr const char* kFieldOfView = "Camera_FieldOfView";
constexpr const char* kSpeedEffect = "Camera_SpeedEffect";
constexpr const char* kLandingShake = "Camera_LandingShake";

// Near, normal and far: the normal one is the chase camera's own, 6.5 m back and 2.4 m up.
constexpr float kDistances[] = {5.0f, 6.5f, 8.5f};
// Read with the same index as kDistances, so the two tables must keep the same length and order:
// near is 5.0 back and 2.0 up.
constexpr float kHeights[] = {2.0f, 2.4f, 3.1f};
constexpr float kFieldsOfView[] = {55.0f, 60.0f, 70.0f};
constexpr float kSpeedWidening = 10.0f;
constexpr float kShake = 1.2f;

// `last` is the highest value allowed, itself included. A missing key gives the fallback without a
// log line; a stored 3 with a `last` of 2 is logged and read as the fallback, and the store is not
// corrected.
int readChoice(const vt::PreferenceStore& prefs, const char* key, int last, int fallback) {
  const int v = prefs.getInt(key, fallback);
  if (v >= 0 && v <= last) return v;
  vt::logLine(std::string("camera setting ") + key + " holds " + std::to_string(v) + ": using the default");
  return fallback;
}

}  // namespace

CameraChoices CameraChoices::load(const vt::PreferenceStore& prefs) {
  CameraChoices c;
  c.view = readChoice(prefs, kView, Bumper, Chase);
  c.distance = readChoice(prefs, kDistance, Far, Normal);
  c.fieldOfView = readChoice(prefs, kFieldOfView, Far, Normal);
  c.speedEffect = readChoice(prefs, kSpeedEffect, 1, 1) == 1;
  c.landingShake = readChoice(prefs, kLandingShake, 1, 1) == 1;
  return c;
}

void CameraChoices::save(vt::PreferenceStore& prefs) const {
  prefs.setInt(kView, view);
  prefs.setInt(kDistance, distance);
  prefs.setInt(kFieldOfView, fieldOfView);
  prefs.setInt(kSpeedEffect, speedEffect ? 1 : 0);
  prefs.setInt(kLandingShake, landingShake ? 1 : 0);
}

// The index must be 0 to 2, so code that sets the fields directly has to keep to the Step values.
float CameraChoices::chaseDistance() const { return kDistances[distance]; }
float CameraChoices::chaseHeight() const { return kHeights[distance]; }
float CameraChoices::fieldOfViewDegrees() const { return kFieldsOfView[fieldOfView]; }
float CameraChoices::speedFieldOfViewDegrees() const { return speedEffect ? kSpeedWidening : 0.0f; }
float CameraChoices::landingShakeDegrees() const { return landingShake ? kShake : 0.0f; }

}  // namespace game
