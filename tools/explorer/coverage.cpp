/*
 * Keeps the tally of an exploration and turns it into text, either as tab-separated records or as
 * a readable report. A child prints its tally with write, and the parent feeds the lines to
 * readLine, which adds them to what it already holds; merge does the same for a tally in memory.
 * Names are stored as given, so callers fold the digits first for numbered siblings to count as
 * one.
 */
#include "tools/explorer/coverage.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace explorer {

std::string foldDigits(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    // The cast matters: isdigit is undefined for a negative char, which a UTF-8 name can hold.
    if (std::isdigit(static_cast<unsigned char>(name[i]))) {
      // A run of digits leaves one mark: for "LevelIcon17" the 1 adds '#', and the 7 finds it
      // there and adds nothing.
      if (out.empty() || out.back() != '#') out += '#';
    } else {
      out += name[i];
    }
  }
  return out;
}

void Coverage::write(std::FILE* out) const {
  for (const auto& [scene, steps] : scenes) std::fprintf(out, "S\t%s\t%ld\n", scene.c_str(), steps);
  for (const auto& [scene, controls] : seen)
    for (const std::string& c : controls) std::fprintf(out, "V\t%s\t%s\n", scene.c_str(), c.c_str());
  for (const auto& [scene, controls] : pressed)
    for (const auto& [c, n] : controls) std::fprintf(out, "P\t%s\t%s\t%ld\n", scene.c_str(), c.c_str(), n);
}

bool Coverage::readLine(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream in(line);
  for (std::string part; std::getline(in, part, '\t');) f.push_back(part);
  // Counts are added rather than set, so records from several children sum up. The field count
  // must fit the letter, or the line is refused and nothing changes.
  if (f.size() == 3 && f[0] == "S") scenes[f[1]] += std::stol(f[2]);
  else if (f.size() == 3 && f[0] == "V") seen[f[1]].insert(f[2]);
  else if (f.size() == 4 && f[0] == "P") pressed[f[1]][f[2]] += std::stol(f[3]);
  else return false;
  return true;
}

void Coverage::merge(const Coverage& o) {
  for (const auto& [scene, steps] : o.scenes) scenes[scene] += steps;
  for (const auto& [scene, controls] : o.seen) seen[scene].insert(controls.begin(), controls.end());
  for (const auto& [scene, controls] : o.pressed)
    for (const auto& [c, n] : controls) pressed[scene][c] += n;
}

void Coverage::report(std::FILE* out, const std::set<std::string>& registered) const {
  std::fprintf(out, "roads covered:\n");
  for (const auto& [scene, steps] : scenes) {
    auto p = pressed.find(scene);
    auto v = seen.find(scene);
    const size_t pressedCount = p == pressed.end() ? 0 : p->second.size();
    const size_t seenCount = v == seen.end() ? 0 : v->second.size();
    std::fprintf(out, "  %s: %ld steps, %zu of %zu controls seen pressed\n", scene.c_str(), steps, pressedCount,
                 seenCount);
    if (p != pressed.end())
      for (const auto& [c, n] : p->second) std::fprintf(out, "    %6ld  %s\n", n, c.c_str());
    // Controls that were seen but have no press in this scene.
    if (v != seen.end())
      for (const std::string& c : v->second)
        if (p == pressed.end() || !p->second.count(c)) std::fprintf(out, "    never   %s\n", c.c_str());
  }
  std::string never;
  for (const std::string& s : registered)
    if (!scenes.count(s)) never += " " + s;
  if (!never.empty()) std::fprintf(out, "scenes never reached:%s\n", never.c_str());
}

}  // namespace explorer
