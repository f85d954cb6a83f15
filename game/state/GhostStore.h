#pragma once
// The best run's ghost of each career level, kept in the data folder (ghosts/level<N>.ghost) and
// in memory for the rest of the run, so a run without a data folder (the headless autopilot)
// still races its last best. One store per engine (`of`). A file that cannot be used (damaged,
// of another format, of another level, too large, not a regular file) is ignored with one log
// line and left where it is; the next best run replaces it.
#include <map>
#include <memory>
#include <string>

#include "game/state/GhostRun.h"

namespace vt {
class Engine;
}

namespace game {

class GhostStore {
 public:
  static GhostStore& of(vt::Engine& engine);

  void setFolder(std::string folder) { folder_ = std::move(folder); }
  const std::string& folder() const { return folder_; }

  // The ghost of `level`, or null when there is none (or none that can be used). Shared, so a
  // ghost being raced stays whole when a faster run replaces it in the store.
  std::shared_ptr<const GhostRun> best(int level);
  // Keeps `run` as its level's ghost when it is faster than the one kept (or there is none), in
  // memory and on disk; returns whether it was kept.
  bool offer(GhostRun run);

  std::string pathFor(int level) const;

 private:
  std::map<int, std::shared_ptr<const GhostRun>> loaded_;  // null: looked for, none usable
  std::string folder_;
};

}  // namespace game
