/*
 * Reads the level data from disk and hands it to the engine as buildable templates.
 * loadLevelContent reads the free track and the coin table at once, while career tracks wait until
 * level() is asked for them. registerLevelTemplates only checks that each file is there; its
 * callbacks go through level(), so building a template is what triggers the parse. A read or parse
 * failure is logged and leaves an empty value behind, and callers then get a fallback, zero coins
 * or an empty object.
 */
#include "game/content/LevelContent.h"

#include "engine/core/content_dir.h"
#include "engine/scene/engine.h"
#include "engine/core/json_input.h"
#include "engine/core/regular_file.h"
#include "game/content/track/TrackBuilder.h"

namespace game {

std::string contentDir() { return vt::contentDir(); }

float LevelContent::levelTime(int k, float fallback) const {
  const std::optional<track::TrackDef>& def = level(k);
  if (!def) return fallback;
  float t = def->time;
  return t > 0 ? t : fallback;
}

// Levels count from 1 but the table from 0, so level 1 reads entry 0; a table of 10 entries pays
// nothing for level 11.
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

namespace {

std::string templateName(int k) { return "level" + std::to_string(k) + "_"; }
std::string trackFile(const std::string& dir, int k) { return dir + "/levels/level" + std::to_string(k) + ".json"; }

}  // namespace

const std::optional<track::TrackDef>& LevelContent::level(int k) const {
  static const std::optional<track::TrackDef> none;
  if (k < 1 || k > kCareerLevels) return none;
  std::optional<std::optional<track::TrackDef>>& slot = tracks_[static_cast<size_t>(k - 1)];
  // The outer optional says whether the file was tried, the inner one whether it gave a track. A
  // broken file fills the slot with an empty inner value, so it is neither read nor logged again.
  if (slot) return *slot;
  auto def = loadTrackFile(trackFile(dir, k));
  if (def && def->name != templateName(k)) {
    vt::logLine("level file " + std::to_string(k) + " names itself " + def->name + ": renamed");
    def->name = templateName(k);
  }
  if (def) def->level = k;
  if (def && def->time <= 0)
    vt::logLine("level file " + std::to_string(k) + " gives no \"time\"; its clock allows " +
                std::to_string(static_cast<int>(levelTime(0))) + " s");
  slot = std::move(def);
  return *slot;
}

LevelContent loadLevelContent(const std::string& dir) {
  LevelContent content;
  content.dir = dir;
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
  for (int k = 1; k <= kCareerLevels; ++k) {
    if (!vt::notRegularFile(trackFile(content.dir, k)).empty()) continue;  // missing: no template
    // k is copied but content is held by reference, because the callback runs long after this loop
    // has ended.
    engine.resources().registerPrefab(templateName(k), [&content, k](vt::Engine& e) -> vt::SceneObject& {
      const std::optional<track::TrackDef>& def = content.level(k);
      if (def) return track::buildTrack(e, *def);
      return e.createObject(templateName(k));  // broken, and logged when read: no track
    });
  }
}

}  // namespace game
