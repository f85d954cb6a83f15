/*
 * Turns track files and the coin table from JSON text into checked structs, and writes a track
 * back as text. Parsing runs from the cheapest test inward: size, JSON syntax, header fields, then
 * the pieces one by one. The first failure fills the error and returns nothing, so a caller never
 * sees half a track. Kinds are checked against two name lists and numbers against a table of
 * ranges, so the parsing loop holds no rule for a particular kind.
 */
#include "game/content/track/TrackFormat.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/json_input.h"

namespace game::track {

namespace {

// What a track may ask for, checked before anything is built: a level that asked for a billion
// coins or a road to the moon would otherwise be built until memory runs out.
struct Limit {
  std::string_view kind;
  int slot;               // 0: the first number after the kind
  std::string_view field; // its name in messages
  double min, max;
  bool whole = false;
};
// Rows are matched by kind and slot against the numbers a piece really gives, so an omitted width
// stays 0 without failing the minimum of 2. A slot without a row meets only the general finite and
// 1e6 check.
constexpr Limit kLimits[] = {
    {"road", 0, "length", 0.1, 500},    {"road", 1, "width", 2, 40},
    {"ramp", 0, "length", 0.1, 500},    {"ramp", 1, "rise", -100, 100},  {"ramp", 2, "width", 2, 40},
    {"turn", 0, "length", 0.1, 500},    {"turn", 1, "degrees", -360, 360}, {"turn", 2, "width", 2, 40},
    {"gap", 0, "length", 0, 100},       {"gap", 1, "drop", -50, 50},
    {"coin", 0, "count", 1, 50, true},
};
constexpr size_t kMaxPieces = 2000;
constexpr double kMaxRoadMetres = 20000;
constexpr double kMaxTime = 3600;
constexpr size_t kMaxTrackBytes = 1 << 20;
constexpr size_t kMaxScoreEntries = 1000;
constexpr int kMaxLevelCoins = 1'000'000;

// Gives the tail of a message whose field the caller names first: 4000 for "time" ends as "is
// 4000, outside 0 to 3600". The stream prints 0.1 where std::to_string would print 0.100000.
std::string outside(double v, double min, double max) {
  std::ostringstream os;
  os << "is " << v << ", outside " << min << " to " << max;
  return os.str();
}

// A gap belongs here although it lays no surface: its length moves the cursor and counts towards
// kMaxRoadMetres.
constexpr std::string_view kRoadKinds[] = {"road", "ramp", "turn", "gap"};
constexpr std::string_view kMarkerKinds[] = {"save",     "coin", "bigcoin", "gift",     "star",
                                             "glass",    "obstacle", "path", "jumpcam", "jumpexit",
                                             "finish"};
}  // namespace

bool isRoadPiece(std::string_view kind) {
  for (auto k : kRoadKinds)
    if (k == kind) return true;
  return false;
}

// A new kind has to be in one of the two lists, or parseTrack refuses every file that uses it.
bool isKnownKind(std::string_view kind) {
  if (isRoadPiece(kind)) return true;
  for (auto k : kMarkerKinds)
    if (k == kind) return true;
  return false;
}

std::optional<TrackDef> parseTrack(std::string_view text, std::string& error) {
  if (text.size() > kMaxTrackBytes) {
    error = "larger than " + std::to_string(kMaxTrackBytes) + " bytes";
    return std::nullopt;
  }
  std::optional<nlohmann::json> doc = vt::parseJsonInput(text, error);
  if (!doc || !doc->is_object()) {
    if (doc) error = "not a JSON object";
    return std::nullopt;
  }
  const nlohmann::json& j = *doc;
  TrackDef def;
  if (!j.contains("name") || !j["name"].is_string()) {
    error = "no \"name\"";
    return std::nullopt;
  }
  def.name = j["name"].get<std::string>();
  if (j.contains("level")) {
    const auto& level = j["level"];
    // The type test comes first because get would throw on a string. A value written as 7.0 is
    // refused too, being a float to the JSON library.
    if (!level.is_number_integer() || level.get<int64_t>() < 0 || level.get<int64_t>() > 1000) {
      error = "field \"level\" is not a whole number from 0 to 1000";
      return std::nullopt;
    }
    def.level = level.get<int>();
  }
  if (j.contains("time")) {
    if (!j["time"].is_number()) {
      error = "field \"time\" is not a number";
      return std::nullopt;
    }
    const double t = j["time"].get<double>();
    // Written as "not inside" so that a NaN, which fails every comparison, would be refused as
    // well.
    if (!(t >= 0 && t <= kMaxTime)) {
      error = "field \"time\" " + outside(t, 0, kMaxTime);
      return std::nullopt;
    }
    def.time = static_cast<float>(t);
  }
  if (j.contains("par")) {
    if (!j["par"].is_number()) {
      error = "field \"par\" is not a number";
      return std::nullopt;
    }
    const double par = j["par"].get<double>();
    // Zero is excluded because a par of 0 already means none; a track without one leaves the field
    // out.
    if (!(par > 0 && par <= kMaxTime)) {
      error = "field \"par\" " + outside(par, 0, kMaxTime);
      return std::nullopt;
    }
    def.par = static_cast<float>(par);
  }
  if (j.contains("seed")) {
    const auto& seed = j["seed"];
    if (!seed.is_number_integer() || seed.get<int64_t>() < 0 || seed.get<int64_t>() > 2147483647) {
      error = "field \"seed\" is not a whole number from 0 to 2147483647";
      return std::nullopt;
    }
    // The upper bound fits 32 bits, so the cast loses nothing. A seed of 0 is kept as given,
    // distinct from no seed.
    def.seed = static_cast<uint32_t>(seed.get<int64_t>());
  }
  if (!j.contains("pieces") || !j["pieces"].is_array()) {
    error = "no \"pieces\" list";
    return std::nullopt;
  }
  if (j["pieces"].size() > kMaxPieces) {
    error = "field \"pieces\" lists " + std::to_string(j["pieces"].size()) + " pieces, more than " +
            std::to_string(kMaxPieces);
    return std::nullopt;
  }
  double roadMetres = 0;
  int index = 0;
  for (const auto& p : j["pieces"]) {
    if (!p.is_array() || p.empty() || !p[0].is_string()) {
      error = "piece " + std::to_string(index) + " is not [kind, numbers...]";
      return std::nullopt;
    }
    Piece piece;
    piece.kind = p[0].get<std::string>();
    if (!isKnownKind(piece.kind)) {
      error = "piece " + std::to_string(index) + " has the unknown kind '" + piece.kind + "'";
      return std::nullopt;
    }
    float* slots[] = {&piece.a, &piece.b, &piece.c};
    const std::string label = "piece " + std::to_string(index) + " (\"" + piece.kind + "\")";
    // Entry 0 is the kind, so number i belongs to slot i - 1: in ["ramp", 20, 3] the 3 has i = 2,
    // is checked as slot 1, "rise", and lands in piece.b.
    for (size_t i = 1; i < p.size() && i <= 3; ++i) {
      if (!p[i].is_number()) {
        error = label + " has a value that is not a number";
        return std::nullopt;
      }
      const double v = p[i].get<double>();
      for (const Limit& limit : kLimits) {
        if (limit.kind != piece.kind || limit.slot != static_cast<int>(i - 1)) continue;
        if (!(v >= limit.min && v <= limit.max)) {
          error = label + ": field \"" + std::string(limit.field) + "\" " +
                  outside(v, limit.min, limit.max);
          return std::nullopt;
        }
        if (limit.whole && v != std::floor(v)) {
          error = label + ": field \"" + std::string(limit.field) + "\" is not a whole number";
          return std::nullopt;
        }
      }
      // A number no limit names is still a number the builder may read: keep it finite.
      if (!std::isfinite(v) || std::fabs(v) > 1e6) {
        error = label + " has a value out of range";
        return std::nullopt;
      }
      *slots[i - 1] = static_cast<float>(v);
      piece.numbers = static_cast<int>(i);
    }
    // The sum grows inside the condition, and only for road pieces, since a coin's first number is
    // a count. Forty roads of 500 m reach exactly 20000 and pass; one more is refused.
    if (isRoadPiece(piece.kind) && (roadMetres += piece.a) > kMaxRoadMetres) {
      error = "field \"pieces\" lays more than " + std::to_string(static_cast<int>(kMaxRoadMetres)) +
              " m of road";
      return std::nullopt;
    }
    def.pieces.push_back(std::move(piece));
    ++index;
  }
  return def;
}

// The par is rounded in double because a float widened for the dump would show its binary tail:
// 61.537 is written as 61.54.
std::string writeTrack(const TrackDef& def) {
  // One piece a line keeps the files short and their diffs readable.
  std::string out = "{\"name\": " + nlohmann::json(def.name).dump() +
                    ", \"level\": " + std::to_string(def.level) + ", \"time\": " +
                    nlohmann::json(def.time).dump() +
                    (def.par > 0 ? ", \"par\": " + nlohmann::json(std::round(def.par * 100.0) / 100.0).dump() : std::string()) +
                    (def.seed ? ", \"seed\": " + std::to_string(*def.seed) : std::string()) +
                    ",\n \"pieces\": [\n";
  for (size_t i = 0; i < def.pieces.size(); ++i) {
    const Piece& p = def.pieces[i];
    nlohmann::json a = nlohmann::json::array({p.kind});
    const float values[] = {p.a, p.b, p.c};
    // Only the numbers once given are written. A padded width of 0 would be refused on reading,
    // while an omitted one goes on following the last width.
    for (int n = 0; n < p.numbers; ++n) a.push_back(values[n]);
    out += "  " + a.dump() + (i + 1 < def.pieces.size() ? ",\n" : "\n");
  }
  out += " ]}\n";
  return out;
}

std::optional<LevelScore> parseLevelScore(std::string_view text, std::string& error) {
  std::optional<nlohmann::json> doc = vt::parseJsonInput(text, error);
  // Each test guards the next, as indexing a value that is not an object would throw. The one
  // message below replaces whatever reason the JSON parser gave.
  if (!doc || !doc->is_object() || !doc->contains("levels") || !(*doc)["levels"].is_array() ||
      (*doc)["levels"].size() > kMaxScoreEntries) {
    error = "not an object with a \"levels\" list of at most " + std::to_string(kMaxScoreEntries) + " entries";
    return std::nullopt;
  }
  LevelScore score;
  for (const auto& v : (*doc)["levels"]) {
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > kMaxLevelCoins) {
      // Entries already stored plus one is the level's number: a bad third value is reported as
      // entry 3.
      error = "field \"levels\": entry " + std::to_string(score.levels.size() + 1) +
              " is not a whole number of coins from 0 to " + std::to_string(kMaxLevelCoins);
      return std::nullopt;
    }
    score.levels.push_back(v.get<int>());
  }
  return score;
}

}  // namespace game::track
