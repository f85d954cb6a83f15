#include "game/content/ContentCheck.h"

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_input.h"
#include "engine/core/plain_json.h"
#include "engine/scene/scene_file.h"
#include "engine/core/regular_file.h"
#include "engine/services/po_catalog.h"
#include "engine/vehicle/car_model.h"
#include "game/content/LevelContent.h"
#include "game/content/track/TrackFormat.h"

namespace game {

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxFileBytes = 1 << 20;  // as the game's own loaders of tracks, cars and settings allow

// Parses a file; false with `error` set when it cannot be used.
using Parser = bool (*)(const std::string& path, const std::string& text, std::string& error);

struct Required {
  std::string file;  // relative to the content folder
  Parser parse;
  size_t maxBytes = kMaxFileBytes;
};

bool trackParses(const std::string&, const std::string& text, std::string& error) {
  return track::parseTrack(text, error).has_value();
}
bool jsonObjectParses(const std::string&, const std::string& text, std::string& error) {
  if (const auto plain = vt::readPlainJson(text, vt::kMaxJsonDepth)) {
    if (plain->is_object()) return true;
  } else if (nlohmann::json::parse(text, nullptr, false).is_object()) {
    return true;
  }
  error = "it is not a JSON object";
  return false;
}
bool catalogParses(const std::string& path, const std::string&, std::string& error) {
  vt::CatalogTexts texts;
  vt::CatalogProblems problems;
  if (vt::readPoCatalog(path, texts, problems)) return true;
  error = problems.first;
  return false;
}
// A translation with a broken entry still plays (the entry shows its English text, and the
// catalog test names it); only a catalog that cannot be read at all is damage.
bool readable(const std::string&, const std::string&, std::string&) { return true; }

std::vector<Required> requiredFiles() {
  std::vector<Required> files;
  for (int k = 1; k <= kCareerLevels; ++k) files.push_back({"levels/level" + std::to_string(k) + ".json", trackParses});
  files.push_back({"levels/free.json", trackParses});
  files.push_back({"levels/LevelScore.json", [](const std::string&, const std::string& text, std::string& error) {
                     return track::parseLevelScore(text, error).has_value();
                   }});
  files.push_back({"cars/cars.json", [](const std::string&, const std::string& text, std::string& error) {
                     std::vector<vt::CarModel> cars;
                     if (!vt::parseCarCatalog(text, cars, error)) return false;
                     if (cars.empty()) error = "it lists no car";
                     return !cars.empty();
                   }});
  files.push_back({"settings/services.json", jsonObjectParses});
  // The scene every run starts with today, and its English texts, the fallback of every language.
  files.push_back({"scenes/level.json", jsonObjectParses, vt::kMaxSceneFileBytes});
  files.push_back({"lang/en/level.po", catalogParses, vt::kMaxCatalogBytes});
  return files;
}

// Every other scene file there is must parse too, and every other text catalog be readable: a page
// whose file is broken would otherwise fail only when the player opens it. An entry with the name
// of one that is not a regular file (a FIFO, a device, a link to one) is damage too: the game's
// loaders take every such name.
struct FolderWalk {
  const std::string& dir;
  std::string_view extension;
  Parser parse;
  size_t maxBytes;
  const std::unordered_set<std::string>& required;
  std::vector<Required>& files;

  // The entries below `folder` (relative to the content folder) depth first, each folder's as the
  // system lists them and a subfolder's before its next sibling; links are not followed. False
  // when a folder cannot be read: the walk stops there.
  bool walk(const std::string& folder) {
    DIR* listing = ::opendir((dir + "/" + folder).c_str());
    if (!listing) return false;
    bool whole = true;
    while (const dirent* entry = ::readdir(listing)) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      std::string file = folder + "/" + entry->d_name;
      bool isFolder = entry->d_type == DT_DIR;
      if (entry->d_type == DT_UNKNOWN) {
        struct stat st {};
        isFolder = ::lstat((dir + "/" + file).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      }
      // A name that is only the extension (".json") is a hidden file with none.
      if (name.size() > extension.size() && name.ends_with(extension) && !required.contains(file))
        files.push_back({file, parse, maxBytes});
      if (isFolder && !walk(file)) {
        whole = false;
        break;
      }
    }
    ::closedir(listing);
    return whole;
  }
};

void addFolder(const std::string& dir, const std::string& folder, std::string_view extension, Parser parse,
               size_t maxBytes, const std::unordered_set<std::string>& required, std::vector<Required>& files) {
  FolderWalk{dir, extension, parse, maxBytes, required, files}.walk(folder);
}

std::vector<Required> filesToCheck(const std::string& dir) {
  std::vector<Required> files = requiredFiles();
  std::unordered_set<std::string> required;
  for (const Required& r : files) required.insert(r.file);
  addFolder(dir, "scenes", ".json", jsonObjectParses, vt::kMaxSceneFileBytes, required, files);
  addFolder(dir, "lang", ".po", readable, vt::kMaxCatalogBytes, required, files);
  return files;
}

}  // namespace

std::vector<std::string> contentFiles(const std::string& dir) {
  std::vector<std::string> names;
  for (const Required& r : filesToCheck(dir)) names.push_back(r.file);
  return names;
}

std::string contentProblem(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec))
    return "The game's content folder " + dir + " is missing: reinstall the game, or set VT_CONTENT_DIR.";
  for (const Required& r : filesToCheck(dir)) {
    const std::string damaged = "The game's content folder " + dir + " is damaged: " + r.file;
    const std::string path = dir + "/" + r.file;
    std::string error;
    auto text = vt::readRegularFile(path, r.maxBytes, error);
    if (!text) return damaged + " cannot be read (" + error + "); reinstall the game.";
    if (!r.parse(path, *text, error)) return damaged + " is broken (" + error + "); reinstall the game.";
  }
  return "";
}

}  // namespace game
