#pragma once
// The compact track format of the level files in content/levels/. A track is a list of pieces
// laid one after another from the start, as a cursor that moves forward, climbs and turns:
//
//   {"name": "level7_", "level": 7, "time": 150, "par": 61.5,
//    "pieces": [["road", 40], ["ramp", 20, 3], ["turn", 30, 45], ["gap", 8, 1],
//               ["save"], ["coin", 5], ["finish"]]}
//
// Road pieces (they move the cursor):
//   ["road", length, width?]         flat and straight
//   ["ramp", length, rise, width?]   straight, climbing by `rise` (negative: down)
//   ["turn", length, degrees, width?] an arc, positive degrees turn right
//   ["gap", length, drop?]           no road: a jump over `length`, landing `drop` lower
// Markers (placed where the cursor is, they do not move it):
//   ["save"] the next save point, with its shield and respawn point
//   ["coin", n] n coins one behind the other   ["bigcoin"] 10 coins   ["gift"] 100 coins
//   ["star"] a star for the result page        ["glass"] a pane to break through
//   ["obstacle"] a block that drops in beside the road ahead when the car passes
//   ["path"] a prop that swings in beside the road when the car passes
//   ["jumpcam"] / ["jumpexit"] the slow-motion jump camera's entry and exit
//   ["finish"] the finish line, the car's final position and the finish effect
// "par" is the time the medals are measured against: the autopilot's clean run with the first
// car (tools/driver_study writes it). An optional "seed" (a whole number from 0 to 2147483647)
// places the scenery; without it, the level's number does. Widths default to the last one given
// (12 at the start). Every number has limits, checked while
// parsing so nothing absurd is ever built (docs/levels.md lists them).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::track {

struct Piece {
  std::string kind;
  float a = 0, b = 0, c = 0;  // the numbers after the kind, in order; missing ones are 0
  int numbers = 0;            // how many were given
};

struct TrackDef {
  std::string name;   // the resource name, "level7_" or "FreeTrack"
  int level = 0;      // 0 for the free track
  float time = 0;     // the level's time allowance in seconds (0: no clock)
  float par = 0;      // the par time in seconds the medals are measured against (0: none)
  // Where the scenery goes: the same seed, the same world every run. Without one in the file,
  // it comes from the level's number.
  std::optional<uint32_t> seed;
  uint32_t scenerySeed() const { return seed ? *seed : static_cast<uint32_t>(level * 7919 + 17); }
  std::vector<Piece> pieces;
};

bool isRoadPiece(std::string_view kind);
bool isKnownKind(std::string_view kind);

// Parses one track file. A malformed file gives nothing and a reason; an unknown piece kind is
// an error too, so a typo is found by the validator rather than silently dropped.
std::optional<TrackDef> parseTrack(std::string_view json, std::string& error);
std::string writeTrack(const TrackDef& def);

// The coin table: entry k - 1 is what level k pays.
struct LevelScore {
  std::vector<int> levels;
};
std::optional<LevelScore> parseLevelScore(std::string_view json, std::string& error);

}  // namespace game::track
