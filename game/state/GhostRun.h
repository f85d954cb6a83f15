#pragma once
// The ghost of a run: the car's pose after every physics tick from the clock's release to the
// finish, and the file it is kept in. Sample i is the pose after the (i + 1)-th driven tick, so a
// ghost of n samples crossed the finish on its n-th tick.
//
// The file, little-endian:
//   8 bytes  "VTGHOST\0"
//   u16      format version (1)
//   u16      level, u16 car index (catalogue order), u16 reserved (0)
//   u32      samples, u32 FNV-1a checksum of what follows
//   then per sample seven numbers (position in millimetres, rotation as a unit quaternion in
//   steps of 1/32767), each written as its change of change since the previous samples (the
//   car moves smoothly, so these are small), zig-zag coded in variable-length bytes.
// A file is outside input: every field is checked, the size is bounded, and anything that is not
// exactly a ghost of this format is refused with a reason.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace game {

struct GhostPose {
  vt::Vec3 position;
  vt::Quat rotation;
};

struct GhostRun {
  int level = 0;
  int car = 0;
  std::vector<GhostPose> poses;
  int ticks() const { return static_cast<int>(poses.size()); }
};

inline constexpr uint16_t kGhostVersion = 1;
// An hour of driving at 120 ticks a second: the longest clock a level may have.
inline constexpr uint32_t kMaxGhostSamples = 3600 * 120;
inline constexpr size_t kMaxGhostFileBytes = 8u << 20;

std::string encodeGhost(const GhostRun& run);
std::optional<GhostRun> decodeGhost(std::string_view bytes, std::string& error);

}  // namespace game
