// Checks every track of a content folder and prints what is wrong with each:
//   level_validator [CONTENT_FOLDER]
// Exit status 0 when all 40 career tracks, the free track and the coin table are sound.
#include <cstdio>
#include <string>

#include "engine/scene/engine.h"
#include "game/content/LevelContent.h"
#include "game/content/track/TrackBuilder.h"
#include "game/content/track/TrackValidator.h"

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : game::contentDir();
  vt::EngineConfig cfg;
  cfg.echoLog = false;
  vt::Engine engine(cfg);
  game::LevelContent content = game::loadLevelContent(dir);
  int bad = 0;
  auto check = [&](const std::optional<game::track::TrackDef>& def, const std::string& label, int level) {
    if (!def) {
      std::printf("%s: missing or unreadable\n", label.c_str());
      ++bad;
      return;
    }
    vt::SceneObject& root = game::track::buildTrack(engine, *def);
    auto problems = game::track::validateTrack(root, level);
    for (const auto& p : problems) std::printf("%s: %s\n", label.c_str(), p.c_str());
    if (!problems.empty()) ++bad;
    engine.destroy(root);
    engine.runFrames(1);
  };
  for (int k = 1; k <= game::kCareerLevels; ++k) check(content.level(k), "level " + std::to_string(k), k);
  check(content.freeTrack, "free track", 0);
  if (content.score.levels.size() != game::kCareerLevels) {
    std::printf("coin table: %zu entries instead of %d\n", content.score.levels.size(), game::kCareerLevels);
    ++bad;
  }
  std::printf(bad ? "%d track(s) with problems\n" : "all tracks are sound\n", bad);
  return bad ? 1 : 0;
}
