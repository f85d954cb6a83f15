/*
 * Keeps the fastest ghost of each level in memory, backed by one file a level when a folder is
 * set. best loads a level's file on first request and remembers the answer, including that there
 * was none. offer compares a new run with what best returns, then writes the file and replaces the
 * entry in memory.
 */
#include "game/state/GhostStore.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/scene/engine.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace game {

GhostStore& GhostStore::of(vt::Engine& engine) {
  GhostStore& store = engine.ownedService<GhostStore>();
  // Filled only while empty, so a folder given through setFolder stays. With no data folder,
  // pathFor returns an empty path and the store works in memory alone.
  if (store.folder_.empty() && !engine.config().dataDir.empty()) store.folder_ = engine.config().dataDir + "/ghosts";
  return store;
}

std::string GhostStore::pathFor(int level) const {
  return folder_.empty() ? std::string() : folder_ + "/level" + std::to_string(level) + ".ghost";
}

std::shared_ptr<const GhostRun> GhostStore::best(int level) {
  auto it = loaded_.find(level);
  if (it == loaded_.end()) {
    std::optional<GhostRun> found;
    const std::string path = pathFor(level);
    std::error_code ec;
    // Asks about the path itself without following a link, so a plainly missing file is passed
    // over silently while a dangling link still reaches the reader and is logged.
    if (!path.empty() && std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) {
      std::string error;
      std::optional<std::string> bytes = vt::readRegularFile(path, kMaxGhostFileBytes, error, vt::Links::Refuse);
      if (bytes) found = decodeGhost(*bytes, error);
      // Catches a file copied or renamed from another level, which would decode without error.
      if (found && found->level != level) {
        error = "the ghost of level " + std::to_string(found->level);
        found.reset();
      }
      if (!found) vt::logLine("ghost file " + path + " ignored: " + error);
    }
    // A null is stored too, so an unusable file is read and logged once, not on each request.
    it = loaded_.emplace(level, found ? std::make_shared<const GhostRun>(std::move(*found)) : nullptr).first;
  }
  return it->second;
}

bool GhostStore::offer(GhostRun run) {
  if (run.poses.empty() || run.poses.size() > kMaxGhostSamples) return false;
  std::shared_ptr<const GhostRun> kept = best(run.level);
  // Calling best first brings in the ghost on disk, so a run after a restart still has to beat it.
  // An equal time keeps the old ghost.
  if (kept && kept->ticks() <= run.ticks()) return false;
  const int level = run.level;
  const std::string path = pathFor(level);
  if (!path.empty()) {
    // Written beside and renamed over, so a crash mid-write never leaves half a ghost.
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::string part = path + ".part";
    {
      // The enclosing block closes the stream before the rename below.
      std::ofstream out(part, std::ios::binary | std::ios::trunc);
      const std::string bytes = encodeGhost(run);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) std::filesystem::rename(part, path, ec);
    if (ec) {
      vt::logLine("ghost of level " + std::to_string(level) + " not saved: " + ec.message());
      std::filesystem::remove(part, ec);
    }
  }
  // Done even when saving failed, so the run is still raced in this session and the result is
  // true. Ghosts already handed out stay alive through their shared pointers.
  loaded_[level] = std::make_shared<const GhostRun>(std::move(run));
  return true;
}

}  // namespace game
