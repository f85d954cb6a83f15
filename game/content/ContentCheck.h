#pragma once
// Whether a content folder can carry a whole game, checked once when the program starts so that
// an install with its data missing or damaged refuses to start with one line that says so, rather
// than starting a game with tracks or cars left out. It reads every file the game needs before
// its first scene with the game's own parsers: the forty career tracks, the free track, the coin
// table, the car data, the service settings, the level scene and its English texts; and every
// other scene file (as JSON) and text catalog (readable) there is. Sounds belong here too.
#include <string>
#include <vector>

namespace game {

// Empty when `dir` is usable; otherwise one sentence naming the folder and the first problem.
std::string contentProblem(const std::string& dir);
// The files the check reads, relative to `dir`.
std::vector<std::string> contentFiles(const std::string& dir);

}  // namespace game
