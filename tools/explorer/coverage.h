#pragma once
// The roads an exploration covered: which scenes it reached, which controls it saw a press could
// reach there, and which it pressed, so a screen or a button it never reaches shows up.
// Controls are named by their path with the digits of numbered siblings folded ("LevelIcon#"),
// so forty level icons are one road.
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace explorer {

struct Coverage {
  std::map<std::string, std::map<std::string, long>> pressed;  // scene -> control -> presses
  std::map<std::string, std::set<std::string>> seen;           // scene -> controls seen reachable
  std::map<std::string, long> scenes;                          // scene -> steps spent there

  void press(const std::string& scene, const std::string& control) { ++pressed[scene][control]; }
  void see(const std::string& scene, const std::string& control) { seen[scene].insert(control); }
  void step(const std::string& scene) { ++scenes[scene]; }

  // One record a line, for a child process to hand its coverage to the parent.
  void write(std::FILE* out) const;
  // Adds the records of one line written by write(); false when it is not one.
  bool readLine(const std::string& line);
  void merge(const Coverage& other);
  // The report: scenes reached, then per scene the controls pressed and those seen but never
  // pressed, then the scenes of `registered` never reached.
  void report(std::FILE* out, const std::set<std::string>& registered) const;
};

// "Canvas/Levelselectionpage/LevelsScroll/Content/LevelIcon17" -> ".../LevelIcon#"; the level
// scene's many names ("Level_12") likewise.
std::string foldDigits(const std::string& name);

}  // namespace explorer
