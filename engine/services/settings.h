#pragma once
// The game's settings: addresses, ad unit identifiers and the ad simulator's knobs, read from a
// JSON file shipped in content/settings and then overridden by `--KEY=VALUE` options. Nested
// objects flatten to dotted keys ("ads.interstitial.fill"). Values are kept as texts and parsed
// by the typed getters; a value that does not parse is logged once and its default used, so a
// broken settings file never stops the game.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class ServiceSettings {
 public:
  // The settings file of a normal run: settings/services.json of the content folder.
  static std::string defaultPath();

  // Reads a JSON object. A missing or malformed file is logged and changes nothing.
  bool loadFile(const std::string& path);
  bool loadText(std::string_view json, std::string_view origin);
  // Applies "KEY=VALUE" texts; later ones win. A text without '=' is logged and skipped.
  void applyOverrides(const std::vector<std::string>& keyValues);

  void set(std::string key, std::string value) {
    known_.insert(key);
    values_[std::move(key)] = std::move(value);
  }
  bool has(std::string_view key) const { return values_.find(std::string(key)) != values_.end(); }
  // True for a key a settings file gave (or set() added): the settings that exist. While no file
  // could be read, every key is taken as known.
  bool defines(std::string_view key) const { return !fileRead_ || known_.count(std::string(key)) > 0; }

  std::string getString(std::string_view key, std::string_view def = {}) const;
  double getNumber(std::string_view key, double def) const;
  // A number from `min` to `max`; one outside is logged once and `def` used.
  double getNumberIn(std::string_view key, double def, double min, double max) const;
  int getInt(std::string_view key, int def) const;
  // A whole number from `min` to `max`; anything else is logged once and `def` used.
  int getIntIn(std::string_view key, int def, int min, int max) const;
  // "true"/"false", "1"/"0", "on"/"off", "yes"/"no".
  bool getBool(std::string_view key, bool def) const;

  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  void reportBad(std::string_view key, std::string_view value, std::string_view wanted) const;

  std::map<std::string, std::string> values_;
  std::set<std::string> known_;
  bool fileRead_ = false;
  mutable std::set<std::string> reported_;
};

}  // namespace vt
