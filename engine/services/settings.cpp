/*
 * Turns a JSON settings file into a flat map of dotted keys to texts, lets command-line texts
 * replace entries, and converts a text to a number or truth value each time a getter asks. Loading
 * must come before applyOverrides, since whichever runs last wins for a key. The getters share one
 * fallback: an absent or empty value gives the caller's default silently, and an unusable one
 * gives it with a log line through reportBad.
 */
#include "engine/services/settings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/content_dir.h"
#include "engine/core/json_input.h"
#include "engine/core/regular_file.h"
#include "engine/core/log.h"

namespace vt {

namespace {

constexpr size_t kMaxSettingsBytes = 1 << 20;

// Walks objects recursively and joins the names with dots: {"ads":{"fill":0.5}} gives "ads.fill" =
// "0.5". An empty object leaves no key at all, and null becomes an empty text.
void flatten(const nlohmann::json& node, const std::string& prefix, std::map<std::string, std::string>& out) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it)
      flatten(it.value(), prefix.empty() ? it.key() : prefix + "." + it.key(), out);
    return;
  }
  if (prefix.empty()) return;
  if (node.is_string()) out[prefix] = node.get<std::string>();
  else if (node.is_boolean()) out[prefix] = node.get<bool>() ? "true" : "false";
  else if (node.is_null()) out[prefix] = "";
  else out[prefix] = dumpJson(node);  // numbers and arrays keep their JSON text
}

}  // namespace

std::string ServiceSettings::defaultPath() { return contentDir() + "/settings/services.json"; }

bool ServiceSettings::loadFile(const std::string& path) {
  std::string why;
  std::optional<std::string> text = readRegularFile(path, kMaxSettingsBytes, why);
  if (!text) {
    logLine("settings file " + path + " could not be read (" + why + "); built-in settings stay");
    return false;
  }
  return loadText(*text, path);
}

bool ServiceSettings::loadText(std::string_view json, std::string_view origin) {
  std::string why = "not an object";
  std::optional<nlohmann::json> doc = parseJsonInput(json, why);
  if (!doc || !doc->is_object()) {
    logLine("settings " + std::string(origin) + " are not a JSON object (" + why + "); built-in settings stay");
    return false;
  }
  std::map<std::string, std::string> read;
  flatten(*doc, "", read);
  for (auto& [key, value] : read) {
    // Only keys from a file are marked known here; applyOverrides does not mark its own, so
    // defines() can tell an option that matches no setting. Keys from an earlier load stay unless
    // this one names them.
    known_.insert(key);
    values_[key] = std::move(value);
  }
  fileRead_ = true;
  return true;
}

void ServiceSettings::applyOverrides(const std::vector<std::string>& keyValues) {
  for (const std::string& kv : keyValues) {
    // Splits at the first '=', so "a=b=c" sets a to "b=c". "KEY=" stores an empty text, which the
    // number and truth getters treat as not set.
    size_t eq = kv.find('=');
    if (eq == std::string::npos || eq == 0) {
      logLine("setting '" + kv + "' is not KEY=VALUE; skipped");
      continue;
    }
    values_[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
}

std::string ServiceSettings::getString(std::string_view key, std::string_view def) const {
  auto it = values_.find(std::string(key));
  return it == values_.end() ? std::string(def) : it->second;
}

double ServiceSettings::getNumber(std::string_view key, double def) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end() || it->second.empty()) return def;
  const char* begin = it->second.c_str();
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old value would
  // make a good number look bad.
  errno = 0;
  double v = std::strtod(begin, &end);
  // The whole text must be a number: "12abc" stops early, "1e999" is out of range, and "nan" or
  // "inf" parse but are not finite.
  if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v)) {
    reportBad(key, it->second, "a number");
    return def;
  }
  return v;
}

double ServiceSettings::getNumberIn(std::string_view key, double def, double min, double max) const {
  const double v = getNumber(key, def);
  if (v >= min && v <= max) return v;
  std::ostringstream range;
  range << "a number from " << min << " to " << max;
  reportBad(key, getString(key), range.str());
  return def;
}

int ServiceSettings::getInt(std::string_view key, int def) const {
  double v = getNumber(key, def);
  // The range is checked before the cast, because converting a double that does not fit an int is
  // undefined. "3e2" passes as 300; "3.5" is refused.
  if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0) {
    reportBad(key, getString(key), "a whole number");
    return def;
  }
  return static_cast<int>(v);
}

int ServiceSettings::getIntIn(std::string_view key, int def, int min, int max) const {
  // Reads through getNumber and not getInt, so that a fraction is reported with the wanted range.
  const double v = getNumber(key, def);
  if (v == std::floor(v) && v >= min && v <= max) return static_cast<int>(v);
  reportBad(key, getString(key), "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return def;
}

bool ServiceSettings::getBool(std::string_view key, bool def) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end() || it->second.empty()) return def;
  const std::string& v = it->second;
  if (v == "true" || v == "1" || v == "on" || v == "yes") return true;
  if (v == "false" || v == "0" || v == "off" || v == "no") return false;
  reportBad(key, v, "true or false");
  return def;
}

void ServiceSettings::reportBad(std::string_view key, std::string_view value, std::string_view wanted) const {
  // Remembered by key alone: a key is logged once, even if its value changes or another getter
  // rejects it later.
  if (!reported_.insert(std::string(key)).second) return;
  logLine("setting " + std::string(key) + " = '" + std::string(value) + "' is not " + std::string(wanted) +
          "; its default is used");
}

}  // namespace vt
