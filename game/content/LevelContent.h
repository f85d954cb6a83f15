#pragma once
// The level data of content/levels/: the 40 career tracks, the free-mode track and the coin
// table, registered as the templates "level1_" ... "level40_". The free track and the coin table
// are read at start; a career track is read when it is first asked for (a run plays one level,
// and reading all forty was most of a start-up). A file that is missing is left out and the level
// scene reports the missing template when it is played; one that is broken is logged when read,
// and its template builds an empty track.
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
  std::string dir;  // the content folder the tracks are read from
  std::optional<track::TrackDef> freeTrack;
  track::LevelScore score;

  // Career track k (1 to 40), read from its file the first time; nullopt when it is missing or
  // broken (logged once) or k is out of range.
  const std::optional<track::TrackDef>& level(int k) const;

  // The time allowance of level k, or `fallback` when the level is unknown.
  float levelTime(int level, float fallback = 120) const;
  int coinsFor(int level) const;  // 0 when the table has no entry

 private:
  // Index k - 1; empty until track k was read. Tracks are read on the main thread.
  mutable std::vector<std::optional<std::optional<track::TrackDef>>> tracks_ =
      std::vector<std::optional<std::optional<track::TrackDef>>>(kCareerLevels);
};

std::optional<track::TrackDef> loadTrackFile(const std::string& path);
LevelContent loadLevelContent(const std::string& dir);
// The content of this run, loaded on first use from contentDir().
const LevelContent& levelContent();
// Registers "level" + k + "_" for every career track whose file is there; the track is read when
// the template is first built. `content` must outlive the engine's use of the templates.
void registerLevelTemplates(vt::Engine& engine, const LevelContent& content);

}  // namespace game
