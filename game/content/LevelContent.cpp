#include "game/content/LevelContent.h"

#include "engine/core/content_dir.h"
#include "engine/scene/engine.h"
#include "engine/core/json_input.h"
#include "engine/core/regular_file.h"
#include "game/content/track/TrackBuilder.h"

namespace game {

std::string contentDir() { return vt::contentDir(); }

float LevelContent::levelTime(int level, float fallback) const {
  if (level < 1 || level > static_cast<int>(levels.size()) || !levels[level - 1]) return fallback;
  float t = levels[level - 1]->time;
  return t > 0 ? t : fallback;
}

int LevelContent::coinsFor(int level) const {
  if (level < 1 || level > static_cast<int>(score.levels.size())) return 0;
  return score.levels[level - 1];
}

namespace {
constexpr size_t kMaxLevelFileBytes = 1 << 20;
}  // namespace

std::optional<track::TrackDef> loadTrackFile(const std::string& path) {
  std::string error;
  auto text = vt::readRegularFile(path, kMaxLevelFileBytes, error);
  if (!text) {
    vt::logLine("level file " + path + " cannot be used: " + error);
    return std::nullopt;
  }
  auto def = track::parseTrack(*text, error);
  if (!def) vt::logLine("level file " + path + " is broken: " + error);
  return def;
}

LevelContent loadLevelContent(const std::string& dir) {
  LevelContent content;
  for (int k = 1; k <= kCareerLevels; ++k) {
    auto def = loadTrackFile(dir + "/levels/level" + std::to_string(k) + ".json");
    if (def && def->name != "level" + std::to_string(k) + "_") {
      vt::logLine("level file " + std::to_string(k) + " names itself " + def->name + ": renamed");
      def->name = "level" + std::to_string(k) + "_";
    }
    if (def) def->level = k;
    if (def && def->time <= 0)
      vt::logLine("level file " + std::to_string(k) + " gives no \"time\"; its clock allows " +
                  std::to_string(static_cast<int>(content.levelTime(0))) + " s");
    content.levels.push_back(std::move(def));
  }
  content.freeTrack = loadTrackFile(dir + "/levels/free.json");
  std::string error;
  if (auto text = vt::readRegularFile(dir + "/levels/LevelScore.json", kMaxLevelFileBytes, error)) {
    if (auto score = track::parseLevelScore(*text, error)) content.score = *score;
    else vt::logLine("coin table is broken: " + error + "; levels pay nothing");
  } else {
    vt::logLine("coin table LevelScore.json is missing; levels pay nothing");
  }
  return content;
}

const LevelContent& levelContent() {
  // Read-only after the first load: the files do not change while the game runs.
  static const LevelContent content = loadLevelContent(contentDir());
  return content;
}

void registerLevelTemplates(vt::Engine& engine, const LevelContent& content) {
  for (const auto& def : content.levels)
    if (def) engine.resources().registerPrefab(def->name, track::trackPrefab(*def));
}

}  // namespace game
