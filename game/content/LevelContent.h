#pragma once
// The level data of content/levels/: the 40 career tracks, the free-mode track and the coin
// table, read once at start and registered as the templates "level1_" ... "level40_". A file
// that is missing or broken is logged and left out; the level scene then reports the missing
// template when it is played and goes on without a track.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/resources.h"
#include "game/content/track/TrackFormat.h"

namespace vt {
class Engine;
}

namespace game {

inline constexpr int kCareerLevels = 40;
inline constexpr const char* kFreeTrackName = "FreeTrack";

// Where the game's data lives: $VT_CONTENT_DIR, the source tree's content/ folder for a program in
// its build folder, or the installed one beside an installed program (engine/core/content_dir.h).
std::string contentDir();

struct LevelContent {
  std::vector<std::optional<track::TrackDef>> levels;  // index k - 1 for level k
  std::optional<track::TrackDef> freeTrack;
  track::LevelScore score;

  // The time allowance of level k, or `fallback` when the level is unknown.
  float levelTime(int level, float fallback = 120) const;
  int coinsFor(int level) const;  // 0 when the table has no entry
};

std::optional<track::TrackDef> loadTrackFile(const std::string& path);
LevelContent loadLevelContent(const std::string& dir);
// The content of this run, loaded on first use from contentDir().
const LevelContent& levelContent();
// Registers "level" + k + "_" for every career track that loaded.
void registerLevelTemplates(vt::Engine& engine, const LevelContent& content);

}  // namespace game
