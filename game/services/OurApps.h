#pragma once
// The rules of the cross-promotion's rotation, on plain texts so they can be checked alone: which
// of a slot's candidate apps comes next given the apps shown since the rotation restarted and
// the apps the player clicked, and how a creative ("picture$link") reads.
#include <optional>
#include <string>
#include <vector>

namespace OurApps {

// Splits at ",", keeping empty pieces; an empty text gives one empty piece.
std::vector<std::string> split(const std::string& text);

// The first candidate not clicked (the first candidate when nothing was clicked), or empty.
std::string firstNotClicked(const std::string& clicked, const std::string& candidates);

// The slot's next app, or empty. When the last candidate turns out shown, the rotation restarts:
// `shown` becomes the clicked list and the choice falls back to firstNotClicked.
std::string next(const std::string& clicked, std::string& shown, const std::string& candidates);

// `list` with `name` appended after a ",", or `name` alone when the list is empty.
std::string appended(const std::string& list, const std::string& name);

struct Creative {
  std::string picture;  // the text before the first "$"
  std::string link;     // the text between the first and the second "$"
};
// Empty when the value has no "$".
std::optional<Creative> parseCreative(const std::string& value);

}  // namespace OurApps
