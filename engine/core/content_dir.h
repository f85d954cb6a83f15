#pragma once
// Where the game's data files live (levels, cars, settings, scenes, sounds...), decided in this
// order:
//   1. $VT_CONTENT_DIR, when set: a developer's or packager's override;
//   2. a program run from its build folder reads the source tree's content/ folder, so edits to
//      the data show at the next run without an install (unless built with
//      -DVT_RUN_FROM_BUILD_TREE=OFF, as the Debian package is);
//   3. any other copy of the program, an installed one, reads the content installed beside it:
//      the data folder at the same place relative to the executable as at install time
//      (`<prefix>/share/games/vantrova/content` for `<prefix>/games/vantrova` in the Debian
//      layout), whatever the working directory.
// The folder is not checked here: the program says once at start whether it is usable. Read on
// each call (it is cheap), so a test may set the environment first.
#include <string>

namespace vt {

std::string contentDir();

// The rule above with its inputs given, for tests: `executable` is the running program's path,
// `override` the environment's value (empty when unset).
std::string contentDirFor(const std::string& executable, const std::string& override);

}  // namespace vt
