/*
 * Keeps progress in the engine's preference store under keys built from the current selection.
 * Each key is rebuilt at the moment of the call, so the mode, theme and level must be selected
 * before a getter or setter is used, and changing them switches to another set of values. The
 * scene routine is static and uses none of this state.
 */
#include "game/state/StaticDataHandler.h"

#include "engine/scene/background_load.h"
#include "engine/scene/engine.h"
#include "engine/scene/lazy_singleton.h"

StaticDataHandler* StaticDataHandler::insta = nullptr;

StaticDataHandler& StaticDataHandler::instance() { return vt::lazySingleton(insta); }

void StaticDataHandler::onDestroy() {
  // Destroying an instance other than the registered one must leave the pointer alone.
  if (insta == this) insta = nullptr;
}

// Mode 1 and theme 2 give "LevelsUnlocked_Mode_1Theme_2". The text is the storage key, so altering
// it cuts players off from progress already saved.
std::string StaticDataHandler::UnlockedLevelsKey() const {
  return "LevelsUnlocked_Mode_" + std::to_string(SelectedMode) + "Theme_" + std::to_string(SelectedTheme);
}

std::string StaticDataHandler::LevelsPlayedKey() const {
  return "LevelsPlayed_Mode_" + std::to_string(SelectedMode) + "Theme_" + std::to_string(SelectedTheme);
}

std::string StaticDataHandler::SavePointKey(int savePoint) const {
  return "Mode_" + std::to_string(SelectedMode) + "Theme_" + std::to_string(SelectedTheme) + "Level_" +
         std::to_string(SelectedLevel) + "Save_" + std::to_string(savePoint);
}

std::string StaticDataHandler::FailedKey() const {
  return "Mode_" + std::to_string(SelectedMode) + "Theme_" + std::to_string(SelectedTheme) + "Level_" +
         std::to_string(SelectedLevel) + "Failed";
}

// With nothing stored the first level counts as unlocked.
int StaticDataHandler::GetUnlockedLevels() const { return engine().prefs().getInt(UnlockedLevelsKey(), 1); }
void StaticDataHandler::SetUnlockedLevels(int i) { engine().prefs().setInt(UnlockedLevelsKey(), i); }
int StaticDataHandler::GetLevelsPlayed() const { return engine().prefs().getInt(LevelsPlayedKey(), 1); }
void StaticDataHandler::SetLevelsPlayed(int i) { engine().prefs().setInt(LevelsPlayedKey(), i); }

int StaticDataHandler::GetSavePoint(int savePoint) const {
  return engine().prefs().getInt(SavePointKey(savePoint), 0);
}

// Adds one to the counter kept for this save point; the argument selects the counter and is not
// the value stored.
void StaticDataHandler::SetSavePoint(int savePoint) {
  engine().prefs().setInt(SavePointKey(savePoint), GetSavePoint(savePoint) + 1);
}

int StaticDataHandler::GetLevelFailedTimes() const { return engine().prefs().getInt(FailedKey(), 0); }
void StaticDataHandler::SetLevelFailedTimes() { engine().prefs().setInt(FailedKey(), GetLevelFailedTimes() + 1); }

void StaticDataHandler::ApplyProgress(int levelDone) {
  int unlocked = GetUnlockedLevels();
  // Replaying an earlier level never lowers the unlocked count: with 5 unlocked, finishing 3 keeps
  // 5, while finishing 5 gives 6.
  SetUnlockedLevels(levelDone < unlocked ? unlocked : levelDone + 1);
  // This one follows the level just done, even downwards: finishing 3 stores 4 whatever was there.
  SetLevelsPlayed(levelDone + 1);
}

void StaticDataHandler::SetPlayePrefs(const std::string& type, const std::string& key,
                                      const std::string& value, int intVal, float floatVal) {
  vt::PreferenceStore& p = engine().prefs();
  if (type == "int") {
    p.setInt(key, intVal);
  } else if (type == "string") {
    p.setString(key, value);
  } else if (type == "float") {
    p.setFloat(key, floatVal);
  }
}

void StaticDataHandler::CheckPointAnalyticsTrigger(const std::string& savepoint) {
  engine().analytics().logEvent(
      "level_savepoint", {{vt::Analytics::kParameterLevel, "Level_" + std::to_string(SelectedLevel)},
                          {"SavePoint", "S_" + savepoint}});
}

vt::Routine StaticDataHandler::LoadYourAsyncScene(std::string SceneName) {
  // Must come before the move into the load below, which gives the name away.
  vt::logLine(SceneName);
  co_await vt::waitSeconds(0);
  // A static routine has no component to ask for its engine, so it takes the current one, looked
  // up after the wait.
  vt::Engine& e = *vt::Engine::current();
  e.time().setTimeScale(1);
  vt::BackgroundLoad load{std::move(SceneName)};
  co_await vt::loadInBackground(e, std::move(load));
}
