/*
 * Chooses cross-promotion apps from comma-separated texts and holds no state of its own. Each call
 * splits its lists afresh, and the one thing written back is the caller's `shown` text, when a
 * rotation restarts. An empty list splits into one empty piece, which would be found inside every
 * name, so both choosers test the front piece before they match against a list.
 */
#include "game/services/OurApps.h"

namespace OurApps {

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> pieces;
  size_t from = 0;
  // "a,,b" gives "a", "" and "b". After a trailing comma `from` equals the text's size, which
  // substr accepts, so the last piece is then empty.
  for (size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1)
    pieces.push_back(text.substr(from, comma - from));
  pieces.push_back(text.substr(from));
  return pieces;
}

namespace {
// A name counts as listed when it contains any piece of the list: the rotation has always
// matched this way, and stored lists depend on it.
bool containsAny(const std::string& name, const std::vector<std::string>& pieces) {
  for (const std::string& p : pieces)
    if (name.find(p) != std::string::npos) return true;
  return false;
}
}  // namespace

std::string firstNotClicked(const std::string& clicked, const std::string& candidates) {
  const std::vector<std::string> clickedPieces = split(clicked), names = split(candidates);
  if (clickedPieces.front().empty()) return names.front();
  for (const std::string& name : names)
    if (!containsAny(name, clickedPieces)) return name;
  return {};
}

std::string next(const std::string& clicked, std::string& shown, const std::string& candidates) {
  const std::vector<std::string> clickedPieces = split(clicked), shownPieces = split(shown);
  const std::vector<std::string> names = split(candidates);
  if (shownPieces.front().empty()) return firstNotClicked(clicked, candidates);
  for (size_t i = 0; i < names.size(); ++i) {
    // With candidates "a,b,c", clicked "b" and shown "a", this passes over a as shown and b as
    // clicked, and returns c. With shown "a,c" the last candidate is reached as shown, so `shown`
    // becomes "b" and the choice is a.
    if (containsAny(names[i], shownPieces)) {
      if (i + 1 == names.size()) {
        shown = clicked;
        return firstNotClicked(clicked, candidates);
      }
      continue;
    }
    if (clickedPieces.front().empty() || !containsAny(names[i], clickedPieces)) return names[i];
  }
  return {};
}

std::string appended(const std::string& list, const std::string& name) {
  return list.empty() ? name : list + "," + name;
}

std::optional<Creative> parseCreative(const std::string& value) {
  const size_t first = value.find('$');
  if (first == std::string::npos) return std::nullopt;
  // Without a second "$" the link runs to the end of the text; "p$l$x" gives "p" and "l".
  const size_t second = value.find('$', first + 1);
  return Creative{value.substr(0, first), value.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                             : second - first - 1)};
}

}  // namespace OurApps
