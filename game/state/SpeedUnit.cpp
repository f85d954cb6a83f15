/*
 * Picks the speed unit and converts speeds for display; a stored choice outranks the environment's
 * locale, and km/h is the fallback.
 */
#include "game/state/SpeedUnit.h"

#include <cstdlib>

#include "engine/preferences/preference_store.h"

namespace game {

SpeedUnit speedUnitOfLocale(std::string_view locale) {
  const size_t under = locale.find('_');
  if (under == std::string_view::npos) return SpeedUnit::Kmh;
  // In "en_US.UTF-8" the underscore is at 2, so the two characters from 3 are "US".
  const std::string_view country = locale.substr(under + 1, 2);
  return country == "US" || country == "GB" || country == "LR" || country == "MM" ? SpeedUnit::Mph : SpeedUnit::Kmh;
}

SpeedUnit speedUnit(const vt::PreferenceStore& prefs) {
  const std::string chosen = prefs.getString(kSpeedUnitKey, "");
  if (chosen == "kmh") return SpeedUnit::Kmh;
  if (chosen == "mph") return SpeedUnit::Mph;
  for (const char* var : {"LC_ALL", "LC_MEASUREMENT", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset. The first non-empty one decides alone: "C" has no
    // underscore and gives km/h.
    if (v && *v) return speedUnitOfLocale(v);
  }
  return SpeedUnit::Kmh;
}

// The input is in km/h whatever the unit: 100 gives about 62.1 for Mph.
float inUnit(float kmh, SpeedUnit unit) { return unit == SpeedUnit::Mph ? kmh / 1.609344f : kmh; }

}  // namespace game
