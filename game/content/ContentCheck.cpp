#include "game/content/ContentCheck.h"

#include <filesystem>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/vehicle/car_model.h"
#include "game/content/LevelContent.h"
#include "game/content/track/TrackFormat.h"

namespace game {

namespace {

// Parses a file's text; false with `error` set when it cannot be used.
using Parser = std::function<bool(const std::string& text, std::string& error)>;

struct Required {
  std::string file;  // relative to the content folder
  Parser parse;
};

bool trackParses(const std::string& text, std::string& error) { return track::parseTrack(text, error).has_value(); }

std::vector<Required> requiredFiles() {
  std::vector<Required> files;
  for (int k = 1; k <= kCareerLevels; ++k) files.push_back({"levels/level" + std::to_string(k) + ".json", trackParses});
  files.push_back({"levels/free.json", trackParses});
  files.push_back({"levels/LevelScore.json", [](const std::string& text, std::string& error) {
                     return track::parseLevelScore(text, error).has_value();
                   }});
  files.push_back({"cars/cars.json", [](const std::string& text, std::string& error) {
                     std::vector<vt::CarModel> cars;
                     if (!vt::parseCarCatalog(text, cars, error)) return false;
                     if (cars.empty()) error = "it lists no car";
                     return !cars.empty();
                   }});
  files.push_back({"settings/services.json", [](const std::string& text, std::string& error) {
                     if (nlohmann::json::parse(text, nullptr, false).is_object()) return true;
                     error = "it is not a JSON object";
                     return false;
                   }});
  return files;
}

}  // namespace

std::string contentProblem(const std::string& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec))
    return "The game's content folder " + dir + " is missing: reinstall the game, or set VT_CONTENT_DIR.";
  for (const Required& r : requiredFiles()) {
    const std::string damaged = "The game's content folder " + dir + " is damaged: " + r.file;
    auto text = readContentFile(dir + "/" + r.file);
    if (!text) return damaged + " cannot be read; reinstall the game.";
    std::string error;
    if (!r.parse(*text, error)) return damaged + " is broken (" + error + "); reinstall the game.";
  }
  return "";
}

}  // namespace game
