#pragma once
// The player's current choice (mode, theme, level, car) and the run's ad counters, carried from
// scene to scene; the one place where the per-level progress keys are named; and the routine
// pages use to change scene. Lives in memory only: every launch starts from the initial values.
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/core/routine.h"

class StaticDataHandler : public vt::Behaviour {
  VT_BEHAVIOUR(StaticDataHandler)

 public:
  int SelectedMode = 1;
  int SelectedTheme = 1;
  int SelectedLevel = 1;
  int SelectedCar = 0;  // a car index, see CarChoice.h: the first car
  int totalLevels = 40;
  int levelFailAdFreq = 0;
  int levelCompleteAdFreq = 0;
  int levelSelectionAdFreq = 0;
  bool isVersionShowed = false;

  // Never null: made on first use, or again after the previous one was destroyed, on its own
  // object that survives scene changes.
  static StaticDataHandler& instance();

  int GetUnlockedLevels() const;
  void SetUnlockedLevels(int i);
  int GetLevelsPlayed() const;
  void SetLevelsPlayed(int i);
  int GetSavePoint(int savePoint) const;
  void SetSavePoint(int savePoint);
  int GetLevelFailedTimes() const;
  void SetLevelFailedTimes();

  // The progress rule shared by the complete page and a level skip, for the level just done.
  void ApplyProgress(int levelDone);

  // Stores one value by type name: "int", "string" or "float"; any other name stores nothing.
  void SetPlayePrefs(const std::string& type, const std::string& key, const std::string& value,
                     int intVal, float floatVal);
  void CheckPointAnalyticsTrigger(const std::string& savepoint);

  // Logs the name, waits a frame, puts the time scale back to 1 and starts a background load
  // (vt::loadInBackground: one scene change at a time).
  static vt::Routine LoadYourAsyncScene(std::string SceneName);

  // The key names, for the pages and tests that read them.
  std::string UnlockedLevelsKey() const;
  std::string LevelsPlayedKey() const;
  std::string SavePointKey(int savePoint) const;
  std::string FailedKey() const;

  void onDestroy() override;

 private:
  static StaticDataHandler* insta;
};

// Fixed progress keys.
namespace ProgressKeys {
inline constexpr const char* kTotalCash = "totalcash";
inline constexpr const char* kIsFirst = "IsFirst";
inline constexpr const char* kFreemode = "Freemode";
}  // namespace ProgressKeys
