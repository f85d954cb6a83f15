#include "game/content/track/TrackFormat.h"

#include <nlohmann/json.hpp>

namespace game::track {

namespace {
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

bool isKnownKind(std::string_view kind) {
  if (isRoadPiece(kind)) return true;
  for (auto k : kMarkerKinds)
    if (k == kind) return true;
  return false;
}

std::optional<TrackDef> parseTrack(std::string_view text, std::string& error) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  TrackDef def;
  if (!j.contains("name") || !j["name"].is_string()) {
    error = "no \"name\"";
    return std::nullopt;
  }
  def.name = j["name"].get<std::string>();
  if (j.contains("level") && j["level"].is_number_integer()) def.level = j["level"].get<int>();
  if (j.contains("time") && j["time"].is_number()) def.time = j["time"].get<float>();
  if (!j.contains("pieces") || !j["pieces"].is_array()) {
    error = "no \"pieces\" list";
    return std::nullopt;
  }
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
    for (size_t i = 1; i < p.size() && i <= 3; ++i) {
      if (!p[i].is_number()) {
        error = "piece " + std::to_string(index) + " has a value that is not a number";
        return std::nullopt;
      }
      *slots[i - 1] = p[i].get<float>();
      piece.numbers = static_cast<int>(i);
    }
    def.pieces.push_back(std::move(piece));
    ++index;
  }
  return def;
}

std::string writeTrack(const TrackDef& def) {
  // One piece a line keeps the files short and their diffs readable.
  std::string out = "{\"name\": " + nlohmann::json(def.name).dump() +
                    ", \"level\": " + std::to_string(def.level) + ", \"time\": " +
                    nlohmann::json(def.time).dump() + ",\n \"pieces\": [\n";
  for (size_t i = 0; i < def.pieces.size(); ++i) {
    const Piece& p = def.pieces[i];
    nlohmann::json a = nlohmann::json::array({p.kind});
    const float values[] = {p.a, p.b, p.c};
    for (int n = 0; n < p.numbers; ++n) a.push_back(values[n]);
    out += "  " + a.dump() + (i + 1 < def.pieces.size() ? ",\n" : "\n");
  }
  out += " ]}\n";
  return out;
}

std::optional<LevelScore> parseLevelScore(std::string_view text, std::string& error) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("levels") || !j["levels"].is_array()) {
    error = "not an object with a \"levels\" list";
    return std::nullopt;
  }
  LevelScore score;
  for (const auto& v : j["levels"]) {
    if (!v.is_number_integer()) {
      error = "a coin entry is not a whole number";
      return std::nullopt;
    }
    score.levels.push_back(v.get<int>());
  }
  return score;
}

}  // namespace game::track
