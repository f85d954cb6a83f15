#pragma once
// The unit the HUD gives speeds in: the player's choice ("SpeedUnit": "kmh" or "mph"), else the
// one of the system locale's country: miles an hour in the United States, the United Kingdom,
// Liberia and Myanmar, kilometres an hour everywhere else.
#include <string>
#include <string_view>

namespace vt {
class PreferenceStore;
}

namespace game {

enum class SpeedUnit { Kmh, Mph };
inline constexpr const char* kSpeedUnitKey = "SpeedUnit";

// The unit of a locale name such as "en_US.UTF-8"; km/h without a country.
SpeedUnit speedUnitOfLocale(std::string_view locale);
// The stored choice, else the unit of LC_ALL, LC_MEASUREMENT or LANG (the first that is set).
SpeedUnit speedUnit(const vt::PreferenceStore& prefs);
float inUnit(float kmh, SpeedUnit unit);

}  // namespace game
